#include "game/hud/tutorial_text.h"

#include "engine/core/log.h"

namespace tavlin {

void TutorialText::TurnOn(float fadeInTime, const std::string& caption) {
    engine::Log::Info("Tutorial text on: " + caption + " (fade " + std::to_string(fadeInTime) + " s)");
    text = caption;
    on = true;
}

void TutorialText::TurnOff(float fadeOutTime, const std::string& caption) {
    engine::Log::Info("Tutorial text off: " + caption + " (fade " + std::to_string(fadeOutTime) + " s)");
    on = false;
}

}  // namespace tavlin
