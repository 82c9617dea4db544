#pragma once
// State_Wait_For_Partner_Ladder: the leader of a pair, off the ladder, waits for the follower
// to climb off as well and walks on slowly while it gets off; then free movement.
#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/character_states/ladder.h"

namespace tavlin {

class State_Wait_For_Partner_Ladder : public ChildState {
public:
    State_Wait_For_Partner_Ladder() = default;
    State_Wait_For_Partner_Ladder(CharacterControler* owner, Ladder* ladder, bool wasJumpingUp)
        : ladder(ladder), owner(owner), wasJumpingUp(wasJumpingUp) {}

    CharacterControler* other = nullptr;  // the follower
    engine::Ref<Ladder> ladder;
    CharacterControler* owner = nullptr;  // the leader
    bool wasJumpingUp = false;            // the leader got off at the top

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;

private:
    AnimationRequest walk_;
};

}  // namespace tavlin
