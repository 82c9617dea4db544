#pragma once
// State_HelpJumpToLadder: the girl walks to her spot below a ladder out of reach, stands ready
// to lift the boy (the spot's `liftReady`) and lifts him when he jumps. Control goes to the
// boy once she is on her way; while she is played and ready, the special-action key ends it.
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/character_states/prompt_objects.h"

namespace tavlin {

class State_HelpJumpToLadder : public ChildState {
public:
    State_HelpJumpToLadder() = default;
    explicit State_HelpJumpToLadder(LadderJump* ladderJump) : ladderJump(ladderJump) {}

    engine::Ref<LadderJump> ladderJump;
    AnimRecord ladderJumpAnim, goAnim, walkAnim;  // the waiting pose, the lift and the walk
    engine::RoutineHandle currentRoutine;
    CharacterControler* owner = nullptr;
    bool shouldBoyAutoJump = false;               // a pair was dissolved: the boy jumps by himself

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    // The lift, as the boy jumps.
    void GoWithJump();
};

}  // namespace tavlin
