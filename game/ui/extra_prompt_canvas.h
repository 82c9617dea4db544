#pragma once
// ExtraPromptCanvas: the in-game prompt text; absent from stages that show none. Only hiding is
// asked of it so far (the game-over sequence hides whatever it says).
#include <string>
#include <string_view>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class ExtraPromptCanvas : public engine::Behaviour {
public:
    static ExtraPromptCanvas* instance() { return instance_.get(); }

    bool showing = false;  // a prompt text is on screen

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
