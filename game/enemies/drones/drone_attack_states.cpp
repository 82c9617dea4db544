/*
 * Runs the attack chain of a spawned drone and the arrest of a patrolling one. The chain goes from
 * approach to wait to chase to success, and each state up to the chase passes a copy of the wave
 * record to the next. A step returns the state to switch to, or null to stay; only the fast
 * variant of the wait switches from an animation callback instead. Both endings set the caught
 * child burning on its way to the game over, and its partner, where one burns too, on its way to
 * being blocked.
 */
#include "game/enemies/drones/drone_attack_states.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/actions/ga_burn_doll.h"
#include "game/character_states/state_blocked.h"
#include "game/character_states/state_burning.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/core/util.h"
#include "game/enemies/drones/drone_animation.h"
#include "game/enemies/drones/drone_patrol_states.h"
#include "game/mechanisms/tire_rotation.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

float AttackDt() { return engine::Time::deltaTime(); }

// The child is saved as an identifier, because a live reference would mean nothing after a reload.
struct DroneState_Arrest_SaveData {
    StringTouple toFollow = StringTouple::Empty;
    bool lastRadarMovement = false;
    template <class V> void SaveFields(V& v) {
        v("toFollow", toFollow);
        v("lastRadarMovement", lastRadarMovement);
    }
};

// The target is the caught child even when the request is meant for the partner.
GameOverParameters AttackRequest(CharacterControler* target) {
    GameOverParameters r;
    r.target = target;
    r.shouldStopCoroutines = false;
    r.mainPlayerIdleAnimationTag = "";
    r.otherPlayerIdleAnimationTag = "";
    return r;
}

// The burning state receives the state that is to follow it, so callers choose the ending here and
// need no second switch. A child without a state machine is left alone.
void AttackBurn(CharacterControler& child, ChildStatePtr next, bool sound) {
    if (child.stateMachine) child.stateMachine->SwitchState(std::make_shared<State_Burning>(std::move(next), sound));
}

// The caught child burns into the game over; a paired partner burns silently into the blocked state.
void AttackBurnCaught(CharacterControler& child, bool pairPartnerToo, bool sound) {
    // In a pair the partner gets its own blocked state below, so the game over is told not to
    // block it as well.
    GameOverParameters caught = AttackRequest(&child);
    if (pairPartnerToo) caught.shouldBlockOtherPlayer = false;
    // A lone child's partner is blocked by the game over itself: it keeps the request's
    // default pose rather than freezing mid-step.
    else caught.otherPlayerIdleAnimationTag = GameOverParameters{}.otherPlayerIdleAnimationTag;
    AttackBurn(child, std::make_shared<State_ResponsibleForGameEnd>(caught), sound);
    if (!pairPartnerToo) return;
    if (CharacterControler* other = child.getOtherCharacter()) {
        GameOverParameters blocked = AttackRequest(&child);
        blocked.shouldBlockOtherPlayer = false;
        AttackBurn(*other, std::make_shared<State_Blocked>(blocked), false);
    }
}

}  // namespace

// ---- MoveToAttackPosition ----

StatePtr<DroneController> DroneState_MoveToAttackPosition::ExecuteState(DroneController& drone) {
    // Made by a restore: no wave to fly.
    if (!data || !drone.helm) return std::make_shared<DroneState_Idle>();
    // A wave without an approach waits where the drone is.
    if (data->waitWaypoints.empty()) return std::make_shared<DroneState_PrepareToAttack>(*data);
    const int count = static_cast<int>(data->waitWaypoints.size());
    // With three waypoints this is true only at index 2, and the helm is told so for that leg
    // alone.
    const bool last = wpIdx + 1 == count;
    if (last) engine::Log::Info("GOGOOGOGOGOGO");
    engine::Transform* target = data->waitWaypoints[static_cast<size_t>(wpIdx)].get();
    if (!target) return std::make_shared<DroneState_Idle>();
    if (!drone.helm->SteerOnTargetLocaly(target, data->speedOfApproachWait, data->heightAbove, AttackDt(), false, last))
        return nullptr;
    // Reached only when the helm reports arrival, so at most one waypoint is passed per frame.
    // With three waypoints the index goes 1, 2, 3, and 3 ends the approach.
    wpIdx += 1;
    if (wpIdx < count) {
        engine::Log::Info("Up the Id!" + std::to_string(wpIdx));
        return nullptr;
    }
    return std::make_shared<DroneState_PrepareToAttack>(*data);
}

// ---- PrepareToAttack ----

DroneState_PrepareToAttack::DroneState_PrepareToAttack(DroneChaseAttackData d)
    : data(std::move(d)), countDown(data->waitTime, {}) {}

// Waits out the record's time, then starts the chase in one of two ways: directly, or, with
// useFastAnimation, when the attack animation has finished.
StatePtr<DroneController> DroneState_PrepareToAttack::ExecuteState(DroneController& drone) {
    if (!data) return std::make_shared<DroneState_Idle>();
    // Once the chase has been handed out, a further step must not make a second one.
    if (locked) return nullptr;
    // The first check keeps a finished timer from being ticked again, and the second lets the
    // finishing frame go straight on. A wait of 1 with frames of 0.4 counts 0.4, 0.8, 1.2 and
    // passes on the third step; a wait of 0 is complete without a tick.
    if (!countDown.isCompleted()) countDown.Tick(AttackDt());
    if (!countDown.isCompleted()) return nullptr;
    if (!data->useFastAnimation) {
        locked = true;
        return std::make_shared<DroneState_ChaseAttack>(*data);
    }
    Animations* layer = drone.animator.get();
    if (!layer) return nullptr;
    // Built once and then offered again each frame, so the finish callback is attached a single
    // time. If the animation is not found, the search is repeated on the next step.
    if (!attack_) {
        AnimRecord r = FindDroneAnimationByName(drone, "DRON_ATTACK");
        if (!r) return nullptr;
        attack_ = std::make_shared<AnimationParams>(r);
        engine::Ref<DroneController> owner = &drone;
        const DroneChaseAttackData kept = *data;
        // The callback holds a reference to the drone and its own copy of the record, not this
        // state, because it runs later and must not depend on the state still existing.
        attack_->onFinish.push_back(std::make_shared<AnimationCallback>([owner, kept] {
            DroneController* d = owner.get();
            if (!d || !d->stateMachine) return;
            // A drone destroyed while the animation was playing must not be pulled back into the
            // chase.
            if (dynamic_cast<DroneState_Destroyed*>(d->stateMachine->currentMachineState().get())) return;
            d->stateMachine->SwitchState(std::make_shared<DroneState_ChaseAttack>(kept));
        }));
    }
    layer->SetAnimation(attack_);
    return nullptr;
}

// ---- ChaseAttack ----

StatePtr<DroneController> DroneState_ChaseAttack::EnterState(DroneController& drone) {
    if (!data) return nullptr;
    if (Animations* layer = drone.animator.get()) {
        AnimRecord r = data->useFastAnimation ? FindDroneAnimationByName(drone, "DRON_ATTACK_FAST")
                                              : FindDroneAnimation(drone, {"Move", "Patrol"});
        if (r) layer->SetAnimation(r, true);
    }
    if (DroneRadar* radar = drone.radar.get(); radar && !listening_) {
        engine::Ref<DroneController> owner = &drone;
        // The handler uses this state only while it is the machine's current one. The token is
        // kept for ExitState, and the flag prevents a second subscription if the state is entered
        // again.
        token_ = radar->onPlayerSpotted.Subscribe([this, owner](CharacterControler* child) {
            if (owner && owner->stateMachine && owner->stateMachine->currentMachineState().get() == this)
                SensesHandler(child);
        });
        listening_ = true;
    }
    if (engine::Transform* target = data->attackTransform.get()) {
        // The drone becomes a child of the moving target, so it is carried along with it. The
        // helm's local position has to be read after this, since it is measured from the new
        // parent.
        drone.transform()->SetParent(target, true);
        if (drone.helm) drone.helm->localMainPosition = drone.transform()->localPosition();
    }
    return nullptr;
}

StatePtr<DroneController> DroneState_ChaseAttack::ExecuteState(DroneController& drone) {
    if (!data) return std::make_shared<DroneState_Idle>();
    if (catchedObject) return std::make_shared<DroneState_ChaseSuccess>();
    if (drone.helm && data->attackTransform)
        drone.helm->SteerOnTargetLocaly(data->attackTransform.get(), data->speedofAttack, data->heightAbove, AttackDt(),
                                        true, true);
    return nullptr;
}

StatePtr<DroneController> DroneState_ChaseAttack::ExitState(DroneController& drone) {
    if (listening_)
        if (DroneRadar* radar = drone.radar.get()) radar->onPlayerSpotted.Unsubscribe(token_);
    // Cleared even when the radar is gone, so that a later entry subscribes afresh.
    listening_ = false;
    return nullptr;
}

// Only a flag is set, so the state is not replaced in the middle of the radar's event. The
// controller steps states before the radar, so a child spotted in the radar's step leads to the
// success state on the next frame.
void DroneState_ChaseAttack::SensesHandler(CharacterControler*) { catchedObject = true; }

// ---- ChaseSuccess ----

StatePtr<DroneController> DroneState_ChaseSuccess::ExecuteState(DroneController&) {
    if (done) return nullptr;
    CharacterControler* boy = CharacterControler::boy.get();
    if (!boy || !scooterOfRide) return nullptr;
    engine::GameObject* scooter = scooterOfRide(*boy);
    if (!scooter) return nullptr;
    // Set only once both the boy and his scooter are found. Until then each step tries again and
    // changes nothing; from here on the burning happens once.
    done = true;
    Animations* scooterAnimations = scooter->GetComponent<Animations>();
    if (scooterAnimations) scooterAnimations->SetAnimation("HULAJNOGA_STOP", false);
    std::vector<tireRotation*> wheels;
    scooter->transform()->GetComponentsInChildren(wheels);
    for (tireRotation* wheel : wheels)
        if (auto* sprite = wheel->GetComponent<engine::SpriteRenderer>()) wheel->StartRoutine(Util::FadeSpriteTo(sprite, 0, 0.5f));
    if (CharacterMotor* motor = boy->movement.get()) motor->Zero_Speed();
    GameOverParameters caught = AttackRequest(boy);
    caught.shouldBlockOtherPlayer = false;
    AttackBurn(*boy, std::make_shared<State_ResponsibleForGameEnd>(caught), false);
    if (scooterAnimations) {
        std::vector<engine::ParticleSystem*> found;
        scooter->transform()->GetComponentsInChildren(found);
        // The burn runs over later frames, so the particle systems are passed as references rather
        // than raw pointers, which could outlive their objects.
        std::vector<engine::Ref<engine::ParticleSystem>> systems(found.begin(), found.end());
        scooterAnimations->StartRoutine(GA_Burn_Doll::BurnCoroutine(scooterAnimations, boy->dissolveAnimationCurve, systems,
                                                                    0.5f, 0.5f, false, {}, 0, {}));
    }
    // Unlike in an arrest, the partner burns whether or not the two count as a pair.
    if (CharacterControler* other = boy->getOtherCharacter()) {
        GameOverParameters blocked = AttackRequest(boy);
        blocked.shouldBlockOtherPlayer = false;
        AttackBurn(*other, std::make_shared<State_Blocked>(blocked), false);
    }
    return nullptr;
}

// ---- Arrest ----

DroneState_Arrest::DroneState_Arrest(CharacterControler* child) : toFollow(child) {}

StatePtr<DroneController> DroneState_Arrest::EnterState(DroneController& drone) {
    CharacterControler* child = toFollow.get();
    DroneRadar* radar = drone.radar.get();
    // Without a child there is nobody to arrest, so the state is treated like a restored one and
    // goes to idle at its first step.
    if (restored_ || !child) {
        restored_ = true;
        return nullptr;
    }
    // Kept first, so that handing back to the state it came from leaves the sweep as it was.
    if (radar) lastRadarMovement = radar->radarParams.moveRadar;
    if (child->arrestImmune) return machine ? machine->lastMachineState() : nullptr;
    // Comes after the immunity check, so a drone that is handed back to its former state is not
    // marked.
    canChangeFrom = false;
    // The positions are formatted only when the log will take the line.
    if (engine::Log::Enabled(engine::LogType::Log)) {
        const engine::Vector3 at = drone.transform()->position();
        const engine::Vector3 c = child->transform()->position();
        char where[96];
        std::snprintf(where, sizeof where, " from (%.2f, %.2f) at (%.2f, %.2f)", at.x, at.y, c.x, c.y);
        engine::Log::Info(drone.gameObject()->name() + " arrests " + child->gameObject()->name() + where);
    }
    PlayDroneLoop(drone, alarm_, {"Move", "Patrol"});
    // The request just played is looping and would be replayed whatever the tags, so it is dropped
    // to let ExecuteState find the alarm animation.
    alarm_ = nullptr;
    AttackBurnCaught(*child, child->myState.inPair(), true);
    // The sweep is stopped so that ExecuteState can keep the cone on the child; ExitState puts the
    // earlier setting back.
    if (radar) radar->radarParams.moveRadar = false;
    return nullptr;
}

StatePtr<DroneController> DroneState_Arrest::ExecuteState(DroneController& drone) {
    // A restored arrest burns nobody again.
    if (restored_) return std::make_shared<DroneState_Idle>();
    // The override flag silences only the alarm animation; the radar goes on following the child.
    if (!drone.overideAnimation) PlayDroneLoop(drone, alarm_, {"Alarm", "Standard"});
    if (CharacterControler* child = toFollow.get())
        if (DroneRadar* radar = drone.radar.get()) radar->TryToFollow(*child);
    return nullptr;
}

StatePtr<DroneController> DroneState_Arrest::ExitState(DroneController& drone) {
    if (DroneRadar* radar = drone.radar.get()) radar->radarParams.moveRadar = lastRadarMovement;
    return nullptr;
}

std::string DroneState_Arrest::ProcessSave() {
    // The sweep setting from before the arrest is saved because the radar's own flag is off during
    // it.
    return RecordText(DroneState_Arrest_SaveData{IdOf(toFollow.get()), lastRadarMovement});
}

void DroneState_Arrest::RestoreFromSave(const std::string& savedData) {
    // Set before the text is read, so that an empty or unreadable save still leads to idle and
    // burns nobody.
    restored_ = true;
    DroneState_Arrest_SaveData r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of DroneState_Arrest")) return;
    toFollow = r.toFollow.IsNull() ? nullptr : Resolve<CharacterControler>(r.toFollow);
    lastRadarMovement = r.lastRadarMovement;
}

}  // namespace tavlin
