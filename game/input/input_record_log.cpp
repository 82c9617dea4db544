/*
 * Reduces an input record to a small comparable signature and writes a log line when that
 * signature changes. KeysOf lays out the record's flags in one fixed table for both uses:
 * SignatureOf packs it into bits, Describe turns it into words. The only state is the last
 * signature, which Observe replaces.
 */
#include "game/input/input_record_log.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace tavlin {
namespace {

struct KeyState {
    const char* name;
    bool hold, down, up;
};

// Row order sets both the bit numbers in the signature and the order of names in the log line.
// Each row must be name, hold, down, up.
std::array<KeyState, 11> KeysOf(const GameInputEvent& r) {
    return {{{"ChangeMove", r.movementChangeHold(), r.movementChangeDown(), r.movementChangeUp()},
             {"Action", r.actionButtonHold(), r.actionButtonDown(), r.actionButtonUp()},
             {"SpecialAction", r.specialActionHold(), r.specialActionDown(), r.specialActionUp()},
             {"Exchange", r.exchange(), r.exchangeDown(), r.exchangeUp()},
             {"Steal", r.steal(), r.stealDown(), r.stealUp()},
             {"Light", r.light(), r.lightDown(), r.lightUp()},
             {"Switch", r.characterSwitch(), r.characterSwitchDown(), r.characterSwitchUp()},
             {"HoldTouch", r.holdTouchHold(), r.holdTouchDown(), r.holdTouchUp()},
             {"Tap", r.tapButtonHold(), r.tapButtonDown(), r.tapButtonUp()},
             {"Start", r.start(), r.startDown(), r.startUp()},
             {"Disguise", false, r.disguiseDown(), false}}};
}

// Rounds to the nearest tenth, halves away from zero: 0.34 gives 3, 0.36 gives 4, -0.25 gives -3.
int Tenths(float v) { return static_cast<int>(std::lround(v * 10.f)); }

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

InputRecordLog::Signature InputRecordLog::SignatureOf(const GameInputEvent& r) {
    Signature s;
    int bit = 0;
    for (const KeyState& k : KeysOf(r)) {
        for (bool flag : {k.hold, k.down, k.up}) {
            // Eleven keys with three flags take bits 0 to 32, so the shifted one must be 64 bits
            // wide. Action, the second row, has hold at bit 3, down at 4 and up at 5.
            if (flag) s.flags |= uint64_t{1} << bit;
            ++bit;
        }
    }
    s.stickX = Tenths(r.leftStick().x);
    s.stickY = Tenths(r.leftStick().y);
    s.aim = Tenths(r.aimTrigger());
    return s;
}

void InputRecordLog::Observe(const GameInputEvent& record) {
    Signature now = SignatureOf(record);
    if (now == last_) return;
    // Stored before the log level is checked, so a change seen while logging is off is not
    // reported later. As last_ starts blank, a blank first record writes nothing.
    last_ = now;
    if (engine::Log::Enabled(engine::LogType::Log)) engine::Log::Info("Input: " + Describe(record));
}

std::string InputRecordLog::Describe(const GameInputEvent& r) {
    std::string text;
    auto word = [&](const std::string& w) {
        if (!text.empty()) text += ' ';
        text += w;
    };
    if (r.leftStick() != engine::Vector2{})
        word("stick (" + Number(r.leftStick().x) + ", " + Number(r.leftStick().y) + ")");
    if (r.aimTrigger() != 0) word("aim " + Number(r.aimTrigger()));
    const auto keys = KeysOf(r);
    auto list = [&](const char* label, bool KeyState::*flag) {
        bool any = false;
        for (const KeyState& k : keys) {
            if (!(k.*flag)) continue;
            // The label is written only in front of the first matching key, so a group without
            // keys leaves no trace in the line.
            if (!any) word(label);
            any = true;
            word(k.name);
        }
    };
    list("held", &KeyState::hold);
    list("pressed", &KeyState::down);
    list("released", &KeyState::up);
    return text.empty() ? "nothing" : text;
}

}  // namespace tavlin
