#pragma once
// LoadingAnimation: keeps the loading screen's skeletal animations looping.
#include <vector>

#include "engine/animation/skeleton_graphic.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class LoadingAnimation : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SkeletonGraphic>> animations;

    template <class V> void Fields(V& v) { v("animations", animations); }

    void Start() override;
    void Update() override;
};

}  // namespace tavlin
