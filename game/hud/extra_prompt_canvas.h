#pragma once
// ExtraPromptCanvas: the in-game prompt text; absent from stages that show none. The lifts show
// their stop text on it; the game-over sequence hides whatever it says.
#include <string>
#include <string_view>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class ExtraPromptCanvas : public engine::Behaviour {
public:
    static ExtraPromptCanvas* instance() { return instance_.get(); }

    bool showing = false;  // a prompt text is on screen
    std::string text;      // the translation key it shows

    // Shows the text of a translation key.
    void ShowText(std::string_view key);
    // Whether the key's text is the one on screen.
    bool Shows(std::string_view key) const { return showing && text == key; }

    // Hides the text when one is showing, whatever it says; the key only goes into the log line.
    void HideText(std::string_view key);
    // Flashes a prompt text once (the extras pick-up); the canvas only logs it.
    void BlinkText(std::string_view key);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<ExtraPromptCanvas> instance_;
};

}  // namespace tavlin
