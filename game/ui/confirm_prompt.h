#pragma once
// ConfirmPrompt: a yes/no question over a menu screen. Screens set its title and wire the two
// buttons' click handlers to their own answers.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace tavlin {

class ConfirmPrompt : public engine::Behaviour {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> yesText;
    engine::Ref<engine::Text> noText;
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
