/*
 * Steps each touch key through its states; for example, Press in two successive steps gives DOWN
 * then HOLD, Release in the third gives UP, and BeginStep of the fourth removes it.
 */
#include "game/input/mobile_game_keys.h"

namespace tavlin {

std::optional<MobileGameKeyStatus> MobileGameKeys::StatusOf(GameKeyTypes key) const {
    if (!Valid(key)) return std::nullopt;
    return states_[static_cast<size_t>(ToInt(key))];
}

void MobileGameKeys::BeginStep() {
    for (auto& state : states_)
        if (state == MobileGameKeyStatus::UP) state.reset();
    downThisStep_.reset();
}

// Expects a key its caller has checked with Valid, since it indexes directly. Status and step mark
// change together, so the mark is set only for a fresh DOWN.
void MobileGameKeys::Set(GameKeyTypes key, MobileGameKeyStatus status) {
    auto i = static_cast<size_t>(ToInt(key));
    states_[i] = status;
    downThisStep_[i] = status == MobileGameKeyStatus::DOWN;
}

void MobileGameKeys::Press(GameKeyTypes key) {
    if (!Valid(key)) return;
    auto i = static_cast<size_t>(ToInt(key));
    if (!states_[i]) Set(key, MobileGameKeyStatus::DOWN);
    else if (states_[i] == MobileGameKeyStatus::DOWN && !downThisStep_[i]) Set(key, MobileGameKeyStatus::HOLD);
}

// Unlike Press, this also turns a key in UP back to HOLD.
void MobileGameKeys::Hold(GameKeyTypes key) {
    if (!Valid(key)) return;
    auto i = static_cast<size_t>(ToInt(key));
    if (!states_[i]) Set(key, MobileGameKeyStatus::DOWN);
    else if (!downThisStep_[i]) Set(key, MobileGameKeyStatus::HOLD);
}

void MobileGameKeys::Release(GameKeyTypes key) {
    // Overwrites even a DOWN made in this same step.
    if (Valid(key) && Has(key)) Set(key, MobileGameKeyStatus::UP);
}

void MobileGameKeys::AddUp(GameKeyTypes key) {
    if (Valid(key) && !Has(key)) Set(key, MobileGameKeyStatus::UP);
}

void MobileGameKeys::Clear() {
    states_.fill(std::nullopt);
    downThisStep_.reset();
}

}  // namespace tavlin
