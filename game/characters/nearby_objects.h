#pragma once
// NearbyObjects: the interactive objects a child is at, filled by its trigger contacts.
#include <vector>

#include "engine/object/ref.h"
#include "game/minigames/light_generator.h"

namespace tavlin {

struct NearbyObjects {
    // The light generators in whose light the child stands.
    std::vector<engine::Ref<LightGenerator>> currentLightGenerators;
};

}  // namespace tavlin
