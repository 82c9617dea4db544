#pragma once
// ExtraPromptCanvas: the prompt canvas over play: the checkpoint save icon, a blinking one-line
// message and a steady hint text. One instance lives for the whole run; before every show it is
// drawn by the leading rig's chat-bubble camera.
#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/canvas.h"
#include "game/text/tavlin_ui_text.h"

namespace tavlin {

class ExtraPromptCanvas : public engine::Behaviour {
public:
    static ExtraPromptCanvas* instance() { return instance_.get(); }

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<TavlinUIText> text;
    engine::Ref<engine::Animator> animator;      // "BlinkText", "ShowText"
    engine::Ref<engine::Animator> loadAnimator;  // "Load": the save icon
    bool showing = false;                        // the steady text is shown

    template <class V> void Fields(V& v) {
        v("canvas", canvas);
        v("text", text);
        v("animator", animator);
        v("loadAnimator", loadAnimator);
    }

    // The save icon.
    void ShowSave();
    void BlinkText(std::string_view key);
    // Shows the text of a translation key; one already shown is replaced in place.
    void ShowText(std::string_view key);
    // Hides the text when one is showing, whatever it says; the key only goes into the log line.
    void HideText(std::string_view key);
    // Whether the key's text is the one on screen.
    bool Shows(std::string_view key) const { return showing && shownKey_ == key; }
    // Draws the canvas by the overlay camera, its plane just past the near clip.
    void HookCamera();

    void Awake() override;
    void OnDestroy() override;

private:
    std::string shownKey_;
    static inline engine::Ref<ExtraPromptCanvas> instance_;
};

}  // namespace tavlin
