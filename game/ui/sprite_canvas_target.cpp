#include "game/ui/sprite_canvas_target.h"

#include "game/character_states/prompt_objects.h"
#include "game/characters/character_controler.h"

namespace tavlin {

void SpriteCanvasTarget::Begin(SpritePtr s, GameKeySprites key, engine::GameObject* controler,
                               const SpriteCanvasEnablerParameters& request) {
    sprite = std::move(s);
    currentKey = key;
    owner = controler;
    parameters = request;
    done = false;
    gameObject()->SetActive(true);
    // Placed at once; whether it is still shown is checked from the next late step on, after
    // its owner has listed it.
    Place();
}

void SpriteCanvasTarget::Place() {
    if (engine::Transform* followed = parameters.toFollow.get())
        transform()->SetPosition(followed->position() + parameters.offset);
    transform()->SetLocalScale(parameters.scale);
}

void SpriteCanvasTarget::Reset() {
    done = true;
    parameters = {};
    owner = nullptr;
    gameObject()->SetActive(false);
}

void SpriteCanvasTarget::LateUpdate() {
    if (done) return;
    engine::Transform* followed = parameters.toFollow.get();
    CharacterControler* child = owner ? owner->GetComponent<CharacterControler>() : nullptr;
    bool stillShown = false;
    if (child) {
        auto it = child->visualButtonsInUse.find(currentKey);
        stillShown = it != child->visualButtonsInUse.end() && it->second.get() == this;
        // A steal prompt shows only while its child may steal there.
        if (stillShown && currentKey == GameKeySprites::Steal && followed)
            if (auto* steal = followed->gameObject()->GetComponent<StealParameters>())
                stillShown = steal->CanPerformAction(child);
    }
    if (!followed || !stillShown) {
        Reset();
        return;
    }
    Place();
}

}  // namespace tavlin
