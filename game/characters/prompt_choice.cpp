// The prompt choice of a key: rank the table's candidates and keep one prompt shown.
#include "game/characters/prompt_choice.h"

#include <algorithm>
#include <vector>

#include "engine/object/transform.h"
#include "engine/physics/collider_2d.h"
#include "game/character_states/check_should_interact.h"
#include "game/input/sprite_canvas_picker.h"
#include "game/core/readiness_gate.h"
#include "game/hud/sprite_canvas_enabler.h"
#include "game/hud/sprite_canvas_target.h"

namespace tavlin {

namespace {

// An object without an ICheckShouldInteract always agrees.
bool PromptChoiceAgrees(engine::GameObject* object, engine::GameObject* owner) {
    if (!object) return true;
    for (const auto& c : object->components())
        if (c && !c->IsDestroyed())
            if (auto* check = dynamic_cast<ICheckShouldInteract*>(c.get())) return check->ShouldInteract(owner);
    return true;
}

}  // namespace

void RecalculatePrompt(PromptTable& parameters, GameKeySprites keySprite, engine::GameObject* owner,
                       PromptsInUse& inUse) {
    auto& entries = parameters.entries;
    for (size_t i = entries.size(); i-- > 0;)
        if (!entries[i].collider) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));

    if (entries.empty() || ReadinessGate::notInitReady()) {
        // The prompt shown retires itself once it is no longer listed here.
        inUse[keySprite] = nullptr;
        return;
    }

    // Smaller kind first, then the object farthest ahead in the child's facing, then the nearest.
    const engine::Vector3 me = owner->transform()->position();
    const bool facingRight = owner->transform()->localScale().x > 0;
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
        if (PromptChoiceAgrees(r.entry->request.usedComponent.get(), owner)) {
            taken = r.entry;
            break;
        }

    auto it = inUse.find(keySprite);
    SpriteCanvasTarget* shown = it == inUse.end() ? nullptr : it->second.get();
    if (taken) {
        bool sameObject = shown && !shown->done && shown->parameters.toFollow &&
                          shown->parameters.toFollow.get() == taken->request.toFollow.get();
        if (!sameObject) {
            if (shown) shown->Reset();
            shown = nullptr;
            if (SpriteCanvasEnabler* pool = SpriteCanvasEnabler::instance()) {
                SpriteCanvasPicker* picker = SpriteCanvasPicker::spriteCanvasPicker();
                shown = pool->StartSprite(picker ? picker->GetSprite(keySprite) : nullptr, keySprite, owner,
                                          taken->request);
            }
        }
    } else {
        if (shown) shown->Reset();
        shown = nullptr;
    }
    inUse[keySprite] = shown;
}

void AddPromptCandidate(PromptTable& table, engine::Collider2D* collider, TriggerType type, engine::Vector3 offset,
                        float scale) {
    SpriteCanvasEnablerParameters request;
    request.scale = {scale, scale, scale};
    request.toFollow = collider->transform();
    request.type = type;
    request.offset = offset;
    request.usedComponent = collider->gameObject();
    table.Add(collider, request);
}

}  // namespace tavlin
