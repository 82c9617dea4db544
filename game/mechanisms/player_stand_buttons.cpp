/*
 * Keeps a floor button pressed while at least one object is listed on it, and runs its action in
 * frames in which the partner is pressed too. The trigger callbacks maintain characters and set
 * good and the sprite from it; Update only reads good, here and on the partner.
 */
#include "game/mechanisms/player_stand_buttons.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

void PlayerStandButtons::Awake() { characters.reserve(4); }

void PlayerStandButtons::Show(const std::shared_ptr<engine::Sprite>& look) {
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(look);
}

void PlayerStandButtons::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* who = other->gameObject();
    // Several colliders of one object enter separately but give a single entry.
    if (std::find(characters.begin(), characters.end(), engine::Ref<engine::GameObject>(who)) == characters.end())
        characters.emplace_back(who);
    good = true;
    Show(redButton);
}

void PlayerStandButtons::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other) return;
    auto it = std::find(characters.begin(), characters.end(), engine::Ref<engine::GameObject>(other->gameObject()));
    if (it == characters.end()) return;
    characters.erase(it);
    if (!characters.empty()) return;
    good = false;
    Show(greyButton);
}

void PlayerStandButtons::Update() {
    // Both buttons of a pair run their actions, every frame both stay pressed.
    PlayerStandButtons* partner = otherButton.get();
    if (!good || !partner || !partner->good) return;
    if (GameplayAction* a = action.get()) a->Action(gameObject());
}

}  // namespace tavlin
