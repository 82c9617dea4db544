#pragma once
// State_OpenCloseBox: toggles a chest and stands for the chest's open time; a chest that may
// not change sends the child straight back to free movement.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class Chest;

class State_OpenCloseBox : public ChildState {
public:
    State_OpenCloseBox() = default;
    explicit State_OpenCloseBox(Chest* chest);

    float time = 0.5f;
    float currentTime = 0;
    engine::Ref<Chest> myChest;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;
};

}  // namespace tavlin
