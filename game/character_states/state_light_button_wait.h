#pragma once
// State_LightButtonWait: the child keeps its light bubble alive with the light key until the
// level's actions move it on; it counts as controlled throughout.
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class State_LightButtonWait : public ChildState {
public:
    ChildStatePtr ExecuteState(CharacterControler& owner) override;

private:
    AnimationRequest idle_, light_;
};

}  // namespace tavlin
