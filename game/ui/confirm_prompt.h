#pragma once
// ConfirmPrompt: a yes/no question over a menu screen. Screens set its title and wire the two
// buttons' click handlers to their own answers. Its three texts are translated texts.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/button.h"
#include "game/text/tavlin_ui_text.h"

namespace tavlin {

class ConfirmPrompt : public engine::Behaviour {
public:
    engine::Ref<TavlinUIText> title;
    engine::Ref<TavlinUIText> yesText;
    engine::Ref<TavlinUIText> noText;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;

    void Show() { gameObject()->SetActive(true); }
    void Hide() { gameObject()->SetActive(false); }
    bool shown() const { return gameObject()->activeSelf(); }

    template <class V>
    void Fields(V& v) {
        v("title", title);
        v("yesText", yesText);
        v("noText", noText);
        v("yesButton", yesButton);
        v("noButton", noButton);
    }
};

}  // namespace tavlin
