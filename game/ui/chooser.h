#pragma once
// Chooser: a left/right picker over a list of values, each shown as a translation key. Setting
// a value from code raises the same change event as a click.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/ui_event.h"
#include "game/text/tavlin_ui_text.h"

namespace tavlin {

class Chooser : public engine::Behaviour {
public:
    std::vector<std::string> values;
    engine::UiEvent<int> OnValueChanged;
    engine::Ref<TavlinUIText> text;
    int currentValue = 0;

    template <class V> void Fields(V& v) {
        v("values", values);
        v("text", text);
        v("currentValue", currentValue);
    }

    // An index outside the list is clamped into it (logged); an empty chooser takes nothing.
    void SetValue(int index);
    // The index of the text, which is appended first when the list lacks it.
    void SetValue(std::string_view value);
    void OnLeftButtonClicked();
    void OnRightButtonClicked();
};

}  // namespace tavlin
