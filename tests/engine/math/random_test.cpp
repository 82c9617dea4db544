/*
 * Checks the shared random generator: sequences that repeat from a seed or saved state, and the
 * bounds of its ranges and geometric draws. Random keeps one global state, so the tests derive
 * from a fixture that resets it after each of them. The range tests draw many values and look at
 * bounds and coverage, not at particular numbers.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

class RandomTest : public ::testing::Test {
protected:
    // Runs even when an assertion ended the test early, so a seed set there does not reach later
    // tests.
    void TearDown() override { Random::Reset(); }
};

TEST_F(RandomTest, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    Random::InitState(42);
    auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);

    Random::Reset();
    auto fromDefault = draw();
    Random::Reset();
    EXPECT_EQ(draw(), fromDefault);
}

TEST_F(RandomTest, SavedStateReplays) {
    Random::InitState(7);
    // The state is taken before the draw; putting it back makes the next call repeat that draw.
    std::uint64_t saved = Random::state();
    float a = Random::value();
    Random::SetState(saved);
    EXPECT_EQ(Random::value(), a);
}

TEST_F(RandomTest, IntRangeExcludesTheTopAndReachesEveryValue) {
    const struct { int a, b; } ranges[] = {{0, 3}, {-45, 45}, {0, 259}, {-2, -1}};
    for (const auto& r : ranges) {
        std::set<int> seen;
        // The widest range has 259 values, so 20000 draws give each about 77 chances and a
        // reachable value is practically certain to appear.
        for (int i = 0; i < 20000; ++i) {
            int v = Random::Range(r.a, r.b);
            ASSERT_GE(v, r.a);
            ASSERT_LT(v, r.b);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), r.b - r.a) << r.a << ".." << r.b;
    }
}

TEST_F(RandomTest, FullIntRangeDoesNotOverflow) {
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, which does not fit in an int, so the width has to be computed in a
        // wider or unsigned type.
        int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST_F(RandomTest, EmptyOrReversedRangeGivesTheLowerArgument) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
    EXPECT_EQ(Random::Range(2.f, 1.f), 2.f);
}

TEST_F(RandomTest, FloatsStayInsideTheClosedRange) {
    // Both start at the wrong end, so the draws themselves must spread them towards 0 and 1.
    float lo = 1, hi = -1;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float r = Random::Range(-3.5f, 7.25f);
        ASSERT_GE(r, -3.5f);
        ASSERT_LE(r, 7.25f);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    // The width of 6e38 is above the largest float, about 3.4e38, so computing max - min in float
    // would give infinity.
    float huge = Random::Range(-3e38f, 3e38f);
    EXPECT_TRUE(huge >= -3e38f && huge <= 3e38f);
}

TEST_F(RandomTest, GeometricDraws) {
    for (int i = 0; i < 200; ++i) {
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.f, 1e-5f);
        Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.f, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
