#pragma once
// InputChooser: one row of the controls screen, on the row's button. Its button opens it for
// editing; the next allowed key pressed (never the press that opened it) is offered to the
// screen through onKeyboardInputChanged. Leaving the row closes it.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "game/input/game_key_types.h"

namespace tavlin {

class InputChooser : public engine::Behaviour {
public:
    GameKeyTypes keyType = GameKeyTypes::None;
    int chosenKeyCode = 0;  // None
    engine::Ref<engine::Text> display;
    engine::Ref<engine::Image> displayImage;
    bool editable = false;
    int frameEditableChanged = -1;
    engine::Navigation nullNav{engine::NavigationMode::None, {}, {}, {}, {}};

    // The keys a row takes, in the order they are tested.
    static const std::vector<int>& allowedKeyCodes();

    engine::UiEvent<InputChooser*, int> onKeyboardInputChanged;

    void OpenForEditing();
    void CloseForEditing();
    // Binds keyType to chosenKeyCode (the key leaves any other game key that had it).
    void RefreshBindings();
    // The keyboard picture of chosenKeyCode.
    void RefreshUI();
    // The first allowed key that went down now (or is held on the touch layer), or 0.
    static int PressedAllowedKey();
    // Open, or closed by a key this frame (that key must not also act on the screen).
    bool editingThisFrame() const;

    template <class V>
    void Fields(V& v) {
        v("keyType", keyType);
        v("display", display);
        v("displayImage", displayImage);
        v("nullNav", nullNav);
    }

    void Update() override;

private:
    int frameClosed_ = -1;
};

}  // namespace tavlin
