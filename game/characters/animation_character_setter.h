#pragma once
// CharacterAnimationSetter: a small companion of a child's animation component. Once the root
// is ready it collects the child's motor and animation component (of the setter's own kind);
// the state hook is for setters that follow the child's states.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/character_states/child_state.h"
#include "game/input/game_input_event.h"

namespace tavlin {

class CharacterControler;
class CharacterMotor;

class CharacterAnimationSetter : public engine::Behaviour {
public:
    GameInputEvent e;                         // kept for setters that read the input
    engine::Ref<CharacterControler> owner;    // authored: the child
    engine::Ref<CharacterMotor> movement;     // the owner's motor, once the root is ready
    ChildStatePtr currentState;               // the state last handed to changedState

    template <class V>
    void Fields(V& v) {
        v("owner", owner);
    }

    virtual void changedState(const ChildStatePtr& newState) = 0;
};

}  // namespace tavlin
