/*
 * Answers for interactive objects where a child walks to and what their scene action runs on, and
 * reports a child's contact with a button that has just been enabled.
 */
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "game/characters/character_controler.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

engine::Vector3 WindowItem::GetWalkPosition() const {
    const engine::Vector3 at = transform()->position();
    return {at.x + walkPosition.x, at.y + walkPosition.y, 0};
}

void VisualButton::OnEnable() {
    auto* own = GetComponent<engine::Collider2D>();
    if (!own) return;
    // A child already standing inside when the button is enabled is told here; a missing child or
    // collider is skipped.
    for (CharacterControler* child : {CharacterControler::boy.get(), CharacterControler::girl.get()}) {
        auto* theirs = child ? child->GetComponent<engine::Collider2D>() : nullptr;
        if (theirs && own->IsTouching(theirs)) child->iAmTriggered(own);
    }
}

void WindowItem::StartShowing(CharacterControler* owner) {
    if (sceneToShow) sceneToShow->Action(owner ? owner->gameObject() : nullptr);
}

}  // namespace tavlin
