#pragma once
// State_Handle_Once: a single pull or push of a handle. The child and the handle play the
// move; the handle's loop event (and its finish, unless `stay` is set) returns the child to the
// state it had before, with its controlled flag, once per use, and lets the action's chain go on.
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class Animations;
class AnimationsContainer;
class GA_Handle;

class State_Handle_Once : public ChildState {
public:
    State_Handle_Once() = default;
    State_Handle_Once(std::vector<std::string> idleHandleTags, std::vector<std::string> pushHandleTags,
                      std::vector<std::string> pullHandleTags, bool pull, Animations* handle,
                      AnimationsContainer* handleContainer, bool stay, CharacterControler* owner, ChildStatePtr lastState,
                      GA_Handle* action);

    engine::Ref<Animations> handle;
    std::vector<std::string> idleHandleTags, pullHandleTags, pushHandleTags;
    bool pull = true;
    engine::Ref<AnimationsContainer> handleContainer;
    bool stay = true;
    engine::Ref<CharacterControler> owner;
    ChildStatePtr lastState;
    engine::Ref<GA_Handle> gA_Handle;
    bool pair = false;
    bool isControlled = false;  // the child's flag before the use, put back at the end

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    void SwitchToControlOnAnimEnd();

private:
    CallbackGuard guard_;
    bool returned_ = false;
};

}  // namespace tavlin
