#include "game/hud/sprite_canvas_target.h"

#include "engine/core/time.h"

#include "game/character_states/prompt_objects.h"
#include "game/character_states/disguise_states.h"
#include "game/characters/character_controler.h"
#include "game/characters/disguise_controller.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/scripting/button_messenger.h"

namespace tavlin {

namespace {

// A disguise's prompt shows while it is listed and the disguise walks; a button's prompt also
// needs the zone still stood in, with its visual button enabled.
bool DisguiseStillShows(const SpriteCanvasTarget& prompt, DisguiseController& d, engine::Transform* followed) {
    auto it = d.visualButtonsInUse.find(prompt.currentKey);
    if (it == d.visualButtonsInUse.end() || it->second.get() != &prompt) return false;
    if (!dynamic_cast<const Disguise_State_FreeMove*>(d.stateMachine.currentMachineState().get())) return false;
    if (prompt.parameters.type != TriggerType::Button || !followed) return true;
    const auto* button = followed->gameObject()->GetComponent<ButtonMessenger>();
    const auto* visual = followed->gameObject()->GetComponent<VisualButton>();
    bool standing = false;
    for (const auto& held : d.currentButton) standing = standing || (button && held.get() == button);
    return standing && visual && visual->enabled();
}

}  // namespace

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
    CharacterControler* child = owner ? owner->GetComponent<CharacterControler>() : nullptr;
    bool stillShown = false;
    if (!owner) {
        // Shown by a script, for no child: it stays until told otherwise or its time is up.
        stillShown = timeLeft_ < 0 || (timeLeft_ -= engine::Time::deltaTime()) > 0;
    } else if (child) {
        auto it = child->visualButtonsInUse.find(currentKey);
        stillShown = it != child->visualButtonsInUse.end() && it->second.get() == this;
        // A steal prompt shows only while its child may steal there.
        if (stillShown && currentKey == GameKeySprites::Steal && followed)
            if (auto* steal = followed->gameObject()->GetComponent<StealParameters>())
                stillShown = steal->CanPerformAction(child);
    } else if (DisguiseController* disguise = owner ? owner->GetComponent<DisguiseController>() : nullptr) {
        stillShown = DisguiseStillShows(*this, *disguise, followed);
    }
    if (!followed || !stillShown) {
        Reset();
        return;
    }
    Place();
}

}  // namespace tavlin
