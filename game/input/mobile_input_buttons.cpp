// The touch layer's buttons: the on-screen key buttons that hold key codes, and the game-key
// buttons of the touch canvas that play shows and hides (the menu, pause and minigame sets).
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/input/key_code.h"
#include "game/input/mobile_input.h"

namespace tavlin {

namespace {
// The keyboard bindings of SpecialAction and Disguise: the buttons send those instead.
int RewriteShift(int keyCode) {
    if (keyCode == engine::ToInt(engine::KeyCode::LeftShift)) return engine::ToInt(engine::KeyCode::Backspace);
    if (keyCode == engine::ToInt(engine::KeyCode::RightShift)) return engine::ToInt(engine::KeyCode::At);
    return keyCode;
}
}  // namespace

// --- On-screen key buttons ----------------------------------------------------------------------

void MobileInput::PressKeyButton(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(inputKeyButtons.size())) return;
    InputKeyButton& b = inputKeyButtons[static_cast<size_t>(buttonIndex)];
    b.keyCode = RewriteShift(b.keyCode);
    PressKeyCode(b.keyCode);
}

void MobileInput::ReleaseKeyButton(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(inputKeyButtons.size())) return;
    InputKeyButton& b = inputKeyButtons[static_cast<size_t>(buttonIndex)];
    b.keyCode = RewriteShift(b.keyCode);
    ReleaseKeyCode(b.keyCode);
}

void MobileInput::CloseInputButtons() {
    for (size_t i = 0; i < inputKeyButtons.size(); ++i) ReleaseKeyButton(static_cast<int>(i));
}

void MobileInput::ReleaseButtonsOn(const engine::GameObject* button) {
    if (!button) return;
    for (size_t i = 0; i < inputKeyButtons.size(); ++i) {
        const engine::EventTrigger* trigger = inputKeyButtons[i].button.get();
        if (trigger && trigger->gameObject() == button) ReleaseKeyButton(static_cast<int>(i));
    }
}

// --- Game-key buttons ---------------------------------------------------------------------------

const TemporaryButton* MobileInput::FindTemporaryButton(GameKeyTypes gameKeyType) const {
    auto it = std::find_if(temporaryButtons.begin(), temporaryButtons.end(),
                           [gameKeyType](const TemporaryButton& b) { return b.gameKeyType == gameKeyType; });
    return it == temporaryButtons.end() ? nullptr : &*it;
}

void MobileInput::SetStateOfAvailableButton(const TemporaryButton& tempButton, bool status) {
    tempButton.SetState(status);
    // A hidden button takes no pointer-up any more: let go of what it holds.
    if (!status) ReleaseButtonsOn(tempButton.button.get());
}

void MobileInput::SetStateOfTemporaryButton(GameKeyTypes gameKeyType, bool state) {
    if (const TemporaryButton* b = FindTemporaryButton(gameKeyType)) SetStateOfAvailableButton(*b, state);
}

bool MobileInput::GetStateOfTemporaryButton(GameKeyTypes gameKeyType) const {
    const TemporaryButton* b = FindTemporaryButton(gameKeyType);
    return b && b->button && b->button->activeInHierarchy();
}

bool MobileInput::GetStatusOfAvailableButton(GameKeyTypes gameKeyType) const {
    return std::any_of(_availableButtons.begin(), _availableButtons.end(),
                       [gameKeyType](const TemporaryButton& b) { return b.gameKeyType == gameKeyType; });
}

void MobileInput::UpdateAvailableButtons(GameKeyTypes gameKeyType, bool status) {
    const TemporaryButton* b = FindTemporaryButton(gameKeyType);
    if (!b) {
        // Asked on every character switch: a touch set without the button (every keyboard
        // game has none) says so once.
        if (missingReportedFor_ != temporaryButtons.size()) {
            missingReportedFor_ = temporaryButtons.size();
            missingReported_.clear();
        }
        if (std::find(missingReported_.begin(), missingReported_.end(), gameKeyType) == missingReported_.end()) {
            missingReported_.push_back(gameKeyType);
            engine::Log::Error("Button: " + std::string(GameKeyTypesName(gameKeyType)) + " not found!");
        }
        return;
    }
    bool shown = GetStatusOfAvailableButton(gameKeyType);
    SetStateOfAvailableButton(*b, status);
    if (!shown && status) _availableButtons.push_back(*b);
    if (shown && !status)
        std::erase_if(_availableButtons, [gameKeyType](const TemporaryButton& t) { return t.gameKeyType == gameKeyType; });
}

void MobileInput::SetMenuScreen() {
    for (const TemporaryButton& b : temporaryButtons) SetStateOfTemporaryButton(b.gameKeyType, false);
    if (engine::GameObject* back = miniGameBackButton.get()) back->SetActive(false);
}

void MobileInput::SetPauseGameStatus(bool status) {
    CloseInputButtons();
    for (const TemporaryButton& b : _availableButtons) SetStateOfAvailableButton(b, !status);
    SetStateOfTemporaryButton(GameKeyTypes::Back, !status);
}

void MobileInput::MiniGameStateChanged(bool state, bool turnOff) {
    if (!IsUsingMobile()) return;
    CloseInputButtons();
    SetMiniGameStatus(state, turnOff);
}

void MobileInput::SetMiniGameStatus(bool status, bool turnOff) {
    for (const TemporaryButton& b : _availableButtons) SetStateOfAvailableButton(b, false);
    if (status) {
        // A second minigame opened over the first keeps the gameplay set saved by the first.
        if (!miniGameOpen_) _previousButtons = _availableButtons;
        miniGameOpen_ = true;
        _availableButtons.clear();
        if (turnOff) {
            TemporaryButton back{GameKeyTypes::None, miniGameBackButton};
            _availableButtons.push_back(back);
            back.SetState(true);
        }
        return;
    }
    if (!miniGameOpen_) {
        // Closing what never opened (it opened while a pad was in use) must not throw the
        // gameplay set away: show it again as it was.
        for (const TemporaryButton& b : _availableButtons) SetStateOfAvailableButton(b, true);
        return;
    }
    miniGameOpen_ = false;
    _availableButtons = _previousButtons;
    _previousButtons.clear();
    for (const TemporaryButton& b : _availableButtons) SetStateOfAvailableButton(b, true);
}

}  // namespace tavlin
