/*
 * Builds pad bindings and looks up both binding tables: the pad table by direct index, the
 * keyboard table by a linear search that preserves insertion order.
 */
#include "game/input/key_binding.h"

namespace tavlin {

std::optional<Binding> Binding::CreateJoystickBind(GameKeyTypes key, int padIndex, int number, bool isAxis,
                                                   bool positive) {
    if (padIndex < 0 || number < 0) return std::nullopt;
    Binding b;
    b.bindAction = key;
    b.joystickNumber = padIndex;
    b.isBindAxis = isAxis;
    b.positiveAxis = positive;
    // Only the number that matches the kind is set; the other stays at -1.
    if (isAxis)
        b.axisNumber = number;
    else
        b.buttonNumber = number;
    return b;
}

Binding* InputDictionary::Find(GameKeyTypes key) {
    int i = ToInt(key);
    if (!inputDictionary || !IsGameKeyTypes(i)) return nullptr;
    auto& slot = (*inputDictionary)[static_cast<size_t>(i)];
    // Points into the table itself, so edge memory written through it persists; replacing the
    // table invalidates the pointer.
    return slot ? &*slot : nullptr;
}

std::optional<int> KeyboardBindings::Get(GameKeyTypes key) const {
    for (const auto& e : entries_)
        if (e.t1 == key) return e.t2;
    return std::nullopt;
}

// Does not check whether another game key already has this code; keeping codes unique is up to the
// caller.
void KeyboardBindings::Set(GameKeyTypes key, int keyCode) {
    for (auto& e : entries_)
        if (e.t1 == key) {
            e.t2 = keyCode;
            return;
        }
    entries_.push_back({key, keyCode});
}

GameKeyTypes KeyboardBindings::FindKeyFor(int keyCode) const {
    for (const auto& e : entries_)
        if (e.t2 == keyCode) return e.t1;
    return GameKeyTypes::None;
}

}  // namespace tavlin
