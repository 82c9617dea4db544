#pragma once
// What the pad minigames (the keypads, the little box, the robot radio) share: the child who
// stands at the pad and the states both children had before it opened, the touch test, the
// touch layer's minigame calls and sound events that may be left empty.
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class CharacterControler;

class PadUser {
public:
    // The boy when he is controlled, else the girl, goes to the pad (State_Using_Pad) and the
    // other child waits where it stands (State_Wait(false, false)); both states are kept.
    void Take();
    // The user becomes controlled, both children take up their kept states again after 0.2 s,
    // and the user's action-button zones are released. The pad then holds no child.
    void GiveBack();
    // Drops the child and the kept states without touching them.
    void Forget();

    engine::Ref<CharacterControler> myChar;
    ChildStatePtr myState;
    ChildStatePtr otherState;
};

// The touch paths are taken whenever no game pad is the active input (a keyboard counts).
bool PadUsingTouch();
// The touch layer's minigame buttons: `state` true when a game opens.
void PadMinigameChanged(bool state, bool turnOff);
// Posts a sound event on the object; an empty name posts nothing.
void PadPost(const std::string& eventName, engine::GameObject* on);

}  // namespace tavlin
