#pragma once
// TavlinUIText: the translated text of a UI element. It holds a translation key and shows the
// key's translation in the language in play, with that language's font and outline, right to
// left where the translation is Hebrew, and with its key-picture tags rewritten for the device
// in use and the player's own key bindings.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/text.h"

namespace tavlin {

class TavlinUIText : public engine::Behaviour {
public:
    int fontSize = 0;  // 0 keeps the element's own size
    engine::Ref<engine::Text> txt;
    std::string currentKey;
    bool overrideAligment = false;
    engine::TextAlignment aligment = engine::TextAlignment::TopLeft;
    bool isMenuString = false;
    bool outline = false;
    // Keys that have a separate pad text (the key + "_CONSOLE").
    std::vector<std::string> mobileKeys = {
        "020_TUTORIAL_HOLD_HANDS",     "025_TUTORIAL_SLINGSHOT",      "030_TUTORIAL_USE_MIRROR",
        "030_TUTORIAL_AIM_MIRROR",     "030_TUTORIAL_MIRROR_BLIND",   "030_TUTORIAL_MIRROR_TURNOFF",
        "SKIP_CUTSCENE",               "SKIP_LOADING",                "160_BIKE_TUTORIAL"};
    engine::Event<> OnTextChanged;

    template <class V> void Fields(V& v) {
        v("fontSize", fontSize);
        v("txt", txt);
        v("currentKey", currentKey);
        v("overrideAligment", overrideAligment);
        v("aligment", aligment);
        v("isMenuString", isMenuString);
        v("outline", outline);
        v("mobileKeys", mobileKeys);
    }

    // Shows the translation of the key `text` and keeps it as the current key.
    void SetText(std::string_view text);
    void RefreshText() { SetText(std::string(currentKey)); }

    std::string PurifyTranslationKeysForConsoles(std::string_view key) const;
    std::string PurifyText(std::string text) const;
    static std::string PurifyBackForConsoles(std::string text);

    // The text component of an element's object, added when it has none (callers that set an
    // element's text by key).
    static TavlinUIText* Of(engine::Text& element);

    void Start() override;
    void OnEnable() override;

private:
    engine::Routine FirstRun();
};

}  // namespace tavlin
