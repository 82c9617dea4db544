#pragma once
// State_Go_To_2PushPull: the walk to a grab point of an object the two push together; a child
// already there grabs at once. A walk whose object is switched off meanwhile ends in free
// movement (waiting when not controlled) instead of grabbing.
#include "engine/animation/tween.h"
#include "engine/object/ref.h"
#include "engine/physics/box_collider_2d.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class PullPush;

class State_Go_To_2PushPull : public ChildState {
public:
    static constexpr float kWalkSpeed = 7.5f;    // world units per second
    static constexpr float kGrabDistance = 0.5f; // nearer than this grabs without walking

    State_Go_To_2PushPull() = default;
    explicit State_Go_To_2PushPull(engine::BoxCollider2D* collider);

    engine::Ref<engine::BoxCollider2D> col;    // the side to walk to
    engine::Ref<PullPush> pullPushComponent;
    float destTime = 0;                        // engine time at which the walk counts as done
    int newLayer = 0;                          // the sorting order to hold at

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;

private:
    engine::TweenId walk_ = 0;
};

}  // namespace tavlin
