/*
 * Checks the rotation order of Quaternion::Euler, the way back through eulerAngles, and the basic
 * quaternion operations. Different angle triples can describe one rotation, and q and -q are the
 * same rotation, so the tests compare how axes are turned or use ExpectSameRotation; angles are
 * compared only where they are expected to survive the round trip. The random test seeds the
 * shared generator and resets it at the end.
 */
#include "engine/math/quaternion.h"

#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Works per component, so a failure shows which axis is off.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Same rotation: q and -q are equal rotations.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float tol = 1e-4f) {
    // For unit quaternions the dot product is the cosine of half the angle between them, which is
    // flat near 1: a tolerance of 1e-4 still lets through about 1.6 degrees, and 1e-6 about 0.16.
    // Comparing rotated axes is the sharper check.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.f, tol);
}

// Brings an angle into one turn from 0. fmod keeps the sign of its input, so -10 stays -10 and
// needs the extra 360 to become 350.
float Wrap(float a) {
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}

TEST(QuaternionEuler, AppliesZThenXThenY) {
    // Only z, then x, then y sends forward to down here; y before x would give right.
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::up(), Vector3::forward());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // z then x: right -> up (z 90) -> forward (x 90).
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward());
    // The rightmost factor acts on a vector first, so this product turns about z, then x, then y.
    Quaternion composed = Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 40);
    ExpectSameRotation(Quaternion::Euler(20, 30, 40), composed);
}

TEST(QuaternionEuler, EulerAnglesRoundTrip) {
    // Includes negative angles, angles close to a full turn, and x just short of +-90, where y and
    // z become hard to tell apart.
    const Vector3 cases[] = {
        {0, 0, 0},     {10, 20, 30},   {-10, 200, 300}, {45, 0, 0},     {0, 45, 0},   {0, 0, 45},
        {80, 170, 5},  {-80, -170, 5}, {89.5f, 10, 20}, {-89.5f, 10, 20}, {30, 359, 1}, {0, 180, 0},
        {0, 0, 180},   {60, 120, 240}, {1e-3f, 0, 0},   {359.9f, 0, 0}, {89.9f, 50, 20}, {-89.8f, 50, 20},
    };
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.f);
            EXPECT_LT(a, 360.f);
        }
        // Three axes fix a rotation completely, so this holds whichever angles came back.
        for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()})
            ExpectNear(Quaternion::Euler(back) * axis, q * axis, 1e-5f);
        Vector3 want{Wrap(e.x), Wrap(e.y), Wrap(e.z)};
        // Measures the difference across the 0/360 seam: 359.999 against 0.001 differs by 359.998,
        // adding 180 and wrapping gives 179.998, and taking 180 off leaves -0.002.
        auto close = [](float a, float b) { return std::fabs(Wrap(a - b + 180.f) - 180.f) < 1e-2f; };
        EXPECT_TRUE(close(back.x, want.x) && close(back.y, want.y) && close(back.z, want.z))
            << e.x << "," << e.y << "," << e.z << " came back as " << back.x << "," << back.y << "," << back.z;
    }
}

TEST(QuaternionEuler, StraightUpOrDownKeepsTheRotation) {
    // At x = +-90 only the difference of y and z matters; the angles may differ, the rotation not.
    const Vector3 cases[] = {{90, 30, 0}, {90, 30, 40}, {-90, 10, 70}, {270, 0, 15}, {89.999f, 50, 20}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        ExpectSameRotation(Quaternion::Euler(back), q, 1e-6f);
        for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()})
            ExpectNear(Quaternion::Euler(back) * axis, q * axis, 1e-5f);
        // fmod by 180 maps both 90 and 270 to 90, so looking straight up and straight down pass
        // the same check.
        EXPECT_NEAR(std::fabs(std::fmod(back.x, 180.f)), 90.f, 0.01f);
    }
}

TEST(QuaternionEuler, AnyRotationRebuildsFromItsAngles) {
    // A fixed seed makes any failing rotation come up again on the next run.
    Random::InitState(5);
    for (int i = 0; i < 2000; ++i) {
        Quaternion q = Random::rotation();
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()})
            ExpectNear(back * axis, q * axis, 1e-5f);
    }
    // The generator's state is shared by the whole process, so the seed must not leak into other
    // tests.
    Random::Reset();
}

TEST(QuaternionOps, InverseAngleAxisAndSlerp) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), 1e-6f);
    ExpectSameRotation(Quaternion::AngleAxis(90, {0, 0, 1}), Quaternion::Euler(0, 0, 90), 1e-6f);
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    ExpectSameRotation(half, Quaternion::Euler(0, 45, 0), 1e-6f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
    // Only a forward direction is given, so up has to stay the world's up.
    Quaternion look = Quaternion::LookRotation(Vector3::right());
    ExpectNear(look * Vector3::forward(), Vector3::right());
    ExpectNear(look * Vector3::up(), Vector3::up());
}

}  // namespace
}  // namespace engine
