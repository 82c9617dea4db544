/*
 * Writes a keyboard or joystick binding into a row's two text elements and remembers it. The
 * values are stored even when a text element is not assigned.
 */
#include "game/ui/ui_bind.h"

#include <string>

#include "engine/input/key_code.h"

namespace tavlin {

void UIBind::SetKeyboardBind(GameKeyTypes key, int keyCode) {
    keyType = key;
    code = keyCode;
    if (bindNameText) bindNameText->SetText(std::string(GameKeyTypesName(key)));
    if (keyText) keyText->SetText(std::string(engine::KeyCodeName(keyCode)));
}

void UIBind::SetJoystickBind(const std::optional<Binding>& binding) {
    // No binding leaves the row as it was, old text included.
    if (!binding) return;
    myBind = binding;
    keyType = binding->bindAction;
    if (bindNameText) bindNameText->SetText(std::string(GameKeyTypesName(binding->bindAction)));
    if (!keyText) return;
    // Axis 3 in the positive direction reads "Axis 3 Positive"; for a button, the axis fields are
    // ignored.
    if (binding->isBindAxis)
        keyText->SetText("Axis " + std::to_string(binding->axisNumber) + " " +
                         (binding->positiveAxis ? "Positive" : "Negative"));
    else
        keyText->SetText("Button " + std::to_string(binding->buttonNumber));
}

}  // namespace tavlin
