/*
 * Chooses pictures and glyphs in two steps: DeviceInUse reduces the input manager's state to one
 * device, and both getters switch on that result, so prompts and texts agree.
 */
#include "game/input/sprite_canvas_picker.h"

#include "engine/engine.h"
#include "game/core/readiness_gate.h"
#include "game/input/input_manager.h"

namespace tavlin {

void SpriteCanvasPicker::Awake() {
    // A function-local static runs its initialiser once, so several pickers waking up add a single
    // reset hook.
    static const bool resetHookAdded = [] {
        engine::Engine::AddResetHook("SpriteCanvasPicker", [] { instance_ = nullptr; });
        return true;
    }();
    (void)resetHookAdded;

    // A duplicate leaves before the assignment below, so instance_ keeps pointing at the first
    // picker.
    if (spriteCanvasPicker()) {
        engine::Destroy(this);
        return;
    }
    instance_ = this;
}

void SpriteCanvasPicker::OnEnable() { keyboardSet.OnEnable(); }

SpriteCanvasPicker::Device SpriteCanvasPicker::DeviceInUse() {
    InputManager* input = ReadinessGate::inputManager();
    if (!input) return Device::Xbox;
    // Tested before the pad type, so touch wins even when a PS pad is reported.
    if (input->isUsingMobile) return Device::Touch;
    return input->JoystickTypeNow() == JoystickType::PS ? Device::PS : Device::Xbox;
}

SpritePtr SpriteCanvasPicker::GetSprite(GameKeySprites kind) const {
    switch (DeviceInUse()) {
        case Device::Touch: return mobileSet.GetSprite(kind);
        case Device::PS: return ps4Set.GetSprite(kind);
        case Device::Xbox: break;
    }
    return xBoxSet.GetSprite(kind);
}

SpriteCanvasPicker::GlyphsPtr SpriteCanvasPicker::GetTextSpriteAsset() const {
    switch (DeviceInUse()) {
        case Device::Touch: return mobileTextSprites;
        case Device::PS: return ps4TextSprites;
        case Device::Xbox: break;
    }
    return xboxTextSprites;
}

}  // namespace tavlin
