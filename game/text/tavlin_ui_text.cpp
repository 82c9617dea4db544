/*
 * Turns a translation key into the finished text of a UI element. FirstRun waits for the locale
 * manager and font picker, finds the element and its key, and hands over to SetText, which later
 * changes and re-enabling use too. SetText picks the font, looks up the key, rewrites the picture
 * tags for keyboard or pad, and raises OnTextChanged last.
 */
#include "game/text/tavlin_ui_text.h"

#include <algorithm>

#include "engine/input/key_code.h"
#include "game/core/readiness_gate.h"
#include "game/core/util.h"
#include "game/input/input_manager.h"
#include "game/input/sprite_canvas_picker.h"
#include "game/text/locale_font_picker.h"
#include "game/text/locale_manager.h"

namespace tavlin {

namespace {

// UiTextTag("Space") gives <sprite name="Space">; replacing whole tags leaves the same word in
// plain text alone.
std::string UiTextTag(std::string_view name) { return "<sprite name=\"" + std::string(name) + "\">"; }

// The pad is the device in use: there is a root with an input manager and it says so.
bool UiTextPadInUse() {
    InputManager* input = ReadinessGate::inputManager();
    return input && !input->isUsingMobile;
}
}  // namespace

TavlinUIText* TavlinUIText::Of(engine::Text& element) {
    if (auto* existing = element.GetComponent<TavlinUIText>()) return existing;
    auto* added = element.gameObject()->AddComponent<TavlinUIText>();
    // With the element bound here, FirstRun does not search the children, which could find another
    // text.
    added->txt = &element;
    return added;
}

void TavlinUIText::Start() { StartRoutine(FirstRun()); }

engine::Routine TavlinUIText::FirstRun() {
    // The managers may wake after this text, so it polls once a frame until both are there and a
    // table load has been tried.
    while (!LocaleManager::localeManager() || !LocaleManager::localeManager()->initialized || !LocaleFontPicker::instance())
        co_await engine::WaitForNextFrame{};
    if (!txt) txt = GetComponentInChildren<engine::Text>();
    engine::Text* element = txt.get();
    if (!element) co_return;
    // Without a key of its own, the text authored in the element serves as the key.
    if (currentKey.empty()) currentKey = element->text();
    if (overrideAligment) element->alignment = aligment;
    SetText(std::string(currentKey));
    if (outline) element->SetOutlineWidth(LocaleFontPicker::GetOutline());
}

void TavlinUIText::OnEnable() {
    // Before FirstRun has bound an element there is nothing to refresh; afterwards this picks up a
    // language or device change made while the text was disabled.
    if (txt) SetText(std::string(currentKey));
}

std::string TavlinUIText::PurifyTranslationKeysForConsoles(std::string_view key) const {
    // On a pad "SKIP_LOADING" becomes "SKIP_LOADING_CONSOLE"; keys not in mobileKeys pass
    // unchanged.
    if (std::find(mobileKeys.begin(), mobileKeys.end(), key) != mobileKeys.end()) return std::string(key) + "_CONSOLE";
    return std::string(key);
}

std::string TavlinUIText::PurifyText(std::string text) const {
    InputManager* input = ReadinessGate::inputManager();
    InputKeyData* data = input ? input->inputKeyData() : nullptr;
    if (!data || !data->keyBoardBindings) return text;
    // Menus do not follow the player's bindings: only the Action picture changes, to Space.
    if (ReadinessGate::isMainMenu() || isMenuString) {
        Util::ReplaceAll(text, UiTextTag("Action"), UiTextTag("Space"));
        return text;
    }
    struct Rewrite {
        const char* tag;
        GameKeyTypes key;
    };
    // The tag name and the bound action can differ: the "Start" picture shows the key bound to
    // Action, "Cancel" the one bound to Back.
    static constexpr Rewrite kRewrites[] = {
        {"Up", GameKeyTypes::Up},           {"Down", GameKeyTypes::Down},   {"Left", GameKeyTypes::Left},
        {"Right", GameKeyTypes::Right},     {"Exchange", GameKeyTypes::Exchange},
        {"Start", GameKeyTypes::Action},    {"Cancel", GameKeyTypes::Back}};
    for (const Rewrite& r : kRewrites) {
        std::optional<int> code = data->KeyboardCode(r.key);
        // An action without a keyboard key keeps its original tag.
        if (!code) continue;
        Util::ReplaceAll(text, UiTextTag(r.tag), UiTextTag(engine::KeyCodeName(*code)));
    }
    return text;
}

// No replacement produces a tag that a later one looks for, so the order of the three does not
// matter.
std::string TavlinUIText::PurifyBackForConsoles(std::string text) {
    Util::ReplaceAll(text, UiTextTag("Back"), UiTextTag("ChangeMove"));
    Util::ReplaceAll(text, UiTextTag("Steal"), UiTextTag("Action"));
    Util::ReplaceAll(text, UiTextTag("AimMirror"), UiTextTag("Aim"));
    return text;
}

void TavlinUIText::SetText(std::string_view text) {
    engine::Text* element = txt.get();
    // Without an element the call ends before currentKey is stored, so the key passed in is not
    // remembered.
    if (!element) return;
    if (fontSize != 0) element->fontSize = static_cast<float>(fontSize);
    currentKey = std::string(text);
    if (SpriteCanvasPicker* sprites = SpriteCanvasPicker::spriteCanvasPicker()) element->spriteAsset = sprites->GetTextSpriteAsset();
    LocaleFontPicker* fonts = LocaleFontPicker::instance();
    if (fonts) element->font = fonts->PickFont();
    const bool pad = UiTextPadInUse();
    // currentKey keeps the plain key and the suffix goes only into this lookup, so a refresh after
    // a device change starts from the plain key again.
    const std::string key = pad ? PurifyTranslationKeysForConsoles(currentKey) : currentKey;
    std::string translation = LocaleManager::GetTranslation(key);
    element->isRightToLeftText = LocaleManager::IsRightToLeftText(translation);
    // Without an input manager both pad and keyboard are false: the key stays plain, but the tags
    // get the pad rewrite.
    const bool keyboard = ReadinessGate::inputManager() && !pad;
    element->SetText(keyboard ? PurifyText(std::move(translation)) : PurifyBackForConsoles(std::move(translation)));
    if (outline) element->SetOutlineWidth(fonts ? LocaleFontPicker::GetOutline() : 0.2f);
    element->SetEnabled(true);
    // Raised last, so listeners such as the resizer find the new text and font already in place.
    OnTextChanged.Raise();
}

}  // namespace tavlin
