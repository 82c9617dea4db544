/*
 * Runs the enemy states that stand, turn, wait, walk to an x or hand on once an order ends. The
 * idle chain drives itself: entering a state fills the player's list and plays one entry, and that
 * animation's finish finds the current state through the state machine and plays the next. Begin
 * has to come before the list is filled, since it clears it and sets the owner and state that
 * DequeueAndPlay checks. Entering or stepping a state answers with the state to go to, or null to
 * stay.
 */
#include "game/enemies/enemy_idle_states.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/characters/animations.h"
#include "game/characters/character_motor.h"
#include "game/enemies/ai_behaviour.h"
#include "game/enemies/ai_path_point.h"
#include "game/enemies/enemy_animations.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_held_state.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

struct AI_State_Idle_SaveParams {
    std::vector<ListOfStrings> idleList;
    bool turnedRight = false;
    bool doNoAnims = false;
    bool playInSeq = false;
    template <class V> void SaveFields(V& v) {
        v("idleList", idleList);
        v("turnedRight", turnedRight);
        v("doNoAnims", doNoAnims);
        v("playInSeq", playInSeq);
    }
};

// Filled by position in ProcessSave and RestoreFromSave, so the field order here must match those
// lists; swapping two of the floats would still compile and mix up the times.
struct AI_State_Flipping_SaveParameters {
    bool diffrent = false;
    StringTouple ga = StringTouple::Empty;
    float timeLeft = 0;
    float timeRight = 0;
    float timeToFlip = 0;
    bool doAnims = false;
    template <class V> void SaveFields(V& v) {
        v("diffrent", diffrent);
        v("ga", ga);
        v("timeLeft", timeLeft);
        v("timeRight", timeRight);
        v("timeToFlip", timeToFlip);
        v("doAnims", doAnims);
    }
};

struct AI_State_WaitAndExecute_SaveParams {
    float time = 0;
    float currentTime = 0;
    std::string nextStateName;
    std::string nextStateSave;
    template <class V> void SaveFields(V& v) {
        v("time", time);
        v("currentTime", currentTime);
        v("nextStateName", nextStateName);
        v("nextStateSave", nextStateSave);
    }
};

struct AI_State_Transition_SaveParams {
    StringTouple nextPoint = StringTouple::Empty;
    template <class V> void SaveFields(V& v) { v("nextPoint", nextPoint); }
};

struct AI_State_FallbackBase_SaveParams {
    std::string fallbackStateName;
    std::string fallbackStateSave;
    template <class V> void SaveFields(V& v) {
        v("fallbackStateName", fallbackStateName);
        v("fallbackStateSave", fallbackStateSave);
    }
};

AnimationsContainer* IdleContainerOf(EnemyController& owner) {
    Animations* layer = owner.animator.get();
    return layer ? layer->container.get() : nullptr;
}

GameplayAction* IdleActionOf(const StringTouple& id) { return id.IsNull() ? nullptr : Resolve<GameplayAction>(id); }

}  // namespace

// ---- the idle player ----

// The finish of one idle animation: plays the next while the state that started it is current
// and has not been used anew since.
class EnemyIdleFinish : public AnimationCallback {
public:
    // The callback captures this, so the object must stay at one address; FreePlay puts it behind
    // a shared_ptr, and plays_ can grow without moving it.
    EnemyIdleFinish() : AnimationCallback([this] { Next(); }) {}
    engine::Ref<EnemyController> who;
    const State<EnemyController>* self = nullptr;
    uint32_t generation = 0;

private:
    void Next() {
        EnemyController* c = who.get();
        if (!c || !c->stateMachine) return;
        const EnemyStatePtr& current = c->stateMachine->currentMachineState();
        if (current.get() != self) return;  // the state was left meanwhile
        auto* playing = dynamic_cast<IdlePlaying*>(current.get());
        // A state object used again has the same address, so only the generation tells a late
        // finish of the earlier use apart: one stamped 3 does nothing once KeepStorage has made
        // the count 4.
        if (!playing || playing->IdlePlayer().generation() != generation) return;
        playing->IdlePlayer().DequeueAndPlay();
    }
};

void EnemyIdlePlayer::Begin(EnemyController& owner, const State<EnemyController>* state) {
    owner_ = &owner;
    state_ = state;
    allIdles.clear();
    replayList.Clear();
}

void EnemyIdlePlayer::TakeTaggedIdles(EnemyController& owner) {
    AnimationsContainer* container = IdleContainerOf(owner);
    if (!container) return;
    container->ForEachWithTag("idle", [this](const AnimRecord& record) { allIdles.push_back({record, nullptr}); });
}

// Clearing after the moves drops the entries but keeps the vector's capacity. The old requests
// come along although their animations may still be playing, so the count goes one past the old
// player's and their finishes no longer match.
void EnemyIdlePlayer::KeepStorage(EnemyIdlePlayer& old) {
    allIdles = std::move(old.allIdles);
    allIdles.clear();
    replayList = std::move(old.replayList);
    replayList.Clear();
    plays_ = std::move(old.plays_);
    generation_ = old.generation_ + 1;
}

// A use count of 1 means only plays_ holds the request. The returned reference lasts until plays_
// next grows.
EnemyIdlePlayer::Play& EnemyIdlePlayer::FreePlay() {
    // The layer holds a request while its animation plays or is mixed out.
    for (Play& play : plays_)
        if (play.request.use_count() == 1) return play;
    return plays_.emplace_back(Play{std::make_shared<AnimationParams>(), std::make_shared<EnemyIdleFinish>()});
}

void EnemyIdlePlayer::DequeueAndPlay() {
    EnemyController* owner = owner_.get();
    if (!owner || !owner->stateMachine || owner->stateMachine->currentMachineState().get() != state_) return;
    if (replayList.empty()) {
        if (playInSeq)
            replayList.CreateNotShuffledList(allIdles);
        else
            replayList.CreateShuffleList(allIdles);
    }
    Entry next = replayList.Dequeue();
    // The action fires before the check for an animation and a layer, so it runs even when nothing
    // can be played.
    if (GameplayAction* action = next.action.get()) action->Action(owner->gameObject());
    Animations* layer = owner->animator.get();
    // Returning here ends the chain: no finish is registered, so none calls back to play another
    // entry.
    if (!next.animation || !layer) return;
    Play& play = FreePlay();
    RenewEnemyAnimationRequest(play.request, next.animation, false, true);
    EnemyIdleFinish& finish = *play.finish;
    // The finish is reused along with its request, so what it kept from its last run is
    // overwritten before it is registered again.
    finish.called = false;
    finish.who = owner;
    finish.self = state_;
    finish.generation = generation_;
    play.request->onFinish.push_back(play.finish);
    // Held while it plays, so that a finish starting the next one cannot take it over.
    AnimationRequest request = play.request;
    layer->SetAnimation(request);
}

// ---- AI_State_Idle ----

EnemyStatePtr AI_State_Idle::EnterState(EnemyController& owner) {
    if (turnedRight != owner.isGoingRight()) owner.Flip();
    player.Begin(owner, this);
    player.playInSeq = playInSeq;
    if (doNoAnims) return nullptr;
    if (!idleList.empty()) {
        if (AnimationsContainer* container = IdleContainerOf(owner)) {
            for (const ListOfStrings& entry : idleList) {
                std::vector<TagRef> tags(entry.tags.begin(), entry.tags.end());
                // Entries whose tags match nothing are left out; if none match, the list stays
                // empty and the "idle" animations do not step in.
                if (AnimRecord found = container->FindByTags(tags)) player.allIdles.push_back({found, entry.actionOnAnimationStart});
            }
        }
    } else {
        player.TakeTaggedIdles(owner);
    }
    player.DequeueAndPlay();
    return nullptr;
}

EnemyStatePtr AI_State_Idle::ExecuteState(EnemyController& owner) {
    if (owner.motor) owner.motor->Command_Move(0);
    return nullptr;
}

std::string AI_State_Idle::ProcessSave() {
    AI_State_Idle_SaveParams r;
    r.idleList = idleList;
    for (ListOfStrings& entry : r.idleList) entry.Save();
    r.turnedRight = turnedRight;
    r.doNoAnims = doNoAnims;
    r.playInSeq = playInSeq;
    return RecordText(r);
}

void AI_State_Idle::RestoreFromSave(const std::string& savedData) {
    // Starts from the live values, so a field the read does not set keeps its value, and an empty
    // or unreadable text changes nothing.
    AI_State_Idle_SaveParams r{idleList, turnedRight, doNoAnims, playInSeq};
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_Idle")) return;
    idleList = std::move(r.idleList);
    for (ListOfStrings& entry : idleList) entry.Restore();
    turnedRight = r.turnedRight;
    doNoAnims = r.doNoAnims;
    playInSeq = r.playInSeq;
}

// ---- AI_State_Flipping ----

AI_State_Flipping::AI_State_Flipping(float timeLeft, float timeRight, GameplayAction* ga, bool doAnims)
    : ga(ga), diffrent(true), timeLeft(timeLeft), timeRight(timeRight), doAnims(doAnims) {}

AI_State_Flipping::AI_State_Flipping(float timeToFlip, GameplayAction* ga, bool doAnims)
    : timeToFlip(timeToFlip), ga(ga), doAnims(doAnims) {}

EnemyStatePtr AI_State_Flipping::EnterState(EnemyController& owner) {
    if (owner.motor) owner.motor->Zero_Speed();
    player.Begin(owner, this);
    if (!doAnims) return nullptr;
    player.TakeTaggedIdles(owner);
    player.DequeueAndPlay();
    return nullptr;
}

EnemyStatePtr AI_State_Flipping::ExecuteState(EnemyController& owner) {
    currentTime += engine::Time::deltaTime();
    // Picked anew at each step, so a turn brings in the other side's time: with 2 for left and 5
    // for right, an enemy facing right waits 5 seconds, then 2 after turning.
    if (diffrent) timeToFlip = owner.isGoingRight() ? timeRight : timeLeft;
    // The comparison is strict and the excess is dropped: with steps of 0.5 and timeToFlip 2, a
    // count of 2.0 does not turn yet, 2.5 does, and counting starts again from 0.
    if (currentTime > timeToFlip) {
        currentTime = 0;
        owner.Flip();
        if (GameplayAction* action = ga.get()) action->Action(owner.gameObject());
    }
    return nullptr;
}

std::string AI_State_Flipping::ProcessSave() {
    // currentTime is not in the record, so a state made anew and restored starts its interval from
    // 0.
    return RecordText(AI_State_Flipping_SaveParameters{diffrent, IdOf(ga.get()), timeLeft, timeRight, timeToFlip, doAnims});
}

void AI_State_Flipping::RestoreFromSave(const std::string& savedData) {
    AI_State_Flipping_SaveParameters r{diffrent, IdOf(ga.get()), timeLeft, timeRight, timeToFlip, doAnims};
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_Flipping")) return;
    diffrent = r.diffrent;
    ga = IdleActionOf(r.ga);
    timeLeft = r.timeLeft;
    timeRight = r.timeRight;
    timeToFlip = r.timeToFlip;
    doAnims = r.doAnims;
}

// ---- AI_State_WaitAndExecute ----

EnemyStatePtr AI_State_WaitAndExecute::ExecuteState(EnemyController& owner) {
    if (owner.motor) owner.motor->Zero_Speed();
    // Tested before the step is added: with time 1 and steps of 0.5, two steps wait and the third
    // hands on. currentTime is not set back, so the same object entered again would not wait.
    if (time > currentTime) {
        currentTime += engine::Time::deltaTime();
        return nullptr;
    }
    return nextState;
}

std::string AI_State_WaitAndExecute::ProcessSave() {
    HeldStateText held = SaveHeldState(nextState);
    return RecordText(AI_State_WaitAndExecute_SaveParams{time, currentTime, held.name, held.save});
}

void AI_State_WaitAndExecute::RestoreFromSave(const std::string& savedData) {
    AI_State_WaitAndExecute_SaveParams r{time, currentTime, "", ""};
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_WaitAndExecute")) return;
    time = r.time;
    currentTime = r.currentTime;
    nextState = RestoreHeldState(r.nextStateName, r.nextStateSave);
}

// ---- AI_State_Transition ----

AI_State_Transition::AI_State_Transition(AI_Path_Point* point) : nextPoint(point) {
    // The point's x is taken once, so later moves of the point are not followed; without a point
    // the target stays at 0.
    if (point) transitionPoint = point->transform()->position().x;
}

EnemyStatePtr AI_State_Transition::ExecuteState(EnemyController& owner) {
    const float dx = transitionPoint - owner.transform()->position().x;
    // The command is capped at 1 either way, shrinks with the distance inside one unit and is 0
    // within 0.05 of the target: dx 3 gives 1, -0.4 gives -0.4 and 0.03 gives 0.
    if (owner.motor) owner.motor->Command_Move(std::fabs(dx) > 0.05f ? std::clamp(dx, -1.f, 1.f) : 0.f);
    return nullptr;
}

std::string AI_State_Transition::ProcessSave() { return RecordText(AI_State_Transition_SaveParams{IdOf(nextPoint.get())}); }

void AI_State_Transition::RestoreFromSave(const std::string& savedData) {
    AI_State_Transition_SaveParams r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_Transition")) return;
    nextPoint = r.nextPoint.IsNull() ? nullptr : Resolve<AI_Path_Point>(r.nextPoint);
    // transitionPoint is not in the record but read again from the point; if the id finds no
    // point, it keeps the value it had.
    if (AI_Path_Point* point = nextPoint.get()) transitionPoint = point->transform()->position().x;
}

// ---- the fallback states ----

AI_State_Fallback::AI_State_Fallback(const char* className, EnemyStatePtr fallback) : fallbackState(std::move(fallback)) {
    // Tests the member because the parameter has been moved from; the state is built all the same.
    if (!fallbackState) engine::Log::Error(std::string(className) + "Constructor called with no fallback state!");
}

std::string AI_State_Fallback::ProcessSave() {
    HeldStateText held = SaveHeldState(fallbackState);
    return RecordText(AI_State_FallbackBase_SaveParams{held.name, held.save});
}

void AI_State_Fallback::RestoreFromSave(const std::string& savedData) {
    AI_State_FallbackBase_SaveParams r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_Fallback")) return;
    fallbackState = RestoreHeldState(r.fallbackStateName, r.fallbackStateSave);
}

EnemyStatePtr AI_State_Success::EnterState(EnemyController& owner) {
    AI_Behaviour* order = owner.currentBehaviour.get();
    // The follow-up starts first, and the fallback is returned whether or not there was one,
    // unlike in AI_State_OnFailure.
    if (AI_Behaviour* next = order ? order->onSuccess.get() : nullptr) next->StartBehaviour(&owner);
    return fallbackState;
}

EnemyStatePtr AI_State_OnFailure::EnterState(EnemyController& owner) {
    AI_Behaviour* order = owner.currentBehaviour.get();
    if (AI_Behaviour* next = order ? order->onFailure.get() : nullptr) {
        engine::Log::Info(" The behaviour failed!");
        next->StartBehaviour(&owner);
        // The fallback is for an order without a failure follow-up; returning it here as well
        // would hand the enemy on to it right after the follow-up was started.
        return nullptr;
    }
    return fallbackState;
}

EnemyStatePtr AI_State_OnFailure::ExecuteState(EnemyController&) {
    // The save text is empty, so a restored state has no fallback to return; restored_ keeps one
    // built in play without a fallback from leaving this way. The new idle has turnedRight false,
    // so the enemy faces left on entry.
    if (restored_ && !fallbackState) return std::make_shared<AI_State_Idle>();
    return nullptr;
}

}  // namespace tavlin
