#pragma once
// The states of a drone on its route: idle hovering, patrolling to the next route point,
// waiting at a point, flying in at an arrival point and out at an exit point, following a
// caught child, playing an animation, and being shot down. Idle, patrol and wait listen to the
// radar while they run: a Follow drone follows a spotted child, an Arrest drone arrests it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/characters/animation_params.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"
#include "game/enemies/drone_controller.h"
#include "game/enemies/drones/count_down.h"
#include "game/enemies/drones/drone_points.h"

namespace tavlin {

class AI_Path_Point;
class CharacterControler;

using DroneStatePtr = StatePtr<DroneController>;

// What idle, patrol and wait share: the catch handler on the radar while they run.
class DroneListeningState : public State<DroneController>, public ISaveState {
public:
    DroneListeningState() = default;
    DroneListeningState(DroneListeningState&&) = default;
    DroneListeningState& operator=(DroneListeningState&&) = default;
    ~DroneListeningState() override;
    DroneController::DroneType droneType = DroneController::DroneType::Follow;

    // The state a catch leads to, for the child.
    virtual DroneStatePtr Caught(CharacterControler* child);
    void ScentCatched(CharacterControler* child);

protected:
    void Listen(DroneController& drone);
    void StopListening();
    virtual DronePoint* CatchPoint() { return nullptr; }
    // For a state handed out again by the drone's cache: the old one stops listening first.
    void KeepListening(DroneListeningState& old) { old.StopListening(); }

private:
    engine::Ref<DroneController> owner_;
    engine::Ref<DroneRadar> radar_;
    int token_ = 0;
    bool listening_ = false;
};

class DroneState_Idle : public DroneListeningState {
public:
    DroneState_Idle() = default;
    explicit DroneState_Idle(bool aggresive) : aggresive(aggresive) {}
    DroneState_Idle(engine::Vector3 startPosition, bool aggresive) : startPos(startPosition), aggresive(aggresive) {}

    engine::Vector3 startPos;
    bool aggresive = false;

    DroneStatePtr EnterState(DroneController& drone) override;
    DroneStatePtr ExecuteState(DroneController& drone) override;
    DroneStatePtr ExitState(DroneController& drone) override;
    std::string ProcessSave() override { return aggresive ? "1" : "0"; }
    void RestoreFromSave(const std::string& savedData) override { aggresive = !savedData.empty() && savedData[0] == '1'; }
};

// The laughs a patrolling or waiting drone plays over its flight, every 5 seconds.
struct DroneLaughs {
    static constexpr float kCooldown = 5;
    std::vector<AnimRecord> laughs;
    int idx = 0;
    float currentCooldown = 0;
    AnimationRequest request;
    // The drone's "Laugh" animations, into the kept list.
    void Collect(const DroneController& drone);
    // Plays the next laugh as a parallel mix over what leads; nothing with no laugh at all.
    void PlayAtEnd(DroneController& drone, const AnimationCallbackPtr& atEnd);
    void KeepStorage(DroneLaughs& old);
};

class DroneState_Patrol : public DroneListeningState {
public:
    DroneState_Patrol() = default;
    explicit DroneState_Patrol(DronePoint* point) : gotoPoint(point) {}

    engine::Ref<DronePoint> gotoPoint;
    bool onCooldown = false;
    float laughCooldown = 0;
    bool wait = false;
    bool go = false;
    DroneLaughs laughs;

    DroneStatePtr EnterState(DroneController& drone) override;
    DroneStatePtr ExecuteState(DroneController& drone) override;
    DroneStatePtr ExitState(DroneController& drone) override;
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
    void KeepStorage(DroneState_Patrol& old);

protected:
    DronePoint* CatchPoint() override { return gotoPoint.get(); }

private:
    AnimationRequest move_;
    // Made when the drone first waits; a waiting callback acts only for the state it was given by.
    std::shared_ptr<bool> alive_;
    unsigned epoch_ = 0;
};

class DroneState_Wait : public DroneListeningState {
public:
    DroneState_Wait() = default;
    explicit DroneState_Wait(DronePoint_Wait* waitPoint);

    std::vector<WaitParameters> waitParams;
    int currentWaitIdx = 0;
    float currentWait = 0;
    engine::Ref<DronePoint_Wait> wait;
    bool onCooldown = false;
    bool lastEnded = false;
    float laughCooldown = 0;
    bool phaseOne = true;
    DroneLaughs laughs;

    DroneStatePtr EnterState(DroneController& drone) override;
    DroneStatePtr ExecuteState(DroneController& drone) override;
    DroneStatePtr ExitState(DroneController& drone) override;
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
    void KeepStorage(DroneState_Wait& old);

protected:
    DronePoint* CatchPoint() override { return wait.get(); }

private:
    void Apply(DroneController& drone);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class DroneState_Arrival : public State<DroneController>, public ISaveState {
public:
    DroneState_Arrival() = default;
    explicit DroneState_Arrival(AI_Path_Point* point);

    engine::Ref<AI_Path_Point> pathPoint;
    engine::Ref<DronePoint_Arrival> point;
    float startMaxSpeed = 0;
    float droneOffset = 0;
    HelmParameters oldParams;

    DroneStatePtr EnterState(DroneController& drone) override;
    DroneStatePtr ExecuteState(DroneController& drone) override;
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    AnimationRequest down_;
};

class DroneState_Exit : public State<DroneController>, public ISaveState {
public:
    DroneState_Exit() = default;
    explicit DroneState_Exit(DronePoint_Exit* exit) : exit(exit) {}

    engine::Ref<AI_Path_Point> pathfPoint;
    engine::Ref<DronePoint_Exit> exit;
    std::optional<HelmParameters> oldParams;
    bool phaseOne = true;

    DroneStatePtr ExecuteState(DroneController& drone) override;
    DroneStatePtr ExitState(DroneController& drone) override;
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    AnimationRequest patrol_, up_;
};

class DroneState_Follow : public State<DroneController>, public ISaveState {
public:
    DroneState_Follow() = default;
    DroneState_Follow(CharacterControler* toFollow, DronePoint* lastPoint);

    engine::Ref<CharacterControler> toFollow;
    bool lastRadarMovement = false;
    engine::Ref<DronePoint> lastPoint;
    float currentAfterLostTime = 0;
    bool countDown = false;

    DroneStatePtr EnterState(DroneController& drone) override;
    DroneStatePtr ExecuteState(DroneController& drone) override;
    DroneStatePtr ExitState(DroneController& drone) override;
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    AnimationRequest alarm_;
    bool restored_ = false;  // the sweep flag came with the record
};

class DroneState_PlayAnim : public State<DroneController>, public ISaveState {
public:
    DroneState_PlayAnim() = default;
    explicit DroneState_PlayAnim(AnimationRequest par) : aParam(std::move(par)) {}

    AnimationRequest aParam;  // none after a restore: what plays goes on

    DroneStatePtr EnterState(DroneController& drone) override;
    std::string ProcessSave() override { return ""; }
    void RestoreFromSave(const std::string&) override {}
};

class DroneState_Destroyed : public State<DroneController>, public ISaveState {
public:
    static constexpr float kDestructionTime = 0.667f;  // seconds

    CountDown countDownToDestruction;

    DroneStatePtr EnterState(DroneController& drone) override;
    DroneStatePtr ExecuteState(DroneController& drone) override;
    // Saved without a text; a drone restored in it is shot down again.
    std::string ProcessSave() override { return ""; }
    void RestoreFromSave(const std::string&) override {}
};

}  // namespace tavlin
