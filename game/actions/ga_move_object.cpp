/*
 * Moves a target to a point, at once or over many frames, and then lets the action chain go on. A
 * use settles the target and starting point and picks one mover; on arrival the mover clears its
 * handle and calls Arrive, which releases the chain. The movers are hosted by the persistent game
 * object when there is one, so they hold a reference to this action and test it after their waits.
 * The handles also tell a save which moves are under way, and a restore starts those again.
 */
#include "game/actions/ga_move_object.h"

#include <cmath>
#include <cstdio>

#include "engine/animation/easing.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/camera/follow/pelvorn_transitions_fx.h"
#include "game/camera/pelvorn.h"
#include "game/characters/character_controler.h"
#include "game/tavlin_game.h"

namespace tavlin {
namespace {

// Compared on each axis by itself, so the arrival zone is a square: 0.09 off in both x and y still
// counts as arrived.
constexpr float kMoveArrivalDistance = 0.1f;

engine::ordered_json MoveObjectVectorJson(engine::Vector3 v) {
    engine::ordered_json j = engine::ordered_json::object();
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
    return j;
}

}  // namespace

// An ordered object keeps its keys as they were added, so the order of these lines is the order in
// the saved text, after the base action's keys.
engine::ordered_json GA_Move_Object::MoveObjectSave::ToJson() const {
    engine::ordered_json j = GameplayActionSaveData::ToJson();
    j["time"] = time;
    j["actionStart"] = actionStart;
    j["goToPointCurve"] = goToPointCurve;
    j["gotoPoint"] = gotoPoint;
    j["gotoTween"] = gotoTween;
    j["gotoY"] = gotoY;
    j["startingPosition"] = MoveObjectVectorJson(startingPosition);
    j["savedStartingPosition"] = savedStartingPosition;
    return j;
}

// Only a failure in the base part fails the read. A missing starting position passes without a
// word, and one of the wrong type is logged and skipped.
bool GA_Move_Object::MoveObjectSave::ReadJson(const engine::ordered_json& j, std::string_view context) {
    if (!GameplayActionSaveData::ReadJson(j, context)) return false;
    engine::ReadKey(j, "time", time, context);
    engine::ReadKey(j, "actionStart", actionStart, context);
    engine::ReadKey(j, "goToPointCurve", goToPointCurve, context);
    engine::ReadKey(j, "gotoPoint", gotoPoint, context);
    engine::ReadKey(j, "gotoTween", gotoTween, context);
    engine::ReadKey(j, "gotoY", gotoY, context);
    auto it = j.find("startingPosition");
    if (it != j.end()) {
        if (it->is_object()) {
            engine::ReadKey(*it, "x", startingPosition.x, context);
            engine::ReadKey(*it, "y", startingPosition.y, context);
            engine::ReadKey(*it, "z", startingPosition.z, context);
        } else {
            engine::Log::Error(std::string(context) + ": startingPosition is not an object");
        }
    }
    engine::ReadKey(j, "savedStartingPosition", savedStartingPosition, context);
    return true;
}

void GA_Move_Object::Start() {
    engine::Transform* t = target.get();
    if (!t) {
        engine::Log::Error(" Target is not set in the script " + name());
        return;
    }
    targetZ = t->position().z;
    if (useLocalCoordinates)
        startingPosition = transform()->position();
    else if (useTargetLocalCoordinates)
        startingPosition = t->position();
}

void GA_Move_Object::PerformedAction() {
    time = 0;
    // No frame has this number, so the new use can count its first frame even if an earlier move
    // already counted it.
    timeCountedFrame_ = -1;
    if (useObjectThatTriggered) {
        engine::GameObject* caller = objectUsing.get();
        // The caller replaces the configured target for later uses and saves too. Without a caller
        // there is no target, and the use ends just below.
        target = caller ? caller->transform() : nullptr;
    }
    engine::Transform* t = target.get();
    // Nothing to move: no routine, and the chain stays where it is.
    if (!t) {
        useNext = false;
        return;
    }
    if (t->gameObject()->name() == "DEBUGED") engine::Log::Error("Here");
    targetZ = t->position().z;
    if (atStartAction) StartMove(ActionStart(this), actionStart);
    if (useLocalCoordinates) startingPosition = transform()->position();
    // With both flags set the target's own position wins, as this line comes last. With neither,
    // the starting point stays as it was.
    if (useTargetLocalCoordinates) startingPosition = t->position();
    // Holds the chain until the move arrives; an instant move releases it again within this call.
    useNext = false;
    if (doNotMoveInstantly)
        StartRoutineMove();
    else
        InstantMove();
}

// The curve goes before the tween, the tween before the move along y, and the plain walk is what
// remains.
void GA_Move_Object::StartRoutineMove() {
    if (useCurve) {
        StartMove(GoToPointCurve(this), goToPointCurve);
        return;
    }
    // The tween and the plain walk share this slot, so one stop ends whichever of them is running.
    StopMove(gotoPoint);
    if (useTween)
        StartMove(GotoTween(this), gotoPoint);
    else if (onlyUseY)
        StartMove(GoToPointOnlyY(this), gotoPointY);
    else
        StartMove(GoToPoint(this), gotoPoint);
}

void GA_Move_Object::InstantMove() {
    engine::Transform* t = target.get();
    if (useWorldCoordinates) {
        t->SetPosition(nextPosition);
    } else {
        // Here `nextPosition` is an offset: a start of (2, 1, 0) plus (3, 0, 5) with a kept depth
        // of -1 ends at (5, 1, -1). In the world branch it is the end point itself, z included.
        engine::Vector3 p = startingPosition + nextPosition;
        if (preserveZ) p.z = targetZ;
        t->SetPosition(p);
    }
    if (switchCamera) SwitchCameraNow();
    // Lets repeated uses add up: an offset of 3 from 0 lands at 3 and then at 6, unless a
    // coordinate flag takes the starting point afresh.
    if (afterUseUpdateStartingPosition) startingPosition = t->position();
    useNext = true;
    checkForNext = true;
}

// Starts a mover and keeps its handle in `slot`. The mover may already finish inside Start, for
// instance when the target stands at its goal, and it then clears the slot before the handle is
// returned. Storing that handle afterwards would make a finished move look live to the next save,
// so the cleared flag is checked first.
void GA_Move_Object::StartMove(engine::Routine routine, engine::RoutineHandle& slot) {
    // The persistent root carries the stage loader; its object outlives the stage's objects.
    engine::Behaviour* host = TavlinGame::instance();
    if (!host) host = this;
    // A mover that finishes at once may fire an action that starts another move here, so the outer
    // call's slot and flag are kept and put back.
    engine::RoutineHandle* outerSlot = startingSlot_;
    bool outerCleared = startingSlotCleared_;
    startingSlot_ = &slot;
    startingSlotCleared_ = false;
    engine::RoutineHandle handle = engine::RoutineScheduler::Start(host, std::move(routine));
    if (!startingSlotCleared_) slot = handle;
    startingSlot_ = outerSlot;
    startingSlotCleared_ = outerCleared;
}

// For ending a move from outside: the routine is stopped and its handle forgotten.
void GA_Move_Object::StopMove(engine::RoutineHandle& slot) {
    if (slot) engine::RoutineScheduler::Stop(slot);
    slot.Clear();
}

// For a mover that is about to end by itself: it only forgets the handle, since a stop would hit
// the very routine that is calling. The flag tells a StartMove still in progress not to fill the
// slot again.
void GA_Move_Object::ClearMove(engine::RoutineHandle& slot) {
    slot.Clear();
    if (startingSlot_ == &slot) startingSlotCleared_ = true;
}

// The delayed start action and the curve move share `time` and can run in the same frame. Only the
// first call in a frame adds to it, so two calls with 0.02 add 0.02, not 0.04.
void GA_Move_Object::CountTime(float dt) {
    int frame = engine::Time::frameCount();
    if (frame == timeCountedFrame_) return;
    timeCountedFrame_ = frame;
    time += dt;
}

// Depth is not compared, so a target whose z is held in place can still arrive.
bool GA_Move_Object::ArrivedInXY() const {
    engine::Transform* t = target.get();
    if (!t) return true;  // a target destroyed on the way counts as arrival
    engine::Vector3 p = t->position();
    engine::Vector3 goal = startingPosition + nextPosition;
    return std::fabs(p.x - goal.x) <= kMoveArrivalDistance && std::fabs(p.y - goal.y) <= kMoveArrivalDistance;
}

void GA_Move_Object::Arrive() {
    if (engine::Log::Enabled(engine::LogType::Log)) {
        engine::Transform* t = target.get();
        char where[64] = "(gone)";
        if (t) std::snprintf(where, sizeof where, "(%.2f, %.2f)", t->position().x, t->position().y);
        engine::Log::Info("Move " + name() + " arrived: " + (t ? t->gameObject()->name() : std::string("target")) +
                          " at " + where);
    }
    if (switchCamera) SwitchCamera();
    // These flags release the chain. A walk ended by an arrest never gets here, so it leaves the
    // chain held.
    useNext = true;
    checkForNext = true;
}

// Waits until `time` reaches the delay, counting ready gameplay only. After a restore it goes on
// from the saved time: with 0.4 of 1 second counted, 0.6 remain. A delay of 0 fires without
// waiting a frame.
engine::Routine GA_Move_Object::ActionStart(engine::Ref<GA_Move_Object> self) {
    while (self && self->time < self->timeUntilNextActionStart) {
        co_await engine::WaitForNextFrame{};
        if (!self) co_return;
        if (TavlinGame::gameplayReady()) self->CountTime(engine::Time::deltaTime());
    }
    if (!self) co_return;
    // Cleared before it fires, so a checkpoint taken later does not fire it again.
    self->ClearMove(self->actionStart);
    if (GameplayAction* start = self->atStartAction.get()) start->Action(self->objectUsing.get());
}

// The outer loop tests arrival before each step; the inner one waits for a frame in which a step
// is allowed and takes just one.
engine::Routine GA_Move_Object::GoToPoint(engine::Ref<GA_Move_Object> self) {
    while (self) {
        if (self->ArrivedInXY()) {
            self->ClearMove(self->gotoPoint);
            self->Arrive();
            co_return;
        }
        // The step waits for ready gameplay without testing arrival again.
        while (true) {
            if (!self) co_return;
            // Disabling the action holds the walk where it is, and enabling it lets the walk go
            // on.
            if (TavlinGame::gameplayReady() && self->enabled()) {
                if (TavlinGame::arrest && self->breakWhenArrest) {
                    // With the handle cleared, a later save does not bring the broken walk back.
                    self->ClearMove(self->gotoPoint);
                    co_return;
                }
                engine::Transform* t = self->target.get();
                // Leads back to the arrival test, which takes a missing target as arrived, so this
                // cannot loop forever.
                if (!t) break;
                // `smoothing` is a speed in units per second: 5 over a frame of 0.02 seconds moves
                // the target by at most 0.1, and never past the goal.
                engine::Vector3 p = engine::Vector3::MoveTowards(t->position(), self->Destination(),
                                                                 self->smoothing * engine::Time::deltaTime());
                if (self->preserveZ) p.z = self->targetZ;
                t->SetPosition(p);
                co_await engine::WaitForNextFrame{};
                break;
            }
            co_await engine::WaitForNextFrame{};
        }
    }
}

engine::Routine GA_Move_Object::GoToPointCurve(engine::Ref<GA_Move_Object> self) {
    while (self) {
        if (self->ArrivedInXY()) {
            self->ClearMove(self->goToPointCurve);
            self->Arrive();
            co_return;
        }
        while (true) {
            if (!self) co_return;
            if (TavlinGame::gameplayReady()) {
                // This move ends on any arrest; `breakWhenArrest` is not asked here.
                if (TavlinGame::arrest) {
                    self->ClearMove(self->goToPointCurve);
                    co_return;
                }
                engine::Transform* t = self->target.get();
                if (!t) break;
                float dt = engine::Time::deltaTime();
                // Counted before the curve is read, so the first step uses the speed one frame in
                // and not the one at 0.
                self->CountTime(dt);
                engine::Vector3 p = engine::Vector3::MoveTowards(t->position(), self->Destination(),
                                                                 self->runCurve.Evaluate(self->time) * dt);
                if (self->preserveZ) p.z = self->targetZ;
                t->SetPosition(p);
                co_await engine::WaitForNextFrame{};
                break;
            }
            co_await engine::WaitForNextFrame{};
        }
    }
}

engine::Routine GA_Move_Object::GoToPointOnlyY(engine::Ref<GA_Move_Object> self) {
    if (!self) co_return;
    // This mover works in the target's local space throughout, so the starting point is taken
    // again from its local position.
    if (engine::Transform* t = self->target.get()) self->startingPosition = t->localPosition();
    while (self) {
        engine::Transform* t = self->target.get();
        // From a local y of 2 with an offset of 3 the goal is 5, and reaching 4.9 or so is enough.
        // Only y is tested, because x is held at its start.
        float goalY = self->startingPosition.y + self->nextPosition.y;
        if (!t || std::fabs(t->localPosition().y - goalY) <= kMoveArrivalDistance) {
            self->ClearMove(self->gotoPointY);
            self->Arrive();
            co_await engine::WaitForNextFrame{};
            co_return;
        }
        while (true) {
            if (!self) co_return;
            if (TavlinGame::gameplayReady()) {
                // The handle stays set: a checkpoint taken now restarts the move.
                if (TavlinGame::arrest && self->breakWhenArrest) co_return;
                engine::Transform* moved = self->target.get();
                if (!moved) break;
                engine::Vector3 p = engine::Vector3::MoveTowards(moved->localPosition(),
                                                                 self->startingPosition + self->nextPosition,
                                                                 self->smoothing * engine::Time::deltaTime());
                if (self->preserveZ) p.z = self->targetZ;
                // The step is aimed at the whole offset and its x part is then dropped. With an
                // offset of (3, 4, 0) only four fifths of the first step goes into y.
                p.x = self->startingPosition.x;
                moved->SetLocalPosition(p);
                co_await engine::WaitForNextFrame{};
                break;
            }
            co_await engine::WaitForNextFrame{};
        }
    }
}

engine::Routine GA_Move_Object::GotoTween(engine::Ref<GA_Move_Object> self) {
    if (!self) co_return;
    engine::Transform* t = self->target.get();
    // With no target at the start the tween ends without arriving, and the chain stays held.
    if (!t) {
        self->ClearMove(self->gotoPoint);
        co_return;
    }
    // The tween runs from the recorded starting point, not from where the target stands now.
    engine::Vector3 from = self->startingPosition;
    engine::Vector3 end = (self->useLocalCoordinates || self->useTargetLocalCoordinates)
                              ? self->startingPosition + self->nextPosition
                              : self->nextPosition;
    if (self->preserveZ) end.z = t->position().z;
    engine::UnitEase ease = engine::GetUnitEase(static_cast<engine::EaseType>(self->tweenEasyType));
    float duration = self->tweenTime;
    // Time is counted by frame length alone: neither unready gameplay nor an arrest is tested
    // here. A duration of 0 skips the loop, so nothing is divided by zero.
    for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime()) {
        float g = ease(elapsed / duration);
        // Between x = 2 and x = 10, an eased share of 0.25 puts the target at 4.
        t->SetPosition(from + (end - from) * g);
        co_await engine::WaitForNextFrame{};
        if (!self) co_return;
        t = self->target.get();
        // A target destroyed mid-tween ends it as an arrival, like the other moves.
        if (!t) break;
    }
    // The loop ends before it writes a full share, so the end point is set outright.
    if (t) t->SetPosition(end);
    self->ClearMove(self->gotoPoint);
    self->Arrive();
}

// The camera change of an instant move. Unlike SwitchCamera it can play the new camera's enter
// transition, and when the target is not a child it gives the camera to both children.
void GA_Move_Object::SwitchCameraNow() {
    Pelvorn* camera = exitCamera.get();
    if (!camera) {
        engine::Log::Warning("In script " + name() + " script is set to change camera but there is none");
        return;
    }
    if (setAsLeadCamera) {
        if (useFadesInCameraTransitions)
            if (auto* fx = camera->gameObject()->GetComponentInChildren<PelvornTransitionsFX>()) fx->TransitionEnter();
        camera->SetAsLeadingCamera();
    }
    engine::Transform* t = target.get();
    if (auto* child = t ? t->gameObject()->GetComponent<CharacterControler>() : nullptr) {
        child->camera2D = camera;
        return;
    }
    for (CharacterControler* child : {CharacterControler::boy.get(), CharacterControler::girl.get()})
        if (child) child->camera2D = camera;
}

void GA_Move_Object::SwitchCamera() {
    Pelvorn* camera = exitCamera.get();
    if (!camera) {
        engine::Log::Warning("In script " + name() + " script is set to change camera but there is none");
        return;
    }
    if (setAsLeadCamera) camera->SetAsLeadingCamera();
    engine::Transform* t = target.get();
    if (auto* child = t ? t->gameObject()->GetComponent<CharacterControler>() : nullptr) child->camera2D = camera;
}

GA_Move_Object::MoveObjectSave GA_Move_Object::GetMoveSave() const {
    MoveObjectSave save;
    static_cast<GameplayActionSaveData&>(save) = GetSave();
    save.time = time;
    save.actionStart = actionStart.set();
    save.goToPointCurve = goToPointCurve.set();
    // The slot alone cannot say whether a walk or a tween holds it, so `useTween` decides, and at
    // most one of the two flags is saved as true.
    bool shared = gotoPoint.set() && doNotMoveInstantly;
    save.gotoPoint = shared && !useTween;
    save.gotoTween = shared && useTween;
    save.gotoY = gotoPointY.set();
    save.startingPosition = startingPosition;
    // Tells the restore that the record carries a position; without this flag the present starting
    // point is kept.
    save.savedStartingPosition = true;
    return save;
}

std::string GA_Move_Object::ProcessSave() { return engine::DumpJson(GetMoveSave().ToJson()); }

// Goes up through the parents as well, because an object that is switched on still counts as
// inactive under a parent that is off.
void GA_Move_Object::ActivateCurrentObject(engine::GameObject* obj) {
    for (engine::Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        if (!t->gameObject()->activeSelf()) t->gameObject()->SetActive(true);
}

void GA_Move_Object::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    MoveObjectSave save;
    if (!ParseSave(savedData, save)) return;
    RestoreBase(save);
    StopAllRoutines();
    if (save.savedStartingPosition) startingPosition = save.startingPosition;
    // A one-time action already used gets its starting point back but starts no move.
    if (usedAtleastOnce && oneTime) return;
    // Set before any routine starts, since the delay and the curve both go on from this value.
    time = save.time;
    timeCountedFrame_ = -1;
    if (save.actionStart) {
        ActivateCurrentObject(gameObject());
        // The routine may be hosted by the game object, out of reach of this action's own
        // StopAllRoutines, so its slot is stopped before a new one starts. There is no return
        // afterwards: the delayed action can run beside a move.
        StopMove(actionStart);
        if (atStartAction) StartMove(ActionStart(this), actionStart);
    }
    if (save.goToPointCurve) {
        ActivateCurrentObject(gameObject());
        StopMove(goToPointCurve);
        StartMove(GoToPointCurve(this), goToPointCurve);
        return;
    }
    if (save.gotoPoint) {
        engine::Transform* t = target.get();
        // That park scene puts the girl where she belongs itself; a restarted walk would pull her away.
        if (t && t->gameObject()->name() == "Player_Girl" && name() == "girl_back_in_park_trigger") return;
        ActivateCurrentObject(gameObject());
        StopMove(gotoPoint);
        StartMove(GoToPoint(this), gotoPoint);
    } else if (save.gotoY) {
        ActivateCurrentObject(gameObject());
        StopMove(gotoPointY);
        StartMove(GoToPointOnlyY(this), gotoPointY);
    } else if (save.gotoTween) {
        ActivateCurrentObject(gameObject());
        StopMove(gotoPoint);
        // The tween's progress is not in the save, so it runs its full length again from the
        // starting point.
        StartMove(GotoTween(this), gotoPoint);
    }
}

}  // namespace tavlin
