#include "engine/object/game_object.h"
#include "game/characters/character_controler.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

engine::Vector3 WindowItem::GetWalkPosition() const { return transform()->position() + walkOffset; }

void WindowItem::StartShowing(CharacterControler* owner) {
    if (sceneToShow) sceneToShow->Action(owner ? owner->gameObject() : nullptr);
}

}  // namespace tavlin
