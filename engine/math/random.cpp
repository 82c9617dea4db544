/*
 * Turns 32-bit draws from one shared generator into ints, floats, points and rotations. The shapes
 * draw through the float Range, which scales value(), which calls Below(), so they all share one
 * sequence and the order of calls decides the results.
 */
#include "engine/math/random.h"

#include <chrono>
#include <cmath>

namespace engine {

Pcg32& Random::generator() {
    static Pcg32 g(kDefaultSeed);
    return g;
}

void Random::SeedFromClock() {
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    generator().Seed(static_cast<std::uint64_t>(now));
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // The span fits in 32 bits even for [INT_MIN, INT_MAX).
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    // Range(-2, 3) has span 5, so Below gives 0 to 4 and the result is -2 to 2.
    return static_cast<int>(a + static_cast<std::int64_t>(generator().Below(span)));
}

float Random::value() {
    // 2^24 + 1 evenly spaced steps so that both 0 and 1 can come out.
    constexpr std::uint32_t kSteps = 1u << 24;
    return static_cast<float>(generator().Below(kSteps + 1)) / static_cast<float>(kSteps);
}

float Random::Range(float a, float b) {
    if (!(b > a)) return a;
    // Worked in double because b - a can overflow a float, as from -3e38 to 3e38.
    double r = static_cast<double>(a) + (static_cast<double>(b) - a) * value();
    auto f = static_cast<float>(r);
    return f > b ? b : (f < a ? a : f);
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        // Braces fix the draw order as x, then y, so a replay gives the same point. Points in the
        // square's corners are redrawn, which keeps the disc evenly covered.
        Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float sq = p.sqrMagnitude();
        if (sq > 1e-6f) return p / std::sqrt(sq);
    }
}

Quaternion Random::rotation() {
    for (;;) {
        Quaternion q{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        float sq = Quaternion::Dot(q, q);
        // Dropping points outside the 4D unit ball before normalizing avoids favouring the cube's
        // corners.
        if (sq > 1e-6f && sq <= 1.f) return q.normalized();
    }
}

}  // namespace engine
