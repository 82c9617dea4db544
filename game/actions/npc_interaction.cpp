/*
 * Turns trigger contacts and script calls into bubble playback through one request flag,
 * usingCloud. The trigger handlers and the enabler write that flag and leave the bubble alone;
 * Update compares it with textSet and calls Play or Stop when the two differ. After TurnOff a
 * child already inside does not raise the flag again: that takes a new enter event or TurnOn.
 */
#include "game/actions/npc_interaction.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "game/tavlin_game.h"
#include "game/hud/chat_bubbles_component.h"

namespace tavlin {

void Npc_interaction::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* g = other ? other->gameObject() : nullptr;
    if (!g || !g->CompareTag("Player")) return;
    if (std::find(inside.begin(), inside.end(), engine::Ref<engine::GameObject>(g)) == inside.end())
        inside.emplace_back(g);
    usingCloud = true;
}

void Npc_interaction::OnTriggerExit2D(engine::Collider2D* other) {
    engine::GameObject* g = other ? other->gameObject() : nullptr;
    if (g && g->CompareTag("Player"))
        inside.erase(std::remove(inside.begin(), inside.end(), engine::Ref<engine::GameObject>(g)), inside.end());
    if (inside.empty()) usingCloud = false;
}

void Npc_interaction::Update() {
    if (!TavlinGame::gameplayReady()) return;
    // textSet flips even when bubble or its data is null, so the lookup runs once per request and
    // not each frame.
    if (usingCloud && !textSet) {
        textSet = true;
        if (bubble)
            if (auto* data = bubble->gameObject()->GetComponentInChildren<ChatBubbleData>()) bubble->Play(data);
    } else if (!usingCloud && textSet) {
        textSet = false;
        if (bubble) bubble->Stop();
    }
}

void GA_Npc_Interaction_Enabler::PerformedAction() {
    if (!interaction) {
        engine::Log::Warning("GA_Npc_Interaction_Enabler " + gameObject()->name() + " has no bystander zone");
        return;
    }
    if (TurnOff)
        interaction->TurnOff();
    else
        interaction->TurnOn();
}

}  // namespace tavlin
