#include "game/hud/sprite_canvas_target.h"

#include "engine/core/time.h"

#include "game/hud/prompt_owner.h"

namespace tavlin {

void SpriteCanvasTarget::Begin(SpritePtr s, GameKeySprites key, engine::GameObject* controler,
                               const SpriteCanvasEnablerParameters& request) {
    sprite = std::move(s);
    currentKey = key;
    owner = controler;
    parameters = request;
    done = false;
    timeLeft_ = -1;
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
    timeLeft_ = -1;
    gameObject()->SetActive(false);
}

void SpriteCanvasTarget::LateUpdate() {
    if (done) return;
    engine::Transform* followed = parameters.toFollow.get();
    bool stillShown = false;
    if (!owner) {
        // Shown by a script, for no child: it stays until told otherwise or its time is up.
        stillShown = timeLeft_ < 0 || (timeLeft_ -= engine::Time::deltaTime()) > 0;
    } else if (const IPromptOwner* asker = owner->GetComponent<IPromptOwner>()) {
        stillShown = asker->KeepsPrompt(*this);
    }
    if (!followed || !stillShown) {
        Reset();
        return;
    }
    Place();
}

}  // namespace tavlin
