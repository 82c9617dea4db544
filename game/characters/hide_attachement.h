#pragma once
// HideAttachement: empties one slot of the object's skeleton when the object starts (a held
// item the skeleton data shows by default).
#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace tavlin {

class HideAttachement : public engine::Behaviour {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;  // the object's skeleton, taken when created
    std::string attachementName = "item";                      // the slot to empty

    template <class V>
    void Fields(V& v) {
        v("attachementName", attachementName);
    }

    void Awake() override;
    void Start() override;
};

}  // namespace tavlin
