#include "game/input/input_object.h"

#include <vector>

#include "engine/ui/canvas.h"
#include "game/core/readiness_gate.h"
#include "game/input/input_manager.h"

namespace tavlin {

void InputObject::Awake() {
    std::vector<engine::Text*> texts;
    GetComponentsInChildren(texts, true);
    for (engine::Text* text : texts) {
        const engine::Canvas* canvas = text->canvas();
        bool inWorld = canvas && canvas->renderMode == engine::RenderMode::WorldSpace;
        if (inWorld && !worldText_) worldText_ = text;
        if (!inWorld && !interfaceText_) interfaceText_ = text;
    }
}

void InputObject::OnEnable() {
    engine::Text* text = worldText_ ? worldText_.get() : interfaceText_.get();
    if (!text) return;
    InputManager* input = ReadinessGate::inputManager();
    // Without an input manager the keyboard path counts as in use, as it does at start.
    bool padInUse = input && !input->isUsingMobile;
    text->gameObject()->SetActive(padInUse);
}

}  // namespace tavlin
