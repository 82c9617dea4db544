#pragma once
// The enemy states that stand, turn, wait or hand on: AI_State_Idle (plays its idle list, in
// order or shuffled, and never leaves by itself), AI_State_Flipping (turns on a timer),
// AI_State_WaitAndExecute, AI_State_Transition, and the fallback states that end a walk:
// AI_State_Success and AI_State_OnFailure start the current order's follow-up and hand on to
// the idle state they hold.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "game/characters/animation_data.h"
#include "game/characters/animation_params.h"
#include "game/core/state_machine.h"
#include "game/enemies/idle_queue.h"
#include "game/enemies/list_of_strings.h"
#include "game/core/save_state.h"

namespace tavlin {

class AI_Path_Point;
class EnemyController;
class GameplayAction;

using EnemyStatePtr = StatePtr<EnemyController>;

class EnemyIdleFinish;

// The idle animations a standing state plays one after another, each finish starting the next.
// Its lists and requests keep their storage from one use of its state to the next.
class EnemyIdlePlayer {
public:
    struct Entry {
        AnimRecord animation;
        engine::Ref<GameplayAction> action;  // fired when the animation starts
    };

    std::vector<Entry> allIdles;
    IdleQueue<Entry> replayList;
    bool playInSeq = false;

    // Plays the next entry (rebuilding the queue when it is empty), while `state` is the
    // owner's current state; a finish that comes after the state was left does nothing.
    void DequeueAndPlay();
    void Begin(EnemyController& owner, const State<EnemyController>* state);
    // Every record of the owner's animations tagged "idle", without actions.
    void TakeTaggedIdles(EnemyController& owner);
    // Takes over the storage of the player its state had before the state was made anew; a
    // finish of an animation that player started does nothing here.
    void KeepStorage(EnemyIdlePlayer& old);
    uint32_t generation() const { return generation_; }

private:
    struct Play {
        AnimationRequest request;
        std::shared_ptr<EnemyIdleFinish> finish;
    };
    Play& FreePlay();

    engine::Ref<EnemyController> owner_;
    const State<EnemyController>* state_ = nullptr;  // compared with the current state, never followed
    std::vector<Play> plays_;  // requests made so far; one nothing else holds is used again
    uint32_t generation_ = 0;  // counts the uses of the same state object
};

// A state playing idle animations: the finish callbacks find the player through it.
class IdlePlaying {
public:
    virtual ~IdlePlaying() = default;
    virtual EnemyIdlePlayer& IdlePlayer() = 0;
};

class AI_State_Idle : public State<EnemyController>, public ISaveState, public IdlePlaying {
public:
    AI_State_Idle() = default;
    AI_State_Idle(std::vector<ListOfStrings> idleList, bool turnedRight, bool doNoAnims = false)
        : idleList(std::move(idleList)), turnedRight(turnedRight), doNoAnims(doNoAnims) {}

    std::vector<ListOfStrings> idleList;  // tags and start actions; empty: every "idle" animation
    bool turnedRight = false;             // the facing taken on entry
    bool doNoAnims = false;               // stand without playing anything
    bool playInSeq = false;               // play the list in order instead of shuffled
    EnemyIdlePlayer player;
    EnemyIdlePlayer& IdlePlayer() override { return player; }
    void KeepStorage(AI_State_Idle& old) { player.KeepStorage(old.player); }

    EnemyStatePtr EnterState(EnemyController& owner) override;
    EnemyStatePtr ExecuteState(EnemyController& owner) override;

    // Keys: idleList, turnedRight, doNoAnims, playInSeq.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

class AI_State_Flipping : public State<EnemyController>, public ISaveState, public IdlePlaying {
public:
    AI_State_Flipping() = default;
    AI_State_Flipping(float timeLeft, float timeRight, GameplayAction* ga, bool doAnims);
    AI_State_Flipping(float timeToFlip, GameplayAction* ga, bool doAnims);

    float timeToFlip = 0;     // seconds between turns
    float currentTime = 0;
    engine::Ref<GameplayAction> ga;  // fired at each turn
    bool diffrent = false;    // separate times per facing
    float timeLeft = 0;       // seconds facing left
    float timeRight = 0;      // seconds facing right
    bool doAnims = false;     // play the idle animations meanwhile (always shuffled)
    EnemyIdlePlayer player;
    EnemyIdlePlayer& IdlePlayer() override { return player; }
    void KeepStorage(AI_State_Flipping& old) { player.KeepStorage(old.player); }

    EnemyStatePtr EnterState(EnemyController& owner) override;
    EnemyStatePtr ExecuteState(EnemyController& owner) override;

    // Keys: diffrent, ga, timeLeft, timeRight, timeToFlip, doAnims.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

class AI_State_WaitAndExecute : public State<EnemyController>, public ISaveState {
public:
    AI_State_WaitAndExecute() = default;
    AI_State_WaitAndExecute(float waitTime, EnemyStatePtr nextState) : time(waitTime), nextState(std::move(nextState)) {}

    float time = 0;         // seconds to stand
    float currentTime = 0;  // seconds stood
    EnemyStatePtr nextState;

    EnemyStatePtr ExecuteState(EnemyController& owner) override;

    // Keys: time, currentTime, nextStateName, nextStateSave.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

class AI_State_Transition : public State<EnemyController>, public ISaveState {
public:
    AI_State_Transition() = default;
    explicit AI_State_Transition(AI_Path_Point* nextPoint);

    float transitionPoint = 0;  // world x walked to
    engine::Ref<AI_Path_Point> nextPoint;

    EnemyStatePtr ExecuteState(EnemyController& owner) override;

    // Keys: nextPoint.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

class AI_State_Fallback : public State<EnemyController>, public ISaveState {
public:
    AI_State_Fallback() = default;
    explicit AI_State_Fallback(EnemyStatePtr fallbackState) : AI_State_Fallback("AI_State_Fallback", std::move(fallbackState)) {}

    EnemyStatePtr fallbackState;

    // Keys: fallbackStateName, fallbackStateSave.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

protected:
    // Logs "<className>Constructor called with no fallback state!" without one.
    AI_State_Fallback(const char* className, EnemyStatePtr fallbackState);
};

class AI_State_Success : public AI_State_Fallback {
public:
    AI_State_Success() = default;
    explicit AI_State_Success(EnemyStatePtr fallback) : AI_State_Fallback("AI_State_Success", std::move(fallback)) {}
    // Starts the current order's success follow-up, then hands on to the fallback.
    EnemyStatePtr EnterState(EnemyController& owner) override;
};

// Its record is empty. The blank form is only the registry's: a restored one has no fallback
// and hands on to a plain idle at its first step.
class AI_State_OnFailure : public AI_State_Fallback {
public:
    AI_State_OnFailure() = default;
    explicit AI_State_OnFailure(EnemyStatePtr fallback) : AI_State_Fallback("AI_State_OnFailure", std::move(fallback)) {}
    EnemyStatePtr EnterState(EnemyController& owner) override;
    EnemyStatePtr ExecuteState(EnemyController& owner) override;
    std::string ProcessSave() override { return ""; }
    void RestoreFromSave(const std::string&) override { restored_ = true; }

private:
    bool restored_ = false;
};

}  // namespace tavlin
