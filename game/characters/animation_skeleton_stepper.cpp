/*
 * Ties a skeleton's life cycle to a slot in the update manager. Attach makes this object the
 * skeleton's stepper; the skeleton's enabled, disabled and destroyed calls then take, pause or
 * free the slot, and ExecuteStep moves the skeleton while the gate is open. managerId has a
 * meaning only together with manager_, so FreeSlot clears both.
 */
#include "game/characters/animation_skeleton_stepper.h"

#include "game/core/readiness_gate.h"
#include "game/core/update_manager.h"

namespace tavlin {

void AnimationSkeletonStepper::Attach(engine::SkeletonAnimation* skeleton) {
    if (skeleton_.get() == skeleton) return;
    Detach();
    skeleton_ = skeleton;
    if (skeleton) skeleton->SetStepper(this);
}

void AnimationSkeletonStepper::Detach() {
    // Another stepper may have taken the skeleton since, so only this object's own registration is
    // withdrawn.
    if (engine::SkeletonAnimation* s = skeleton_.get(); s && s->stepper() == this) s->SetStepper(nullptr);
    skeleton_ = nullptr;
    FreeSlot();
}

void AnimationSkeletonStepper::ExecuteStep(float time) {
    if (!ReadinessGate::gameplayReady()) return;
    if (engine::SkeletonAnimation* s = skeleton_.get()) s->Step(time);
}

void AnimationSkeletonStepper::OnSkeletonEnabled(engine::SkeletonAnimation&) {
    // A replaced manager took its table with it: register afresh.
    if (managerId >= 0 && !manager_) managerId = -1;
    if (managerId < 0) {
        UpdateManager* manager = UpdateManager::instance();
        managerId = manager->Register(this, true);
        // A failed registration leaves managerId negative, and the next enable tries again.
        if (managerId >= 0) manager_ = manager;
    } else {
        manager_->SetActiveAndEnabled(managerId, true);
    }
}

void AnimationSkeletonStepper::OnSkeletonDisabled(engine::SkeletonAnimation&) {
    if (UpdateManager* manager = manager_.get(); manager && managerId >= 0) manager->SetActiveAndEnabled(managerId, false);
}

void AnimationSkeletonStepper::OnSkeletonDestroyed(engine::SkeletonAnimation&) {
    skeleton_ = nullptr;
    FreeSlot();
}

void AnimationSkeletonStepper::FreeSlot() {
    if (managerId < 0) return;
    if (UpdateManager* manager = manager_.get()) manager->Remove(managerId);
    manager_ = nullptr;
    managerId = -1;
}

}  // namespace tavlin
