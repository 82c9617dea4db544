#pragma once
// State_PushPullLadder: a child holds a pushable ladder by one handle and moves it along the
// ground while the action key is held. A blocker on one side, no ground ahead, a moving lift
// under the ladder or the partner climbing it hold it in place. Not saved.
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class PullPush;
class VerticalMovement;

class State_PushPullLadder : public ChildState {
public:
    static constexpr float kSpeedMultiplier = 0.5f;

    State_PushPullLadder() = default;
    // The height is not used.
    State_PushPullLadder(engine::Collider2D* collider, float y);

    engine::Ref<PullPush> pullPushComponent;
    float offsetx = 0;                               // pushed x - child x after the snap
    engine::Ref<engine::Collider2D> col;             // the side grabbed
    engine::Ref<engine::Transform> pushedTransform;  // the ladder that moves
    engine::Ref<VerticalMovement> pushedMovement;
    float directions = 1;                            // +1 facing right after grabbing

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    bool PartnerClimbsIt(const CharacterControler& o) const;
    AnimationRequest push_, pull_, idle_;
};

}  // namespace tavlin
