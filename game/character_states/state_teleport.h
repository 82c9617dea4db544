#pragma once
// State_Teleport: the passage state of a camera passage. The passage's camera routine covers
// the screen; the children are moved without fades, then given the exit's follow camera.
#include "game/character_states/state_teleport_simplified.h"

namespace tavlin {

class Teleporter;

class State_Teleport : public State_Teleport_Simplified {
public:
    State_Teleport() = default;
    explicit State_Teleport(Teleporter* teleporter);

    ChildStatePtr EnterState(CharacterControler& owner) override;

private:
    void RepositionAfterEnter();
    void OnAfterTransitionExit();
};

}  // namespace tavlin
