#pragma once
#include <cstdint>

namespace engine {

// Version stamps of transforms: 64 bits, so they never wrap round in a long session.
using TransformVersion = uint64_t;

}  // namespace engine
