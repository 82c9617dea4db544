#include "game/hud/extra_prompt_canvas.h"

#include "engine/core/log.h"

namespace tavlin {

void ExtraPromptCanvas::ShowText(std::string_view key) {
    engine::Log::Info("Showing text " + std::string(key));
    text = key;
    showing = true;
}

void ExtraPromptCanvas::HideText(std::string_view key) {
    engine::Log::Info("Hiding text " + std::string(key));
    showing = false;
}

void ExtraPromptCanvas::BlinkText(std::string_view key) { engine::Log::Info("Blinking text " + std::string(key)); }

void ExtraPromptCanvas::Awake() { instance_ = this; }

void ExtraPromptCanvas::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

}  // namespace tavlin
