#pragma once
// Skeleton_Shade: darkens a skeleton once, when the stage is ready, to the grey `shadeFactor`.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace engine { class SkeletonAnimation; }

namespace tavlin {

class Skeleton_Shade : public engine::Behaviour {
public:
    engine::Ref<engine::SkeletonAnimation> skeleton;
    float shadeFactor = 0;  // the grey level given to the skeleton's colour

    template <class V> void Fields(V& v) {
        v("skeleton", skeleton);
        v("shadeFactor", shadeFactor);
    }

    void Start() override;

private:
    engine::Routine ShadeWhenReady();
};

}  // namespace tavlin
