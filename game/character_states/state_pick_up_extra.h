#pragma once
// State_PickUpExtra: collecting an extra. The child faces the extra and plays the action's pick
// animation; at one second the extra disappears and is unlocked; the animation's end returns
// the child to free movement (at once when the animation is missing).
#include "engine/object/ref.h"
#include "game/character_states/alarm_timer.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class GA_Pick_Up_Extra;

class State_PickUpExtra : public ChildState {
public:
    State_PickUpExtra() = default;
    explicit State_PickUpExtra(GA_Pick_Up_Extra* ga);

    engine::Ref<GA_Pick_Up_Extra> ga;
    bool picked = false;
    CharacterControler* owner = nullptr;
    AlarmTimer beforePickUp{1};

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;

private:
    CallbackGuard guard_;
};

}  // namespace tavlin
