#pragma once
// State_Handle: a handle worked with the stick. Left and down push it, right and up pull it,
// each firing its direction action (once per push or pull, or every frame when the action
// asks); a reversal passes through one frame of idle. The leave key returns the child to the
// state it had before the action. Leaving runs the exit action and re-forms a pair that
// existed on entry.
#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class GA_Handle;
class GameplayAction;

class State_Handle : public ChildState {
public:
    static constexpr float kStick = 0.5f;  // a direction counts beyond this

    State_Handle() = default;
    explicit State_Handle(GA_Handle* ga);
    // The use this state serves: the child's state and flag before it.
    State_Handle(GA_Handle* ga, ChildStatePtr lastState, bool isControlled);

    engine::Ref<GA_Handle> ga;
    AnimationRequest aParams, handleParams;
    AnimRecord pushData, pullData, idleAnim;
    AnimRecord pushDataOwner, pullDataOwner, idleAnimOwner;
    bool pair = false;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    // Tries one direction; true when it is taken.
    bool TakeDirection(CharacterControler& owner, bool stickHeld, bool pullGroup, GameplayAction* action);
    ChildStatePtr lastState_;
    bool isControlled_ = false;
    bool useOwnReturn_ = false;
};

}  // namespace tavlin
