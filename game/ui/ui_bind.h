#pragma once
// UIBind: a row that shows one binding as text, a keyboard key or a pad axis or button.
#include <optional>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/text.h"
#include "game/input/key_binding.h"

namespace tavlin {

class UIBind : public engine::Behaviour {
public:
    std::optional<Binding> myBind;
    GameKeyTypes keyType = GameKeyTypes::None;
    int code = 0;
    engine::Ref<engine::Text> bindNameText;
    engine::Ref<engine::Text> keyText;

    // "Action" and "Space": the names of the game key and the key.
    void SetKeyboardBind(GameKeyTypes key, int keyCode);
    // "Axis {0} Positive|Negative" or "Button {0}"; nothing for no binding.
    void SetJoystickBind(const std::optional<Binding>& binding);

    template <class V>
    void Fields(V& v) {
        v("bindNameText", bindNameText);
        v("keyText", keyText);
    }
};

}  // namespace tavlin
