#pragma once
// ButtonMessenger: an action-button zone, as the children's prompts read it: which tag and which
// child it reacts to.
#include <string>

#include "engine/object/game_object.h"
#include "game/characters/character_type.h"

namespace tavlin {

class ButtonMessenger : public engine::Behaviour {
public:
    std::string ReactToTag = "Player";
    bool reactToBothPlayers = true;
    CharacterType charType = CharacterType::boy;  // the only child accepted when not both
};

}  // namespace tavlin
