#pragma once
// GA_Player_2Player_Button: a button worked by two; while a child uses it its zone shows no
// action prompt.
#include "engine/object/ref.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class CharacterControler;

class GA_Player_2Player_Button : public GameplayAction {
public:
    engine::Ref<CharacterControler> usingchar;  // the child using it, or none
};

}  // namespace tavlin
