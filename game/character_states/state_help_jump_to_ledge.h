#pragma once
// State_HelpJumpToLedge: the girl walks to her spot at a high ledge, stands ready to lift the
// boy (`isReady`) and lifts him when he jumps. Control goes to the boy once she is on her way;
// while she is played, the special-action key ends it.
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/character_states/ledges.h"

namespace tavlin {

class State_HelpJumpToLedge : public ChildState {
public:
    State_HelpJumpToLedge() = default;
    explicit State_HelpJumpToLedge(DownLedge* currentLedge) : currentLedge(currentLedge) {}

    CharacterControler* owner = nullptr;
    AnimRecord ladderJumpAnim, goAnim, walkAnim;  // the waiting pose, the lift and the walk
    bool isReady = false;                         // she stands ready
    engine::RoutineHandle currentRoutine;
    engine::Ref<DownLedge> currentLedge;
    bool shouldBoyAutoJump = false;               // a pair was dissolved: the boy jumps by himself

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    // The lift, as the boy jumps.
    void GoWithJump();
};

}  // namespace tavlin
