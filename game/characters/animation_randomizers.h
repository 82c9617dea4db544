#pragma once
// Start-up components that start a prop at a random point of its animation, so that a row of
// identical props does not move in step: one for props on the engine's animator, one for
// props on a skeleton.
#include "engine/animation/skeleton_animation.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace tavlin {

class Animation_Starting_Randomizer : public engine::Behaviour {
public:
    bool useSpecificTime = false;  // start at normalizedTime instead of a random point
    float normalizedTime = 0;      // 0..1 of the clip

    template <class V>
    void Fields(V& v) {
        v("useSpecificTime", useSpecificTime);
        v("normalizedTime", normalizedTime);
    }

    void Start() override;
    // Replays the state now playing on layer 0 of the animator from the chosen point.
    virtual void Play();
};

class Animation_Spine_Starting_Randomizer : public Animation_Starting_Randomizer {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;  // the object's skeleton

    template <class V>
    void Fields(V& v) {
        Animation_Starting_Randomizer::Fields(v);
        v("skeletonAnimation", skeletonAnimation);
    }

    // Waits for the gate to open (gameplayReady), then Play.
    void Start() override;
    // Advances the skeleton by a random time within the animation on track 0.
    void Play() override;

private:
    engine::Routine PlayWhenReady();
};

}  // namespace tavlin
