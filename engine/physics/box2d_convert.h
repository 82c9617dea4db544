#pragma once
// Conversions between the engine's vocabulary and Box2D's. Degrees at every engine interface,
// radians only in here and below.
#include <cmath>
#include <cstdint>

#include <box2d/b2_math.h>

#include "engine/math/vector2.h"

namespace engine {

inline constexpr float kDegreesPerRadian = 57.29578f;
inline constexpr float kRadiansPerDegree = 1.f / 57.29578f;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool IsFinite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace engine
