#pragma once
// State_GoToPoint: a scripted walk to a point (only its x counts), then the next state, a wait,
// or nothing. Overshooting the point in one step counts as arriving. The topple test reads
// `nextState`. The save record leaves out the next state; a restored walk that had one fires
// `onEnd` once on arrival and then stays, as a walk without next state and without `auto`.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/core/save_state.h"

namespace tavlin {

class GameplayAction;

class State_GoToPoint : public ChildState, public ISaveState {
public:
    static inline const std::vector<std::string> kDefaultIdleTags{"Idle", "Main", "Alone"};
    static inline const std::vector<std::string> kDefaultWalkTags{"Walk", "Alone", "Fast"};

    State_GoToPoint() = default;
    State_GoToPoint(float movingSpeed, engine::Vector3 position);
    State_GoToPoint(float movingSpeed, engine::Vector3 position, ChildStatePtr nextState);
    State_GoToPoint(float movingSpeed, engine::Vector3 position, ChildStatePtr nextState,
                    std::vector<std::string> tagsIdle, std::vector<std::string> tagsWalk);
    State_GoToPoint(float movingSpeed, engine::Vector3 position, ChildStatePtr nextState,
                    std::vector<std::string> tagsIdle, std::vector<std::string> tagsWalk, bool setRight, bool right);
    State_GoToPoint(float movingSpeed, engine::Vector3 position, ChildStatePtr nextState,
                    std::vector<std::string> tagsIdle, std::vector<std::string> tagsWalk, GameplayAction* onEnd,
                    bool autoSetWaitAfterEnd);

    float minimumDistance = 0.3f;       // arrival distance in x, world units
    float movingSpeed = 0;              // the walk's maximum speed; 0 or less keeps the motor's
    engine::Vector3 position;           // the target (x only)
    bool turnright = false;             // facing on arrival: right when set
    engine::Ref<GameplayAction> onEnd;  // fired on arrival with the child's object
    bool setNextState = false;          // a next state was given
    ChildStatePtr nextState;            // returned on arrival
    std::vector<std::string> tagsIdle = kDefaultIdleTags;
    std::vector<std::string> tagsWalk = kDefaultWalkTags;
    bool changeRight = false;           // `turnright` was given by the creator
    bool auto_ = true;                  // without a next state, a new State_Wait on arrival
    bool prevChangeBodyType = false;    // the ground follower's neverChangeBodyType before the walk
    AnimationRequest walkParams, idleParams;
    float prevSign = 0;                 // sign of (target x - child x) in the last step
    bool forceNoGravity = false;        // keep the body type fixed during the walk
    int framesPassed = 0;               // speed re-applications so far (at most 3)
    // Restored from a record whose walk had a next state: that state is gone, so arrival fires
    // `onEnd` once and the child then stays.
    bool restoredWithoutNext = false;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    // Keys: minimumDistance, movingSpeed, position, turnright, onEnd, setNextState, tagsIdle,
    // tagsWalk, changeRight, auto, prevChangeBodyType.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    void Play(CharacterControler& owner, const AnimationRequest& request);
    bool arrivedOnce_ = false;
};

}  // namespace tavlin
