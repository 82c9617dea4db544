#pragma once
// A senses event: what an enemy noticed (or lost) and whom. The senses raise them, and stones,
// blinding spots and scripted actions inject them through the same channel.
#include <functional>

#include "engine/object/game_object.h"

namespace tavlin {

struct InteractionEventArguments {
    enum class EventType : int {
        PlayerSpotted = 0,  // a child came into view
        PlayerHeard = 1,    // a child became audible
        LostVision = 2,     // a seen child is no longer seen
        LostSound = 3,      // a heard child is no longer heard
        Glinted = 4,        // a mirror glint reached a blinding spot
        GlintedEnd = 5,     // the glint left it
        ItemHeard = 6,      // raised by nothing; the soldier still answers it
        StoneHit = 7,       // a flying stone touched the enemy
    };

    EventType type = EventType::PlayerSpotted;
    engine::GameObject* target = nullptr;  // the child, or the spot's or stone's own object
};

// (sender, event); delivered inside the raising call.
using SensesAction = std::function<void(engine::Object* sender, const InteractionEventArguments& args)>;

}  // namespace tavlin
