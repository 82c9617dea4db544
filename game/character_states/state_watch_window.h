#pragma once
// State_WatchWindow: the boy looks through a window from the lift he rides; the window's scene
// plays, and the action that ends the look walks him back onto the lift.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/character_states/state_on_platform.h"

namespace tavlin {

class WindowItem;

class State_WatchWindow : public ChildState {
public:
    State_WatchWindow() = default;
    State_WatchWindow(std::shared_ptr<State_OnPlatform> onPlatform, WindowItem* window);

    std::shared_ptr<State_OnPlatform> onPlatform;  // the riding state to return to
    engine::Ref<WindowItem> window;
    CharacterControler* owner = nullptr;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    // Back onto the lift, gravity off while walking.
    void GoBackFromWindow();
};

}  // namespace tavlin
