// The prompts of a child: while a contact lasts, the best object of its table shows the key's
// button sprite through a prompt from the pool.
#include <algorithm>
#include <cmath>

#include "engine/physics/collider_2d.h"
#include "game/character_states/check_should_interact.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_tutorial_controller.h"
#include "game/tavlin_game.h"
#include "game/input/sprite_canvas_picker.h"
#include "game/ui/sprite_canvas_enabler.h"
#include "game/ui/sprite_canvas_target.h"

namespace tavlin {

namespace {

// An object without an ICheckShouldInteract always agrees.
bool AgreesToInteract(engine::GameObject* object, engine::GameObject* owner) {
    if (!object) return true;
    for (const auto& c : object->components())
        if (c && !c->IsDestroyed())
            if (auto* check = dynamic_cast<ICheckShouldInteract*>(c.get())) return check->ShouldInteract(owner);
    return true;
}

}  // namespace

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
    auto& entries = parameters.entries;
    for (size_t i = entries.size(); i-- > 0;)
        if (!entries[i].collider) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));

    if (entries.empty() || TavlinGame::notInitReady()) {
        // The prompt shown retires itself once it is no longer listed here.
        visualButtonsInUse[keySprite] = nullptr;
        return;
    }

    // Smaller kind first, then the object farthest ahead in the child's facing, then the nearest.
    const engine::Vector3 me = transform()->position();
    const bool facingRight = transform()->localScale().x > 0;
    struct Ranked {
        const PromptEntry* entry;
        float ahead;
        float distance;
        size_t order;  // place in the table: equal ranks keep it
    };
    // Kept from call to call: a child standing in a zone ranks its prompts every physics step.
    static std::vector<Ranked> ranked;
    ranked.clear();
    for (const PromptEntry& e : entries) {
        engine::GameObject* object = e.request.usedComponent.get();
        engine::Vector3 at = object ? object->transform()->position() : e.collider->transform()->position();
        float ahead = facingRight ? me.x - at.x : at.x - me.x;
        ranked.push_back({&e, ahead, (at - me).magnitude(), ranked.size()});
    }
    // A plain sort with the table order as the last key: a stable sort would take a buffer.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.entry->request.type != b.entry->request.type) return a.entry->request.type < b.entry->request.type;
        if (a.ahead != b.ahead) return a.ahead < b.ahead;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.order < b.order;
    });
    const PromptEntry* taken = nullptr;
    for (const Ranked& r : ranked)
        if (AgreesToInteract(r.entry->request.usedComponent.get(), gameObject())) {
            taken = r.entry;
            break;
        }

    auto it = visualButtonsInUse.find(keySprite);
    SpriteCanvasTarget* shown = it == visualButtonsInUse.end() ? nullptr : it->second.get();
    if (taken) {
        bool sameObject = shown && !shown->done && shown->parameters.toFollow &&
                          shown->parameters.toFollow.get() == taken->request.toFollow.get();
        if (!sameObject) {
            if (shown) shown->Reset();
            shown = nullptr;
            if (SpriteCanvasEnabler* pool = SpriteCanvasEnabler::instance()) {
                SpriteCanvasPicker* picker = SpriteCanvasPicker::spriteCanvasPicker();
                shown = pool->StartSprite(picker ? picker->GetSprite(keySprite) : nullptr, keySprite, gameObject(),
                                          taken->request);
            }
        }
    } else {
        if (shown) shown->Reset();
        shown = nullptr;
    }
    visualButtonsInUse[keySprite] = shown;
}

}  // namespace tavlin
