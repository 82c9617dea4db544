// The prompts of a child: while a contact lasts, the best object of its table shows the key's
// button sprite through a prompt from the pool.
#include <algorithm>
#include <cmath>

#include "engine/physics/collider_2d.h"
#include "game/character_states/check_should_interact.h"
#include "game/character_states/prompt_objects.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_tutorial_controller.h"
#include "game/characters/prompt_choice.h"
#include "game/input/sprite_canvas_picker.h"
#include "game/hud/sprite_canvas_enabler.h"
#include "game/hud/sprite_canvas_target.h"

namespace tavlin {

bool CharacterControler::KeepsPrompt(const SpriteCanvasTarget& prompt) const {
    auto it = visualButtonsInUse.find(prompt.currentKey);
    bool shown = it != visualButtonsInUse.end() && it->second.get() == &prompt;
    engine::Transform* followed = prompt.parameters.toFollow.get();
    if (shown && prompt.currentKey == GameKeySprites::Steal && followed)
        if (auto* steal = followed->gameObject()->GetComponent<StealParameters>()) shown = steal->CanPerformAction(this);
    return shown;
}

std::array<PromptGroup, 6> CharacterControler::PromptGroups() {
    return {{{&parametersUp, GameKeySprites::TransportUp},
             {&parametersDown, GameKeySprites::TransportDown},
             {&parametersLeft, GameKeySprites::TransportLeft},
             {&parametersRight, GameKeySprites::TransportRight},
             {&parametersSpecial, GameKeySprites::Action},
             {&parametersSteal, GameKeySprites::Steal}}};
}

GameKeySprites CharacterControler::KeyOf(const PromptGroup& group, const PromptEntry& entry) const {
    if (group.table == &parametersSpecial && entry.request.type == TriggerType::PushPull) return GameKeySprites::Hold;
    return group.key;
}

void CharacterControler::OnTriggerStay2D(engine::Collider2D* other) {
    // Only the controlled child and a child in a pair show prompts.
    if (!myState.isControlled && !myState.inPair()) return;
    for (const PromptGroup& g : PromptGroups()) {
        const PromptEntry* entry = g.table->Find(other);
        if (!entry) continue;
        GameKeySprites key = KeyOf(g, *entry);
        RecalculateTrigger(*g.table, key);
        if (key == GameKeySprites::Action && characterTutorialController)
            characterTutorialController->RecalculateTrigger(GameKeySprites::Action, other->gameObject());
        return;
    }
}

void CharacterControler::RecalculateTrigger(PromptTable& parameters, GameKeySprites keySprite) {
    RecalculatePrompt(parameters, keySprite, gameObject(), visualButtonsInUse);
}

}  // namespace tavlin
