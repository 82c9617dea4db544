/*
 * Implements the drone states that fly between points, wait at them, enter, leave, chase and die.
 * A state steers through the helm in ExecuteState and returns either null to go on or the state
 * that follows, mostly from PickStateForPoint on the next point. Idle, patrol and wait also
 * subscribe to the radar, whose sighting switches the drone to an arrest or a follow; a follow
 * that loses its child returns to patrol at the point it was given. Save records hold scene
 * objects as ids, which are resolved again on restore.
 */
#include "game/enemies/drones/drone_patrol_states.h"

#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/enemies/ai_path_point.h"
#include "game/enemies/drones/drone_animation.h"
#include "game/enemies/drones/drone_attack_states.h"
#include "game/enemies/drones/drone_light.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

float PatrolDt() { return engine::Time::deltaTime(); }

struct DroneState_Patrol_SaveData {
    StringTouple goToPoint = StringTouple::Empty;
    bool wait = false;
    template <class V> void SaveFields(V& v) {
        v("goToPoint", goToPoint);
        v("wait", wait);
    }
};

struct DroneState_Wait_SaveData {
    int currentWaitIdx = 0;
    float currentWait = 0;
    StringTouple wait = StringTouple::Empty;
    int droneType = 0;
    bool onCooldown = false;
    bool lastEnded = false;
    bool phaseOne = true;
    float laughCooldown = 0;
    float currentCooldown = 0;
    template <class V> void SaveFields(V& v) {
        v("currentWaitIdx", currentWaitIdx);
        v("currentWait", currentWait);
        v("wait", wait);
        v("droneType", droneType);
        v("onCooldown", onCooldown);
        v("lastEnded", lastEnded);
        v("phaseOne", phaseOne);
        v("laughCooldown", laughCooldown);
        v("currentCooldown", currentCooldown);
    }
};

struct DroneState_Arrival_SaveData {
    StringTouple pathPoint = StringTouple::Empty;
    StringTouple point = StringTouple::Empty;
    float startMaxSpeed = 0;
    float droneOffset = 0;
    HelmParameters oldParams;
    template <class V> void SaveFields(V& v) {
        v("pathPoint", pathPoint);
        v("point", point);
        v("startMaxSpeed", startMaxSpeed);
        v("droneOffset", droneOffset);
        v("oldParams", oldParams);
    }
};

struct DroneState_Exit_SaveData {
    StringTouple exitPoint = StringTouple::Empty;
    StringTouple pathPoint = StringTouple::Empty;
    template <class V> void SaveFields(V& v) {
        v("exitPoint", exitPoint);
        v("pathPoint", pathPoint);
    }
};

struct DroneState_Follow_SaveData {
    StringTouple toFollow = StringTouple::Empty;
    bool lastRadarMovement = false;
    StringTouple lastPoint = StringTouple::Empty;
    template <class V> void SaveFields(V& v) {
        v("toFollow", toFollow);
        v("lastRadarMovement", lastRadarMovement);
        v("lastPoint", lastPoint);
    }
};

// A null id stands for "no object" and gives nullptr without a lookup.
template <class T> T* PatrolResolve(const StringTouple& id) { return id.IsNull() ? nullptr : Resolve<T>(id); }

}  // namespace

// ---- the catch handler ----

DroneStatePtr DroneListeningState::Caught(CharacterControler* child) {
    // Only the arrest type goes straight to an arrest. In the other case CatchPoint() goes along,
    // because the follow hands it to the patrol it ends in.
    if (droneType == DroneController::DroneType::Arrest) return std::make_shared<DroneState_Arrest>(child);
    return std::make_shared<DroneState_Follow>(child, CatchPoint());
}

void DroneListeningState::ScentCatched(CharacterControler* child) {
    if (!machine) return;
    machine->SwitchState(Caught(child));
}

DroneListeningState::~DroneListeningState() { StopListening(); }

// The type is copied before the early return, so Caught can rely on it even for a drone without a
// radar. The listening_ check keeps a second call from subscribing twice and overwriting the only
// token that could remove the first subscription.
void DroneListeningState::Listen(DroneController& drone) {
    droneType = drone.droneType;
    DroneRadar* radar = drone.radar.get();
    if (!radar || listening_) return;
    owner_ = &drone;
    // A forced state is never exited: the handler acts only while this state is the drone's.
    // It holds nothing but the state, which unsubscribes before it goes.
    token_ = radar->onPlayerSpotted.Subscribe([this](CharacterControler* child) {
        DroneController* d = owner_.get();
        if (d && d->stateMachine && d->stateMachine->currentMachineState().get() == this) ScentCatched(child);
    });
    radar_ = radar;
    listening_ = true;
}

// Runs both from ExitState and from the destructor, so a second call must do nothing. If the radar
// is already gone, only the flag is cleared.
void DroneListeningState::StopListening() {
    if (!listening_) return;
    if (DroneRadar* radar = radar_.get()) radar->onPlayerSpotted.Unsubscribe(token_);
    listening_ = false;
}

// ---- laughs ----

void DroneLaughs::Collect(const DroneController& drone) {
    // A missing animator, container or list means no laughs, not an error. Matches are appended,
    // so collecting twice into the same list would double them.
    const Animations* layer = drone.animator.get();
    const AnimationsContainer* c = layer ? layer->container.get() : nullptr;
    const std::vector<AnimRecord>* all = c ? c->GetAllAniamtions() : nullptr;
    if (!all) return;
    for (const AnimRecord& r : *all)
        if (r && r->HasTag("Laugh")) laughs.push_back(r);
}

// Takes over the old state's list and request for reuse, not for their content: the laughs are
// cleared, and EnterState fills them again for the new state.
void DroneLaughs::KeepStorage(DroneLaughs& old) {
    laughs = std::move(old.laughs);
    laughs.clear();
    request = std::move(old.request);
}

// The timer restarts before the checks, so a drone that has no laughs tries again only after a
// full cooldown and not on every frame. Laughs play in turn: with three of them an idx of 2
// becomes 3 and wraps to 0.
void DroneLaughs::PlayAtEnd(DroneController& drone, const AnimationCallbackPtr& atEnd) {
    currentCooldown = 0;
    // A drone without laughs just flies on.
    if (laughs.empty()) return;
    idx += 1;
    if (idx >= static_cast<int>(laughs.size())) idx = 0;
    Animations* layer = drone.animator.get();
    if (!layer) return;
    // The kept request is made over while nothing else holds it.
    if (request && request.use_count() == 1) {
        // The callback list is taken out because the assignment below replaces the whole request,
        // and it is emptied so that this laugh does not call what was registered for the one
        // before. A request still held elsewhere is left alone and a new one is made.
        AnimationCallbacks finish = std::move(request->onFinish);
        finish.clear();
        *request = AnimationParams(laughs[static_cast<size_t>(idx)]);
        request->onFinish = std::move(finish);
    } else {
        request = std::make_shared<AnimationParams>(laughs[static_cast<size_t>(idx)]);
    }
    if (atEnd) request->onFinish.push_back(atEnd);
    const std::array<AnimationRequest, 1> mix{request};
    layer->SetAnimationParallel(layer->currentParameters, mix);
}

// ---- idle ----

DroneStatePtr DroneState_Idle::EnterState(DroneController& drone) {
    Listen(drone);
    drone.PlaySound();
    return nullptr;
}

// Fades the velocity without moving the drone, since only the Steer methods advance its position;
// the value still feeds the flight sound and the start of the next leg. At 60 frames a second the
// blend is 1/30, so a speed of 3 becomes 2.9. The blend alone would only creep toward zero, hence
// the cut at 0.1.
DroneStatePtr DroneState_Idle::ExecuteState(DroneController& drone) {
    DroneHelm* helm = drone.helm.get();
    if (!helm) return nullptr;
    engine::Vector3& v = helm->velocity;
    if (v.magnitude() > 0.1f) {
        const engine::Vector2 xy =
            engine::Vector2::Lerp({v.x, v.y}, engine::Vector2::zero(), engine::Mathf::Clamp01(2 * PatrolDt()));
        v = {xy.x, xy.y, 0};
    } else {
        v = engine::Vector3::zero();
    }
    return nullptr;
}

DroneStatePtr DroneState_Idle::ExitState(DroneController& drone) {
    StopListening();
    (void)drone;
    return nullptr;
}

// ---- patrol ----

DroneStatePtr DroneState_Patrol::EnterState(DroneController& drone) {
    Listen(drone);
    PlayDroneLoop(drone, move_, {"Move", "Patrol"});
    laughs.Collect(drone);
    drone.PlaySound();
    return nullptr;
}

DroneStatePtr DroneState_Patrol::ExecuteState(DroneController& drone) {
    laughs.currentCooldown += PatrolDt();
    if (laughs.currentCooldown >= DroneLaughs::kCooldown) {
        onCooldown = false;
        laughs.PlayAtEnd(drone, nullptr);
    }
    // Without synchronisation, reaching the point leads directly to the next one. With it, the
    // drone registers once, wait stops further steering, and later calls only look at go.
    if (!wait) {
        DronePoint* point = gotoPoint.get();
        if (!point || !drone.helm) return nullptr;
        if (!drone.helm->SteerOnPathPoint(point->PathPoint(), PatrolDt())) return nullptr;
        if (drone.synchDrone && drone.synch) {
            wait = true;
            if (!alive_) alive_ = std::make_shared<bool>(true);
            std::weak_ptr<bool> alive = alive_;
            // The callback may come much later, so it acts only while the alive token exists and
            // the epoch is the one it captured. KeepStorage raises the epoch: a callback made
            // under 3 sets nothing once the state counts 4. Even a callback run inside SetWait
            // takes effect only on the next ExecuteState.
            drone.synch->SetWait(&drone, [this, alive, epoch = epoch_] {
                if (!alive.expired() && epoch_ == epoch) go = true;
            });
            return nullptr;
        }
        return drone.PickStateForPoint(point->nextPoint.get());
    }
    if (!go) return nullptr;
    DronePoint* point = gotoPoint.get();
    return drone.PickStateForPoint(point ? point->nextPoint.get() : nullptr);
}

DroneStatePtr DroneState_Patrol::ExitState(DroneController& drone) {
    StopListening();
    (void)drone;
    return nullptr;
}

void DroneState_Patrol::KeepStorage(DroneState_Patrol& old) {
    KeepListening(old);
    laughs.KeepStorage(old.laughs);
    move_ = std::move(old.move_);
    alive_ = std::move(old.alive_);
    epoch_ = old.epoch_ + 1;
}

// wait is written as false on purpose of the restore: the callback registered with the synch
// cannot be stored, so a restored patrol steers to its point again and registers anew on arrival.
std::string DroneState_Patrol::ProcessSave() { return RecordText(DroneState_Patrol_SaveData{IdOf(gotoPoint.get()), false}); }

void DroneState_Patrol::RestoreFromSave(const std::string& savedData) {
    DroneState_Patrol_SaveData r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of DroneState_Patrol")) return;
    gotoPoint = PatrolResolve<DronePoint>(r.goToPoint);
    wait = false;
    go = false;
}

// ---- wait ----

DroneState_Wait::DroneState_Wait(DronePoint_Wait* waitPoint) : wait(waitPoint) {
    // A copy, so the list stays usable if the point goes away. A null point leaves it empty.
    if (waitPoint) waitParams = waitPoint->waitParameters;
}

DroneStatePtr DroneState_Wait::EnterState(DroneController& drone) {
    Listen(drone);
    if (drone.helm) drone.helm->velocity = engine::Vector3::zero();
    std::vector<AnimRecord> found = FindDroneLaughs(drone);
    laughs.laughs.insert(laughs.laughs.end(), found.begin(), found.end());
    drone.PlaySound();
    return nullptr;
}

// Needs currentWaitIdx to be inside waitParams, which callers check first. The drone turns only if
// it does not already face the wanted side, and the clock for this entry starts at 0 even without
// a helm.
void DroneState_Wait::Apply(DroneController& drone) {
    const WaitParameters& w = waitParams[static_cast<size_t>(currentWaitIdx)];
    if (drone.helm && drone.helm->Flipped() != w.lookRight) drone.helm->Flip();
    currentWait = 0;
}

DroneStatePtr DroneState_Wait::ExecuteState(DroneController& drone) {
    // Only a finished laugh sets both flags, and both start clear: a waiting drone never laughs.
    if (onCooldown && lastEnded) {
        laughs.currentCooldown += PatrolDt();
        if (laughs.currentCooldown >= DroneLaughs::kCooldown) {
            onCooldown = false;
            std::weak_ptr<bool> alive = alive_;
            laughs.PlayAtEnd(drone, std::make_shared<AnimationCallback>([this, alive] {
                if (alive.expired()) return;
                onCooldown = true;
                lastEnded = true;
            }));
        }
    }
    DronePoint_Wait* point = wait.get();
    // First leg: fly to the point. The wait clock does not run until it is reached, and arrival
    // applies the first entry.
    if (phaseOne) {
        if (!point || !drone.helm) return nullptr;
        if (drone.helm->SteerOnPathPoint(point->PathPoint(), PatrolDt())) {
            phaseOne = false;
            if (!waitParams.empty()) {
                currentWaitIdx = 0;
                Apply(drone);
            }
        }
        return nullptr;
    }
    // An empty list holds the drone here with no time limit, until something else switches the
    // state. The upper bound matters after a restore, when a saved index meets a list read anew
    // from the point, which may have become shorter.
    if (waitParams.empty() || currentWaitIdx >= static_cast<int>(waitParams.size())) return nullptr;
    // The test comes before the addition: with waitTime 1 and frames of 0.25 s, four calls add up
    // the time and the fifth moves on.
    if (currentWait < waitParams[static_cast<size_t>(currentWaitIdx)].waitTime) {
        currentWait += PatrolDt();
        return nullptr;
    }
    // The index is not advanced past the last entry, so it stays valid if this state is executed
    // again.
    if (currentWaitIdx + 1 >= static_cast<int>(waitParams.size()))
        return drone.PickStateForPoint(point ? point->nextPoint.get() : nullptr);
    ++currentWaitIdx;
    Apply(drone);
    return nullptr;
}

DroneStatePtr DroneState_Wait::ExitState(DroneController& drone) {
    StopListening();
    (void)drone;
    return nullptr;
}

void DroneState_Wait::KeepStorage(DroneState_Wait& old) {
    KeepListening(old);
    laughs.KeepStorage(old.laughs);
}

std::string DroneState_Wait::ProcessSave() {
    return RecordText(DroneState_Wait_SaveData{currentWaitIdx, currentWait, IdOf(wait.get()), static_cast<int>(droneType),
                                               onCooldown, lastEnded, phaseOne, laughCooldown, laughs.currentCooldown});
}

void DroneState_Wait::RestoreFromSave(const std::string& savedData) {
    DroneState_Wait_SaveData r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of DroneState_Wait")) return;
    currentWaitIdx = r.currentWaitIdx;
    currentWait = r.currentWait;
    wait = PatrolResolve<DronePoint_Wait>(r.wait);
    droneType = static_cast<DroneController::DroneType>(r.droneType);
    onCooldown = r.onCooldown;
    lastEnded = r.lastEnded;
    phaseOne = r.phaseOne;
    laughCooldown = r.laughCooldown;
    laughs.currentCooldown = r.currentCooldown;
    // The entries themselves are not in the record; they come from the resolved point, and a point
    // that cannot be found gives an empty list.
    waitParams = wait ? wait->waitParameters : std::vector<WaitParameters>{};
}

// ---- arrival ----

DroneState_Arrival::DroneState_Arrival(AI_Path_Point* p) : pathPoint(p) {
    if (p) point = p->GetComponent<DronePoint_Arrival>();
}

DroneStatePtr DroneState_Arrival::EnterState(DroneController& drone) {
    DronePoint_Arrival* a = point.get();
    if (!a) {
        engine::Log::Warning("The starting point for a drone" + (pathPoint ? pathPoint->gameObject()->name() : std::string()) +
                             " has no DRONE_ARRIVE Component");
        return std::make_shared<DroneState_Idle>();
    }
    DroneHelm* helm = drone.helm.get();
    // The drone flies from its start toward the point, so a start on the right (x above 0) needs
    // it facing left, which is unflipped. Equal values here mean it faces the wrong way.
    if (helm && (a->localStartPosition.x > 0) == helm->Flipped()) helm->Flip();
    PlayDroneLoop(drone, down_, {"Move", "Down"});
    const engine::Vector2 start = a->startPosition();
    drone.transform()->SetPosition({start.x, start.y, drone.transform()->position().z});
    if (helm) {
        // Must be copied before maxVelocity is overridden below, because ExecuteState puts this
        // copy back on arrival.
        oldParams = helm->helmParameters;
        helm->currentOffset = engine::Vector3::zero();
        helm->helmParameters.maxVelocity = a->overrideMaxSpeed;
        // The start velocity points back along localStartPosition: an offset of (0, 5) with
        // overrideStartVelocity 3 gives (0, -3), a descent.
        const engine::Vector2 v = a->localStartPosition.normalized() * -a->overrideStartVelocity;
        helm->velocity = {v.x, v.y, 0};
    }
    drone.PlaySound();
    return nullptr;
}

DroneStatePtr DroneState_Arrival::ExecuteState(DroneController& drone) {
    DroneHelm* helm = drone.helm.get();
    if (!helm || !point) return nullptr;
    if (!helm->SteerOnPathPoint(pathPoint.get(), PatrolDt())) return nullptr;
    helm->helmParameters = oldParams;
    return drone.PickStateForPoint(point->nextPoint.get());
}

std::string DroneState_Arrival::ProcessSave() {
    return RecordText(
        DroneState_Arrival_SaveData{IdOf(pathPoint.get()), IdOf(point.get()), startMaxSpeed, droneOffset, oldParams});
}

void DroneState_Arrival::RestoreFromSave(const std::string& savedData) {
    DroneState_Arrival_SaveData r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of DroneState_Arrival")) return;
    pathPoint = PatrolResolve<AI_Path_Point>(r.pathPoint);
    point = PatrolResolve<DronePoint_Arrival>(r.point);
    startMaxSpeed = r.startMaxSpeed;
    droneOffset = r.droneOffset;
    // Needed in the record because the helm saves the tuning in use, which during an arrival holds
    // the overridden speed.
    oldParams = r.oldParams;
}

// ---- exit ----

DroneStatePtr DroneState_Exit::ExecuteState(DroneController& drone) {
    DroneHelm* helm = drone.helm.get();
    DronePoint_Exit* e = exit.get();
    if (!helm || !e) return nullptr;
    // The exit has two legs: to the path point with the current tuning, then on to exitPosition.
    // The tuning is copied between them, before the override, so that ExitState can bring it back;
    // an overrideMaxSpeed of 0 keeps the current limit.
    if (phaseOne) {
        PlayDroneLoop(drone, patrol_, {"Move", "Patrol"});
        if (helm->SteerOnPathPoint(e->PathPoint(), PatrolDt())) {
            oldParams = helm->helmParameters;
            if (e->overrideMaxSpeed != 0) helm->helmParameters.maxVelocity = e->overrideMaxSpeed;
            phaseOne = false;
        }
        return nullptr;
    }
    PlayDroneLoop(drone, up_, {"Move", "Up"});
    const engine::Vector2 to = e->exitPosition();
    if (!helm->SteerOnPoint({to.x, to.y, 0}, PatrolDt())) return nullptr;
    return drone.PickStateForPoint(e->nextPoint.get());
}

DroneStatePtr DroneState_Exit::ExitState(DroneController& drone) {
    if (DroneHelm* helm = drone.helm.get()) {
        // Cut short before its first leg ended: the start tuning comes back.
        if (oldParams)
            helm->helmParameters = *oldParams;
        else
            helm->RestoreParams();
    }
    return nullptr;
}

std::string DroneState_Exit::ProcessSave() {
    return RecordText(DroneState_Exit_SaveData{IdOf(exit.get()), IdOf(pathfPoint.get())});
}

void DroneState_Exit::RestoreFromSave(const std::string& savedData) {
    DroneState_Exit_SaveData r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of DroneState_Exit")) return;
    exit = PatrolResolve<DronePoint_Exit>(r.exitPoint);
    pathfPoint = PatrolResolve<AI_Path_Point>(r.pathPoint);
    // The leg is not part of the record, so a restored exit begins again with the flight to the
    // path point.
    phaseOne = true;
    oldParams.reset();
}

// ---- follow ----

DroneState_Follow::DroneState_Follow(CharacterControler* child, DronePoint* last) : toFollow(child), lastPoint(last) {}

DroneStatePtr DroneState_Follow::EnterState(DroneController& drone) {
    DroneRadar* radar = drone.radar.get();
    if (!radar) return nullptr;
    // A restored follow keeps the sweep flag of its record, not the one it finds stopped.
    if (!restored_) lastRadarMovement = radar->radarParams.moveRadar;
    // The sweep stops for the length of the follow, and ExitState puts the remembered flag back.
    radar->radarParams.moveRadar = false;
    return nullptr;
}

DroneStatePtr DroneState_Follow::ExecuteState(DroneController& drone) {
    PlayDroneLoop(drone, alarm_, {"Alarm", "Standard"});
    CharacterControler* child = toFollow.get();
    DroneRadar* radar = drone.radar.get();
    // A child that is gone, or a drone without a radar, ends the follow at once, with no grace
    // time.
    if (!child || !radar) return std::make_shared<DroneState_Patrol>(lastPoint.get());
    // The goal hangs above the child at three quarters of the radar's range: a range of 8 puts it
    // 6 units up.
    const engine::Vector3 hover = child->transform()->position() + engine::Vector3::up() * (radar->radarParams.range * 0.75f);
    // Losing the child does not end the follow at once. Lost time adds up until followThroughTime,
    // and one successful TryToFollow sets it back to 0: with a limit of 2 s, a child found again
    // after 1.9 s gets the full 2 s next time. Meanwhile the drone keeps steering by the child's
    // real position.
    if (!radar->TryToFollow(*child)) {
        countDown = true;
        currentAfterLostTime += PatrolDt();
        if (currentAfterLostTime >= drone.followThroughTime) return std::make_shared<DroneState_Patrol>(lastPoint.get());
    } else if (countDown) {
        countDown = false;
        currentAfterLostTime = 0;
    }
    // Only sideways distance counts, so within 1 unit the drone hovers instead of correcting every
    // small step; a difference in height alone does not move it.
    if (std::fabs(drone.transform()->position().x - hover.x) > 1 && drone.helm) drone.helm->SteerOnPoint(hover, PatrolDt());
    return nullptr;
}

DroneStatePtr DroneState_Follow::ExitState(DroneController& drone) {
    if (DroneRadar* radar = drone.radar.get()) radar->radarParams.moveRadar = lastRadarMovement;
    return nullptr;
}

std::string DroneState_Follow::ProcessSave() {
    return RecordText(DroneState_Follow_SaveData{IdOf(toFollow.get()), lastRadarMovement, IdOf(lastPoint.get())});
}

void DroneState_Follow::RestoreFromSave(const std::string& savedData) {
    DroneState_Follow_SaveData r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of DroneState_Follow")) return;
    toFollow = PatrolResolve<CharacterControler>(r.toFollow);
    lastRadarMovement = r.lastRadarMovement;
    lastPoint = PatrolResolve<DronePoint>(r.lastPoint);
    restored_ = true;
}

// ---- play animation ----

DroneStatePtr DroneState_PlayAnim::EnterState(DroneController& drone) {
    // Without an animation or an animator the state is still entered and simply plays nothing.
    if (aParam && drone.animator) drone.animator->SetAnimation(aParam);
    return nullptr;
}

// ---- destroyed ----

DroneStatePtr DroneState_Destroyed::EnterState(DroneController& drone) {
    if (DroneRadar* radar = drone.radar.get())
        if (DroneLight* light = radar->dronelight.get()) light->gameObject()->SetActive(false);
    if (Animations* layer = drone.animator.get()) layer->SetAnimation("DRON_ATTACK_HIT", false);
    // The countdown's callback holds a reference to the object, not to this state or the drone,
    // and checks it, since the object may already be gone when the time is up.
    engine::Ref<engine::GameObject> object = drone.gameObject();
    countDownToDestruction = CountDown(kDestructionTime, {[object] {
                                           if (object) engine::Destroy(object.get());
                                       }});
    return nullptr;
}

DroneStatePtr DroneState_Destroyed::ExecuteState(DroneController&) {
    // Only these ticks advance the countdown, so the object is destroyed only if this state keeps
    // being executed. The check stops ticking once it has completed.
    if (!countDownToDestruction.isCompleted()) countDownToDestruction.Tick(PatrolDt());
    return nullptr;
}

}  // namespace tavlin
