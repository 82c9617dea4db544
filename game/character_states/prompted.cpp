/*
 * Reads the prompt map of a child and builds passage states, leaving the prompt and the child
 * unchanged.
 */
#include "game/character_states/prompted.h"

#include <memory>

#include "game/character_states/state_teleport.h"
#include "game/character_states/state_teleport_simplified.h"
#include "game/mechanisms/teleporter.h"
#include "game/mechanisms/teleporter_simplified.h"
#include "game/hud/sprite_canvas_target.h"

namespace tavlin {

engine::GameObject* Prompted(CharacterControler& owner, GameKeySprites key, TriggerType type) {
    auto it = owner.visualButtonsInUse.find(key);
    if (it == owner.visualButtonsInUse.end()) return nullptr;
    SpriteCanvasTarget* shown = it->second.get();
    // A finished prompt counts as none even while its entry is still in the map.
    if (!shown || shown->done || shown->parameters.type != type) return nullptr;
    return shown->parameters.usedComponent.get();
}

ChildStatePtr PassageState(Teleporter_Simplified* t) {
    if (!t) return nullptr;
    // This test comes first because the plain state would accept a full teleporter too.
    if (auto* full = dynamic_cast<Teleporter*>(t)) return std::make_shared<State_Teleport>(full);
    return std::make_shared<State_Teleport_Simplified>(t);
}

}  // namespace tavlin
