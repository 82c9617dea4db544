/*
 * Checks the easing functions by their end points, by values worked out from the formulas, and by
 * which of them overshoot. Ease maps a curve onto a start and an end and also takes a plain number
 * for the type, while EaseUnit gives the bare 0 to 1 shape.
 */
#include "engine/animation/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(EasingTest, EveryEaseStartsAtStartAndEndsAtEnd) {
    for (int i = 0; i < kEaseTypeCount; ++i) {
        // Punch finishes on the start value, so it has its own test.
        if (static_cast<EaseType>(i) == EaseType::punch) continue;
        // A falling range with a non-zero start exposes an ease that drops the offset or the sign.
        EXPECT_NEAR(Ease(i, 3, -5, 0), 3, 1e-5f) << "ease " << i;
        EXPECT_NEAR(Ease(i, 3, -5, 1), -5, 1e-5f) << "ease " << i;
    }
}

TEST(EasingTest, PunchKicksTowardTheEndAndSettlesBackOnTheStart) {
    EXPECT_FLOAT_EQ(Ease(EaseType::punch, 2, 4, 0), 2);
    EXPECT_FLOAT_EQ(Ease(EaseType::punch, 2, 4, 1), 2);
    // Above 3.5 means over three quarters of the way from 2 to 4.
    EXPECT_GT(Ease(EaseType::punch, 2, 4, 0.1f), 3.5f);
}

struct MidCase {
    EaseType type;
    float t;
    float expected;
};

TEST(EasingTest, ShapesAtKnownPoints) {
    const MidCase cases[] = {
        {EaseType::linear, 0.3f, 0.3f},
        {EaseType::easeInQuad, 0.5f, 0.25f},
        {EaseType::easeOutQuad, 0.5f, 0.75f},
        {EaseType::easeInOutCubic, 0.25f, 0.0625f},
        {EaseType::easeInQuint, 0.5f, 0.03125f},
        {EaseType::easeOutSine, 0.5f, std::sqrt(0.5f)},
        {EaseType::easeInOutSine, 0.5f, 0.5f},
        {EaseType::easeOutExpo, 0.1f, 0.5f},
        {EaseType::easeInOutExpo, 0.5f, 0.5f},
        {EaseType::easeOutCirc, 0.5f, std::sqrt(0.75f)},
        {EaseType::easeOutBounce, 1 / 2.75f, 1},
        {EaseType::easeInOutBounce, 0.5f, 0.5f},
        {EaseType::easeInOutQuart, 0.5f, 0.5f},
    };
    // For example, easeOutExpo at 0.1 is 1 - 2^(-10 * 0.1) = 0.5.
    for (const MidCase& c : cases)
        EXPECT_NEAR(EaseUnit(c.type, c.t), c.expected, 1e-5f) << static_cast<int>(c.type);
}

TEST(EasingTest, OvershootingEasesLeaveTheRange) {
    EXPECT_LT(EaseUnit(EaseType::easeInBack, 0.3f), 0);
    EXPECT_GT(EaseUnit(EaseType::easeOutBack, 0.7f), 1);
    EXPECT_GT(EaseUnit(EaseType::spring, 0.33f), 1);
    EXPECT_GT(EaseUnit(EaseType::easeOutElastic, 0.1f), 1);
}

TEST(EasingTest, UnknownNumbersFallBackToLinear) {
    // Linear gives 10 * 0.4 = 4.
    EXPECT_FLOAT_EQ(Ease(99, 0, 10, 0.4f), 4);
    EXPECT_FLOAT_EQ(Ease(-1, 0, 10, 0.4f), 4);
}

}  // namespace
}  // namespace engine
