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

// Box2D asserts on values that are not finite and squares lengths freely: poses, sizes, speeds
// and forces beyond this bound (whose square is still a finite float) are never handed to it.
inline constexpr float kMaxPhysicsValue = 1e18f;
inline bool InPhysicsRange(float v) { return std::fabs(v) <= kMaxPhysicsValue; }  // false for NaN
inline bool InPhysicsRange(Vector2 v) { return InPhysicsRange(v.x) && InPhysicsRange(v.y); }
inline bool InPhysicsRange(const b2Vec2& v) { return InPhysicsRange(v.x) && InPhysicsRange(v.y); }

// Shapes are held in floats beside Box2D's tolerances (a linear slop of 0.005): the world places,
// offsets and sizes of shapes stay within this bound, so that corners stay apart and areas and
// inertias keep their digits.
inline constexpr float kMaxShapeExtent = 1e5f;
inline bool InShapeRange(float v) { return std::fabs(v) <= kMaxShapeExtent; }  // false for NaN
inline bool InShapeRange(Vector2 v) { return InShapeRange(v.x) && InShapeRange(v.y); }
inline bool InShapeRange(const b2Vec2& v) { return InShapeRange(v.x) && InShapeRange(v.y); }

}  // namespace engine
