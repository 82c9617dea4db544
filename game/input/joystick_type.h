#pragma once
// The pad families the game tells apart: they pick the default binding table, the prompt
// sprites and the interface's navigation module.
#include <cstdint>
#include <string_view>

namespace tavlin {

enum class JoystickType : int32_t { XBOX = 0, PS = 1, STEAM = 2, NONE = 3 };

// The family by the pad's reported name: empty is NONE (a disconnected pad keeps its slot with
// an empty name), a name containing "xbox" is XBOX, exactly "wireless controller" is PS, any
// other name XBOX (case ignored). STEAM never comes out of it.
JoystickType GetJoystickTypeFromName(std::string_view name);

// The family of the pad in slot `padIndex` of the device layer's pad list. The name rule alone
// would take SDL's "PS4 Controller" for an Xbox pad, while the device layer numbers that pad's
// buttons in the PS layout; so where the device layer knows the family (Xbox or PS) it decides,
// and only pads it cannot place fall back to the name rule. NONE for an empty or absent slot.
JoystickType JoystickTypeOfPad(int padIndex);

}  // namespace tavlin
