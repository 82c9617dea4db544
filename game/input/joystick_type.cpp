/*
 * Sorts pads into families, either from the reported name alone or, for a pad in a slot, from the
 * device layer's own answer first and the name second.
 */
#include "game/input/joystick_type.h"

#include <cctype>

#include "engine/input/input.h"

namespace tavlin {
namespace {

// Only `text` is folded, so `lower` must already be in lower case. The cast is needed because
// tolower is undefined for negative char values.
bool EqualsNoCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
    return true;
}

bool ContainsNoCase(std::string_view text, std::string_view lower) {
    if (lower.size() > text.size()) return false;
    for (size_t start = 0; start + lower.size() <= text.size(); ++start)
        if (EqualsNoCase(text.substr(start, lower.size()), lower)) return true;
    return false;
}

}  // namespace

JoystickType GetJoystickTypeFromName(std::string_view name) {
    if (name.empty()) return JoystickType::NONE;
    // Tested first, so "Xbox Wireless Controller" is XBOX, while the bare "Wireless Controller"
    // falls to the exact match below and is PS.
    if (ContainsNoCase(name, "xbox")) return JoystickType::XBOX;
    if (EqualsNoCase(name, "wireless controller")) return JoystickType::PS;
    return JoystickType::XBOX;
}

JoystickType JoystickTypeOfPad(int padIndex) {
    const auto& names = engine::Input::GetJoystickNames();
    // The range test must stay first, as it guards the indexing after it; an index of -1 ends
    // here.
    if (padIndex < 0 || padIndex >= static_cast<int>(names.size()) || names[padIndex].empty())
        return JoystickType::NONE;
    switch (engine::Input::GetJoystickKind(padIndex)) {
        case engine::PadKind::PS: return JoystickType::PS;
        case engine::PadKind::Xbox: return JoystickType::XBOX;
        default: return GetJoystickTypeFromName(names[padIndex]);
    }
}

}  // namespace tavlin
