#pragma once
// PelvornNumericBoundaries: holds the camera inside numeric limits. So far it lets every step
// and size through unchanged.
#include "game/camera/follow/base_pelvorn.h"

namespace tavlin {

class PelvornNumericBoundaries : public BasePelvorn {};

}  // namespace tavlin
