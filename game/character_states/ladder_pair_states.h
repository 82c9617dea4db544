#pragma once
// The follower's states when a pair climbs: walking to its end of the ladder and waiting until
// the leader has climbed far enough, keeping its distance behind the leader on the ladder (and
// climbing off by itself when ordered), and a named climb to a trigger's height that no
// transition enters.
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/character_states/ladder.h"

namespace tavlin {

class State_FollowToTheLadder : public ChildState {
public:
    static constexpr float kStartGap = 3;    // the leader's climb before the follower gets on
    static constexpr float kWalkSpeed = 4;   // units per second to the entry point

    State_FollowToTheLadder() = default;
    State_FollowToTheLadder(CharacterControler* owner, Ladder* ladder, LadderTrigger* trigger)
        : owner(owner), ladder(ladder), ladderTrigger(trigger) {}

    CharacterControler* owner = nullptr;
    CharacterControler* other = nullptr;  // the leader
    float goPos = 0;                      // the height of the follower's end
    engine::Vector3 entry;                // that end's entry point
    engine::Ref<Ladder> ladder;
    engine::Ref<LadderTrigger> ladderTrigger;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;

private:
    AnimationRequest stand_, walk_;
};

class State_Ladder_Follow : public ChildState {
public:
    static constexpr float kFollowFactor = 4.8f;
    static constexpr float kClimbOffFactor = 4;

    State_Ladder_Follow() = default;
    State_Ladder_Follow(CharacterControler* owner, Ladder* l);

    engine::Ref<engine::Transform> parent;  // the follower's parent when made
    CharacterControler* other = nullptr;
    CharacterControler* owner = nullptr;
    engine::Ref<Ladder> ladder;
    float playerDistance = 4;               // the kept vertical distance
    float sleep = 0.2f;                     // the tolerance around it
    bool lowStart = false;                  // got on at the lower end
    bool forceMovement = false;             // climbing off by itself
    int forceMovementDirection = 1;
    bool lastMoveUp = false;

    void Command_ForceExit(int direction) {
        forceMovement = true;
        forceMovementDirection = direction;
    }

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    ChildStatePtr Follow(CharacterControler& o);
    ChildStatePtr ClimbOff(CharacterControler& o);
    void PlayMove(CharacterControler& o, float oldY, float newY);
    AnimationRequest up_, down_, still_, stillOnce_;
};

class State_Ladder_Follow_To_MoveAfter : public ChildState {
public:
    State_Ladder_Follow_To_MoveAfter() = default;
    explicit State_Ladder_Follow_To_MoveAfter(LadderTrigger* currentLadderTrigger) : trigger(currentLadderTrigger) {}

    engine::Ref<LadderTrigger> trigger;
    engine::Ref<Ladder> ladder;
    bool below = false;  // the child started below the trigger

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;
};

}  // namespace tavlin
