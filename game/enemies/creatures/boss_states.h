#pragma once
// The lamp boss's states: the entrance (it lowers itself and opens), stage one (a timed schedule
// of body, head and lamp moves), stage two (timed steps of lamp switches on the second rig) and
// the exit (it closes, rises out of view and switches itself off). The stages fire the boss's
// player-spotted action for every child their lamps' radars report.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/animation/easing.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/characters/animation_data.h"
#include "game/core/state_machine.h"
#include "game/enemies/creatures/boss_controller.h"

namespace tavlin {

class BossLamp;
class CharacterControler;
class DroneRadar;

class BossState : public State<BossController> {
public:
    // The machine is being replaced by a new start or exit: let go of what this state holds
    // (radar subscriptions, detached back segments) without firing its actions.
    virtual void Abandon(BossController& owner) { (void)owner; }
    // What the stages do with a child their radars report: the boss's player-spotted action.
    static void FinishGame(BossController& owner, CharacterControler* child);
};

// The radars among the boss's active children, told to report to a state.
class BossRadarHooks {
public:
    void Subscribe(BossController& owner, std::function<void(CharacterControler*)> handler);
    void Unsubscribe();
    // The radars' lights and their sprites on or off.
    void SetLights(bool on) const;
    size_t size() const { return hooks_.size(); }

private:
    std::vector<std::pair<engine::Ref<DroneRadar>, int>> hooks_;
};

// A timed move of a transform from a start to a target position.
class MoveObjectInTime {
public:
    engine::Ref<engine::Transform> target;
    bool localPosition = false;  // the parent's coordinates instead of the world's
    engine::Vector3 startPosition, targetPosition;
    float currentTime = 0, maxTime = 0;  // seconds
    engine::EaseType easyFunction = engine::EaseType::linear;

    bool finished() const { return currentTime >= maxTime; }
    // One step; true once finished. A move of no duration finishes at once without moving.
    bool Move();
};

// A running first-stage entry.
class RunArg {
public:
    FirstStageBossArg arg;
    engine::Ref<BossLamp> lamp;  // lamp entries only
    MoveObjectInTime moveObjectInTime;
    bool flickinSeq = false;  // a flicker plays
    bool flickDone = false;   // the lamp was brought to the entry's state
    bool done = false;

    // One step; true once the entry has finished.
    bool Execute(const std::shared_ptr<RunArg>& self);
};

class BossState_Entrance : public BossState, public std::enable_shared_from_this<BossState_Entrance> {
public:
    explicit BossState_Entrance(bool secondStage = false) : secondStage(secondStage) {}
    engine::Vector3 startPosition;
    bool animationOngoing = false;
    bool secondStage = false;

    StatePtr<BossController> EnterState(BossController& owner) override;
    StatePtr<BossController> ExecuteState(BossController& owner) override;
};

class BossState_StageOne : public BossState, public std::enable_shared_from_this<BossState_StageOne> {
public:
    std::deque<FirstStageBossArg> qArg;
    std::vector<std::shared_ptr<RunArg>> runningArgs;
    std::vector<AnimRecord> idles;
    int curIdle = 0;
    bool setNextIdle = false;
    float time = 0;

    StatePtr<BossController> EnterState(BossController& owner) override;
    StatePtr<BossController> ExecuteState(BossController& owner) override;
    StatePtr<BossController> ExitState(BossController& owner) override;
    void Abandon(BossController& owner) override;
    void NextIdle(BossController& owner);

private:
    // A running entry for the queued one, or none (refused and logged).
    std::shared_ptr<RunArg> StartArg(BossController& owner, const FirstStageBossArg& arg);
    static void AttachBack(BossController& owner);
    BossRadarHooks radars_;
};

class BossState_StageTwo : public BossState, public std::enable_shared_from_this<BossState_StageTwo> {
public:
    std::deque<SecondStageBossArguments> argsQueue;
    std::optional<SecondStageBossArguments> currentArg, prevArg;
    float currentTime = 0;

    StatePtr<BossController> EnterState(BossController& owner) override;
    StatePtr<BossController> ExecuteState(BossController& owner) override;
    StatePtr<BossController> ExitState(BossController& owner) override;
    void Abandon(BossController& owner) override;
    // Flickers the second-stage lamps whose flags differ between the two steps.
    static void ProcessArguments(const SecondStageBossArguments* previous, const SecondStageBossArguments& current,
                                 BossController& owner);

private:
    BossRadarHooks radars_;
};

class BossState_Exit : public BossState, public std::enable_shared_from_this<BossState_Exit> {
public:
    explicit BossState_Exit(bool secondStage = false) : secondStage(secondStage) {}
    float startY = 0, exitY = 0;
    bool secondStage = false;
    bool goForward = false;

    StatePtr<BossController> EnterState(BossController& owner) override;
    StatePtr<BossController> ExecuteState(BossController& owner) override;
    StatePtr<BossController> ExitState(BossController& owner) override;

private:
    void FireExit(BossController& owner);
    bool exitFired_ = false;
};

}  // namespace tavlin
