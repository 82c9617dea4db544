#pragma once
// Teleporter: the full teleporter, a kind of Teleporter_Simplified.
#include "game/mechanisms/teleporter_simplified.h"

namespace tavlin {

class Teleporter : public Teleporter_Simplified {};

}  // namespace tavlin
