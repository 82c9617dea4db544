#pragma once
// The prompt a child shows for a key, read by the states that act on it: the object behind it
// when it is of the wanted kind, and the passage state for a passage prompt.
#include "engine/object/game_object.h"
#include "game/character_states/child_state.h"
#include "game/characters/character_controler.h"
#include "game/hud/sprite_canvas_enabler_parameters.h"
#include "game/input/game_key_sprites.h"

namespace tavlin {

class Teleporter_Simplified;

// The object of the prompt shown for a key when it is of the given kind; none otherwise.
engine::GameObject* Prompted(CharacterControler& owner, GameKeySprites key, TriggerType type);

template <class T>
T* PromptedComponent(CharacterControler& owner, GameKeySprites key, TriggerType type) {
    engine::GameObject* o = Prompted(owner, key, type);
    return o ? o->GetComponent<T>() : nullptr;
}

// The passage state for a passage: the camera kind for a full teleporter, else the plain one.
ChildStatePtr PassageState(Teleporter_Simplified* t);

}  // namespace tavlin
