/*
 * Carries out scripted orders to drones. Position and route orders work through the drone's helm
 * and state machine, animation orders build a request for the animator or for a play state, and
 * the rest set a flag or parameters or pass the call on. Some missing targets are logged through a
 * shared helper, others end the order silently.
 */
#include "game/actions/drone_actions.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "game/actions/enemy_actions.h"
#include "game/characters/animations.h"
#include "game/enemies/ai_behaviour.h"
#include "game/core/state_registry.h"
#include "game/enemies/drone_controller.h"
#include "game/enemies/drones/drone_helm.h"
#include "game/enemies/drones/drone_patrol_states.h"
#include "game/enemies/drones/drone_points.h"

namespace tavlin {
namespace {

void DroneActionsMissing(const GameplayAction& action, const char* kind, const char* what) {
    engine::Log::Warning(std::string(kind) + " " + action.gameObject()->name() + " has no " + what);
}

}  // namespace

void GA_MoveDrone::PerformedAction() {
    DroneController* drone = controler.get();
    if (!drone) return DroneActionsMissing(*this, "GA_MoveDrone", "drone");
    if (drone->stateMachine && drone->chaseIgnoreGA)
        if (const auto& state = drone->stateMachine->currentMachineState()) {
            const std::string& name = StateRegistry<DroneController>::NameOf(*state);
            // Leaves before anything is touched, so the chase goes on undisturbed. A state with an
            // empty name never counts as a chase.
            if (!name.empty() && std::find(chaseStates.begin(), chaseStates.end(), name) != chaseStates.end()) return;
        }
    // The drone is off while its position and state change and is switched on at the end, so one
    // that was off before ends up active.
    drone->ActivateDrone(false);
    // With this action at x 10 and nextPosition x 5, the drone goes to 15 when relative and to 5
    // when not.
    const engine::Vector3 to = nextPositionIsRelative ? transform()->position() + nextPosition : nextPosition;
    if (DroneHelm* helm = drone->helm.get()) {
        helm->velocity = {};
        helm->SetMainPosition(to);
    }
    if (nextPoint && drone->stateMachine) drone->stateMachine->ForceState(drone->PickStateForPoint(nextPoint.get()));
    drone->ActivateDrone(true);
}

void GA_SetDroneAnimation::PerformedAction() {
    DroneController* drone = droneController.get();
    if (!drone || animationToPlay.animationName.empty()) return;
    // The request gets its own copy of the animation data, so changing it leaves the action's
    // field alone.
    auto request = std::make_shared<AnimationParams>(std::make_shared<AnimAndSoundData>(animationToPlay));
    request->loop = loop;
    engine::Ref<engine::GameObject> caller(drone->gameObject());
    if (onAnimationStart) {
        engine::Ref<GameplayAction> a = onAnimationStart;
        // The callback fires later, when the action may be gone, so it tests its reference again.
        request->onStart.push_back(std::make_shared<AnimationCallback>([a, caller] {
            if (a) a->Action(caller.get());
        }));
    }
    if (onAnimationEnd) {
        engine::Ref<GameplayAction> a = onAnimationEnd;
        request->onFinish.push_back(std::make_shared<AnimationCallback>([a, caller] {
            if (a) a->Action(caller.get());
        }));
    }
    // The override wins when both flags are set; with neither, nothing plays.
    // GA_ResetDroneAnimationOverride clears the flag raised here.
    if (overrideAnim) {
        drone->overideAnimation = true;
        if (drone->animator) drone->animator->SetAnimation(request);
    } else if (setAnimationStateForDrone && drone->stateMachine) {
        drone->stateMachine->SwitchState(std::make_shared<DroneState_PlayAnim>(request));
    }
}

void GA_SetDroneWaypoint::PerformedAction() {
    DroneController* drone = droneController.get();
    if (!drone || !gotoPoint || !drone->stateMachine) return;
    drone->stateMachine->ForceState(drone->PickStateForPoint(gotoPoint.get()));
    // Unlike GA_MoveDrone, a drone already enabled is not switched off and on.
    if (!drone->enabled()) drone->ActivateDrone(true);
}

void GA_ResetDroneAnimationOverride::PerformedAction() {
    if (!droneController) return DroneActionsMissing(*this, "GA_ResetDroneAnimationOverride", "drone");
    droneController->overideAnimation = false;
}

void GA_ResetDroneRadar::PerformedAction() {
    if (!targetRadar) return DroneActionsMissing(*this, "GA_ResetDroneRadar", "radar");
    targetRadar->ResetParams();
}

void GA_DronesRadarOverride::PerformedAction() {
    if (targetRadar) targetRadar->radarParams = setParams;
}

void GA_ActivateDisactivateDrone::PerformedAction() {
    if (!targetControler) return DroneActionsMissing(*this, "GA_ActivateDisactivateDrone", "drone");
    targetControler->ActivateDrone(activeDrone);
}

void GA_SetBehaviourFromDrone::PerformedAction() {
    if (!droneTarget) droneTarget = GetComponent<DroneController>();
    if (!droneTarget) return;
    // Only the drone's x is passed on, so its height has no say in who is near.
    OrderAggressiveEnemiesNear(droneTarget->transform()->position().x, distanceToCheck, goToSearchState,
                               behaviourToSet.get(), actionToApply.get());
}

}  // namespace tavlin
