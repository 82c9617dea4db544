#pragma once
// Steps a skeleton from the update manager instead of the engine's animation phase, so that
// every skeletal animation the layer drives freezes while the readiness gate is shut. The
// skeleton's slot follows the component: registered (or reactivated) when it is enabled,
// deactivated when disabled, freed when it or this stepper goes.
#include "engine/animation/skeleton_animation.h"
#include "engine/object/ref.h"
#include "game/core/manual_update.h"

namespace tavlin {

class UpdateManager;

class AnimationSkeletonStepper final : public IManualUpdate, public engine::SkeletonStepper {
public:
    AnimationSkeletonStepper() = default;
    AnimationSkeletonStepper(const AnimationSkeletonStepper&) = delete;
    AnimationSkeletonStepper& operator=(const AnimationSkeletonStepper&) = delete;
    ~AnimationSkeletonStepper() override { Detach(); }

    // Takes over the skeleton's stepping (a previous one is given back first).
    void Attach(engine::SkeletonAnimation* skeleton);
    // Gives the skeleton back to the animation phase and frees the slot.
    void Detach();

    engine::SkeletonAnimation* skeleton() const { return skeleton_.get(); }
    int managerId = -1;  // update-manager slot; -1 when not registered

    // Does nothing while the gate is shut (gameplayReady clear) or the skeleton is updated by
    // hand; otherwise advances it by time × its own time scale.
    void ExecuteStep(float time) override;

    void OnSkeletonEnabled(engine::SkeletonAnimation& skeleton) override;
    void OnSkeletonDisabled(engine::SkeletonAnimation& skeleton) override;
    void OnSkeletonDestroyed(engine::SkeletonAnimation& skeleton) override;

private:
    void FreeSlot();

    engine::Ref<engine::SkeletonAnimation> skeleton_;
    engine::Ref<UpdateManager> manager_;  // the manager that holds managerId
};

}  // namespace tavlin
