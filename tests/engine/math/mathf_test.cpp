/*
 * Checks the scalar helpers of Mathf, and the vector forms of some, against worked tables. The
 * smoothing tests come first: single steps are compared with closed-form values built from kK02,
 * then a loop feeds position and velocity back in to check convergence. The rounding, tolerance,
 * wrapping and angle tests each walk a table of inputs that sit on or beside a boundary, where a
 * simpler formula would give another answer.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// NaN compares unequal to everything, itself included, so it can be an input here but not an
// expected value under EXPECT_EQ.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// k for omega * dt = 0.2: 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008).
constexpr float kK02 = 1.f / 1.22108f;

// One smoothing step: the inputs, then the position returned and the velocity written back.
struct SmoothDampCase {
    float current, target, velocity, smoothTime, maxSpeed, dt;
    float expectedValue, expectedVelocity;
};

TEST(MathfSmoothDamp, MatchesHandComputedSteps) {
    const SmoothDampCase cases[] = {
        // Free approach: change -10, temp -2, v = 4k, out = 10 - 12k.
        {0, 10, 0, 1, Mathf::Infinity, 0.1f, 10 - 12 * kK02, 4 * kK02},
        // Speed-limited: change clamped to -5, temp -1, v = 2k, out = 5 - 6k.
        {0, 10, 0, 1, 5, 0.1f, 5 - 6 * kK02, 2 * kK02},
        // Moving down with some velocity: change 10, temp (-1 + 20) * 0.1 = 1.9,
        // v = (-1 - 3.8)k, out = 0 + 11.9k.
        {10, 0, -1, 1, Mathf::Infinity, 0.1f, 11.9f * kK02, -4.8f * kK02},
        // Overshoot lands on the target with velocity 0.
        {9.99f, 10, 100, 1, Mathf::Infinity, 0.1f, 10, 0},
        // Resting on the target with no time passing stays put (no 0/0).
        {10, 10, 0, 1, Mathf::Infinity, 0, 10, 0},
    };
    for (const auto& c : cases) {
        // SmoothDamp reads the velocity and overwrites it, so each case works on a copy and checks
        // it afterwards. In the first case the position becomes 10 - 12 / 1.22108, about 0.173,
        // and the velocity 4 / 1.22108, about 3.276.
        float v = c.velocity;
        float out = Mathf::SmoothDamp(c.current, c.target, v, c.smoothTime, c.maxSpeed, c.dt);
        EXPECT_NEAR(out, c.expectedValue, 1e-5f) << c.current << " -> " << c.target;
        EXPECT_NEAR(v, c.expectedVelocity, 1e-5f) << c.current << " -> " << c.target;
    }
}

// A smooth time of 0 must not turn into a division by zero; one step then lands practically on the
// target.
TEST(MathfSmoothDamp, ZeroSmoothTimeStaysFinite) {
    float v = 0;
    float out = Mathf::SmoothDamp(0, 10, v, 0, Mathf::Infinity, 0.1f);
    EXPECT_TRUE(std::isfinite(out));
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR(out, 10, 1e-3f);
}

TEST(MathfSmoothDamp, ConvergesWithoutPassingTheTarget) {
    float x = 0, v = 0;
    // 200 steps of 1/30 s are about 6.7 s, some 22 smooth times. Velocity carries over between
    // calls, and the assertion stops at the first step that passes the target.
    for (int i = 0; i < 200; ++i) {
        x = Mathf::SmoothDamp(x, 1, v, 0.3f, Mathf::Infinity, 1 / 30.f);
        ASSERT_LE(x, 1.f);
    }
    EXPECT_NEAR(x, 1, 1e-4f);
}

TEST(MathfSmoothDamp, VectorFollowsTheScalarAlongItsDirection) {
    // Along (0.6, 0.8) the vector step is the scalar step scaled onto that direction.
    float sv = 0;
    // The offset (6, 8) is 10 long and the speed limit cuts it to 5. The limit must act on the
    // length: cutting each component to 5 by itself would bend the path away from (0.6, 0.8).
    float s = Mathf::SmoothDamp(0, 10, sv, 1, 5, 0.1f);
    Vector2 v2;
    Vector2 out2 = Mathf::SmoothDamp(Vector2{}, Vector2{6, 8}, v2, 1, 5, 0.1f);
    EXPECT_NEAR(out2.x, 0.6f * s, 1e-5f);
    EXPECT_NEAR(out2.y, 0.8f * s, 1e-5f);
    EXPECT_NEAR(v2.y, 0.8f * sv, 1e-5f);

    Vector3 v3;
    Vector3 out3 = Mathf::SmoothDamp(Vector3{}, Vector3{0, 0, 10}, v3, 1, Mathf::Infinity, 0.1f);
    // Without a speed limit this is the first table case again, now along z; the idle axis must
    // stay exactly 0.
    EXPECT_NEAR(out3.z, 10 - 12 * kK02, 1e-5f);
    EXPECT_EQ(out3.x, 0);

    // A velocity of 100 would carry y past 10 in this step, so the result snaps to the target and
    // the velocity is cleared.
    Vector2 over{0, 100};
    EXPECT_EQ(Mathf::SmoothDamp(Vector2{0, 9.99f}, Vector2{0, 10}, over, 1, Mathf::Infinity, 0.1f),
              (Vector2{0, 10}));
    EXPECT_EQ(over, Vector2{});
}

TEST(MathfRound, HalvesGoToEven) {
    // The last two entries catch rounding done as floor(x + 0.5): 0.49999997 + 0.5 rounds up to 1
    // in float, and 8388609 + 0.5 rounds to 8388610.
    const struct { float in, out; } cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
        {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {0.49999997f, 0}, {8388609.f, 8388609.f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
}

// Converting a float outside the int range is undefined in C++, so the helpers have to clamp
// before the cast; NaN has no nearest int and gives 0.
TEST(MathfRound, IntConversionsSaturate) {
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-3e9f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(kNaN), 0);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), INT_MAX);
}

TEST(MathfApproximately, UsesRelativeAndAbsoluteTolerance) {
    const struct { float a, b; bool same; } cases[] = {
        {1, 1 + 1e-7f, true},
        {0, 1e-44f, true},       // below 8 x the smallest positive float (1.12e-44)
        {0, 1.3e-44f, false},    // above it
        {0, 9e-7f, false},       // the float step at 1 is not a tolerance near 0
        {1000, 1000.0001f, true},  // relative: 1e-3 at this size
        {1000, 1000.01f, false},
        {-1, 1, false},
        {1e-10f, 2e-10f, false},
        {1e-10f, 1e-10f + 1e-17f, true},  // relative at any size
    };
    // Both argument orders are tried, because the tolerance must not depend on which value comes
    // first.
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.same) << c.a << " vs " << c.b;
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.same) << c.b << " vs " << c.a;
    }
}

TEST(MathfScalars, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.f), 1);
    EXPECT_EQ(Mathf::Sign(-0.f), 1);
    EXPECT_EQ(Mathf::Sign(-2.f), -1);
    EXPECT_EQ(Mathf::Sign(3.f), 1);
}

TEST(MathfScalars, InterpolationAndClamping) {
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 10), 1);
    // An empty range has no position within it, so the answer is 0 instead of a division by zero.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    // The last step is cut short: 9 + 3 would pass 10.
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(-2.f), 0);
    // (3, 4) is 5 long and shrinks to length 1; the vector after it is already short enough and
    // must come back unchanged.
    EXPECT_EQ(Mathf::ClampMagnitude(Vector2{3, 4}, 1), (Vector2{0.6f, 0.8f}));
    EXPECT_EQ(Mathf::ClampMagnitude(Vector3{0, 0.5f, 0}, 1), (Vector3{0, 0.5f, 0}));
}

TEST(MathfScalars, RepeatAndPingPong) {
    // Repeat has period 3 and takes negative input upwards, so -1 gives 2. PingPong has period 6:
    // 4 has turned back to 2, and 6 is at 0 again.
    const struct { float t, length, repeat, pingPong; } cases[] = {
        {7, 3, 1, 1}, {-1, 3, 2, 1}, {4, 3, 1, 2}, {1, 3, 1, 1}, {6, 3, 0, 0}, {3, 3, 0, 3},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
    }
}

TEST(MathfAngles, ShortestWayRound) {
    // 10 to 350 is 340 forwards or 20 backwards, so -20. A half turn is the same distance both
    // ways and is reported as +180, even for a target of -180.
    const struct { float from, to, delta; } cases[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180}, {0, 540, 180}, {-720, 90, 90},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.from, c.to), c.delta) << c.from << "->" << c.to;
    // The result is not wrapped: half of the +20 turn added to 350 gives 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // The 20 degree turn fits within the step of 30, so the target comes back as it was given, 10
    // and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
    EXPECT_FLOAT_EQ(Mathf::Atan2(1, 1) * Mathf::Rad2Deg, 45);
}

}  // namespace
}  // namespace engine
