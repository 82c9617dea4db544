#pragma once
// The game's one random generator. It starts from a fixed seed so headless runs and tests
// repeat exactly; the windowed game reseeds it from the clock at start.
#include <cstdint>

#include "engine/math/pcg32.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x7461766c696eULL;

    static void InitState(int seed) { generator().Seed(static_cast<std::uint32_t>(seed)); }
    static void SeedFromClock();
    // Back to the fixed start seed.
    static void Reset() { generator().Seed(kDefaultSeed); }

    // Saved and restored to replay a sequence.
    static std::uint64_t state() { return generator().state(); }
    static void SetState(std::uint64_t s) { generator().SetState(s); }

    // An int in [a, b); a when b <= a.
    static int Range(int a, int b);
    // A float in [a, b], both ends included; a when b <= a.
    static float Range(float a, float b);
    // A float in [0, 1], both ends included.
    static float value();

    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();

private:
    static Pcg32& generator();
};

}  // namespace engine
