/*
 * Enters the broadcaster class in the component registry under its name, apart from the other
 * character components.
 */
#include "game/characters/register_character_events.h"

#include "engine/scene/component_registry.h"
#include "game/characters/character_events_broadcaster.h"

namespace tavlin {

void RegisterCharacterEventsComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CharacterEventsBroadcaster>("CharacterEventsBroadcaster");
}

}  // namespace tavlin
