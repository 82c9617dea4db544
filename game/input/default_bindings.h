#pragma once
// The default binding tables: the keyboard table and one table per pad family.
#include "game/input/key_binding.h"

namespace tavlin {

// The default keyboard table, in its stored order (without the start-up's rebinds of
// SpecialAction and Disguise to the codes the touch buttons send).
void FillDefaultKeyboardBindings(KeyboardBindings& table);

// Pad tables for one pad index: every one has the four directions on the left stick (axes 0
// and 1). The Android Xbox table is the one applied to Xbox-family pads here; the desktop and
// iOS variants are kept for the other platforms.
InputDictionary::Table XboxAndroidPadTable(int padIndex);
InputDictionary::Table XboxDesktopPadTable(int padIndex);
InputDictionary::Table XboxIOSPadTable(int padIndex);
InputDictionary::Table PSPadTable(int padIndex);

}  // namespace tavlin
