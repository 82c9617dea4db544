#pragma once
// The enemy states that walk: AI_State_GoToPoint walks to a path point (along x, or freely for
// a point off the path or a flying motor) and then starts the point's order or ends in success;
// a blocked way ends in failure. AI_State_GoToPoint_Drone is its twin for flyers.
// AI_State_GoBackToPoint walks back to where a chase began, refusing every switch until it
// arrives; AI_State_Move_Search sneaks to a point with the search animation.
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "game/characters/animation_params.h"
#include "game/enemies/ai_path_point.h"
#include "game/core/state_machine.h"
#include "game/core/save_state.h"

namespace tavlin {

class AI_Path_Point;
class EnemyController;

class AI_State_GoToPoint : public State<EnemyController>, public ISaveState {
public:
    AI_State_GoToPoint() = default;
    AI_State_GoToPoint(AI_Path_Point* point, float movingSpeed, bool customTag, std::string tag, bool slowdown,
                       float slowdownspeed, float dist, bool dontinterupt);

    engine::Ref<AI_Path_Point> p;
    float transitionPoint = 0;        // the point's world x
    bool moveFree = false;            // reached freely, not along the ground
    float movingSpeed = -1;           // top speed of the walk; 0 or less keeps the motor's
    bool customTag = false;           // walk with the animation tagged `tag`
    std::string tag;
    bool shouldDeccelerate = false;   // slow down near the point
    float decc = 0;                   // slow-down rate, per second
    float startMaxSpeed = 0;          // the motor's maxSpeed on entry
    float slowdownDist = 0;
    bool dontInteruptOtherAnims = false;  // hand the walk animation over again every step
    float prevSign = 0;
    bool firstTime = true;

    // The walk requests of the state it replaces, used again while the layer lets them go.
    void KeepStorage(AI_State_GoToPoint& old) {
        walk_ = std::move(old.walk_);
        walkAgain_ = std::move(old.walkAgain_);
    }

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;
    StatePtr<EnemyController> ExitState(EnemyController& owner) override;

    // Keys: p, dontInteruptOtherAnims, transitionPoint, movingSpeed, customTag, tag,
    // shouldDeccelerate, decc, slowdownDist, moveFree.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    StatePtr<EnemyController> SnappedWalk(EnemyController& owner);
    StatePtr<EnemyController> FreeArrival(EnemyController& owner);
    StatePtr<EnemyController> Arrive(EnemyController& owner);
    AnimationRequest walk_;       // the walk, forced, on entry
    AnimationRequest walkAgain_;  // the walk, not forced, for every step
    bool entered_ = false;
};

class AI_State_GoToPoint_Drone : public State<EnemyController>, public ISaveState {
public:
    AI_State_GoToPoint_Drone() = default;
    AI_State_GoToPoint_Drone(AI_Path_Point* point, float movingSpeed, bool customTag, std::vector<std::string> tag,
                             bool slowdown, float slowdownspeed, float dist);

    engine::Ref<AI_Path_Point> p;
    float transitionPoint = 0;
    bool moveFree = false;
    float movingSpeed = -1;
    bool customTag = false;
    std::vector<std::string> tag;     // the walk's tag set
    bool shouldDeccelerate = false;
    float decc = 0;
    float startMaxSpeed = 0;
    float slowdownDist = 0;
    float prevDist = 0;

    void KeepStorage(AI_State_GoToPoint_Drone& old) { walk_ = std::move(old.walk_); }

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;
    StatePtr<EnemyController> ExitState(EnemyController& owner) override;

    // Keys: p, transitionPoint, movingSpeed, customTag, tag, shouldDeccelerate, decc, slowdownDist.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    StatePtr<EnemyController> Arrive(EnemyController& owner, bool freeArrival);
    AnimationRequest walk_;
    bool entered_ = false;
};

class AI_State_GoBackToPoint : public State<EnemyController>, public ISaveState {
public:
    AI_State_GoBackToPoint() = default;
    AI_State_GoBackToPoint(float startingPoint, StatePtr<EnemyController> nextState)
        : startingpoint(startingPoint), nextState(std::move(nextState)) {}

    float startingpoint = 0;  // world x to return to
    StatePtr<EnemyController> nextState;  // handed on to on arrival; not saved
    float prevSign = 0;

    void KeepStorage(AI_State_GoBackToPoint& old) { walk_ = std::move(old.walk_); }

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;

    // Keys: lastWaypoint (always 0), startingpoint.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    AnimationRequest walk_;
};

class AI_State_Move_Search : public State<EnemyController>, public ISaveState {
public:
    AI_State_Move_Search() = default;
    explicit AI_State_Move_Search(AI_Path_Point* point) : point(point) {}

    engine::Ref<AI_Path_Point> point;

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;
    StatePtr<EnemyController> ExitState(EnemyController& owner) override;

    // Keys: point.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    AnimationRequest search_;
};

}  // namespace tavlin
