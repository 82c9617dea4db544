#pragma once
// What every harness that builds objects needs once: a quiet log, the game's build settings
// (tags and layers) and every component type registered, so that scene and prefab files reach
// the field readers of the real components.
#include <string>

#include "engine/core/log.h"
#include "engine/register_engine.h"
#include "engine/scene/build_settings.h"
#include "game/registration.h"

namespace fuzz {

inline void SetUpOnce() {
    static bool done = [] {
        engine::Log::SetConsoleEnabled(false);
        engine::BuildSettings::Load(std::string(TAVLIN_SOURCE_DIR) + "/data");
        engine::RegisterEngineComponents();
        tavlin::RegisterGameComponents();
        return true;
    }();
    (void)done;
}

}  // namespace fuzz
