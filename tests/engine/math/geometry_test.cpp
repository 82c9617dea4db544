/*
 * Pins down the edge rules and numeric conventions of the engine's rectangle, box, colour, matrix
 * and checksum code with small hand-worked inputs. The tests share no state, so they can run in
 * any order. Results that pick up rounding are compared with a tolerance. The matrix tests mostly
 * compare two routes to one answer, such as a composed product against TRS, so they also need the
 * vector and quaternion arithmetic to agree.
 */
#include <gtest/gtest.h>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/crc32.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"

namespace engine {
namespace {

TEST(RectTest, EdgesAndHalfOpenContains) {
    Rect r{1, 2, 4, 6};
    EXPECT_EQ(r.xMax(), 5);
    EXPECT_EQ(r.yMax(), 8);
    EXPECT_EQ(r.center(), (Vector2{3, 5}));
    EXPECT_TRUE(r.Contains(Vector2{1, 2}));
    // The upper edges are outside: x = 5 is xMax, and y = 8 below is yMax.
    EXPECT_FALSE(r.Contains(Vector2{5, 5}));
    EXPECT_FALSE(r.Contains(Vector2{3, 8}));
    // Starts at the far corner with negative sizes, so it spans the same x 1 to 5 and y 2 to 8 as
    // r, but holds points only when the second argument allows inverse sizes.
    Rect flipped{5, 8, -4, -6};
    EXPECT_FALSE(flipped.Contains(Vector2{3, 5}));
    EXPECT_TRUE(flipped.Contains(Vector2{3, 5}, true));
    // Moving the left edge leaves the right one alone: the width grows from 4 to 5 and xMax stays
    // 5.
    r.SetXMin(0);
    EXPECT_EQ(r.width, 5);
    EXPECT_EQ(r.xMax(), 5);
}

TEST(RectTest, OverlapsNeedsSharedArea) {
    Rect a{0, 0, 2, 2};
    EXPECT_TRUE(a.Overlaps({1, 1, 2, 2}));
    EXPECT_FALSE(a.Overlaps({2, 0, 2, 2}));  // touching edge
    EXPECT_FALSE(a.Overlaps({3, 3, 1, 1}));
    EXPECT_TRUE(a.Overlaps({3, 3, -2, -2}, true));
}

TEST(BoundsTest, ContainsEncapsulateIntersects) {
    Bounds b({0, 0, 0}, {2, 4, 6});
    EXPECT_EQ(b.min(), (Vector3{-1, -2, -3}));
    EXPECT_EQ(b.max(), (Vector3{1, 2, 3}));
    EXPECT_TRUE(b.Contains({1, 2, 3}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    b.Encapsulate(Vector3{5, 0, 0});
    EXPECT_EQ(b.min(), (Vector3{-1, -2, -3}));
    EXPECT_EQ(b.max(), (Vector3{5, 2, 3}));
    EXPECT_EQ(b.center, (Vector3{2, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({6, 0, 0}, {2, 2, 2})));  // touches at x = 5
    EXPECT_FALSE(b.Intersects(Bounds({7, 0, 0}, {2, 2, 2})));
    float d = -1;
    // The ray meets the face at x = -1, nine units from its origin. Turned round, it has the box
    // behind it and must miss.
    EXPECT_TRUE(b.IntersectRay({-10, 0, 0}, {1, 0, 0}, &d));
    EXPECT_FLOAT_EQ(d, 9);
    EXPECT_FALSE(b.IntersectRay({-10, 0, 0}, {-1, 0, 0}));
}

TEST(ColorTest, LerpAndBytes) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    // Channels are clamped, then rounded: 1.5 gives 255, 0.5 * 255 = 127.5 gives 128, and -1 gives
    // 0.
    EXPECT_EQ(Color32(Color{1.5f, 0.5f, -1, 1}), (Color32{255, 128, 0, 255}));
    float h, s, v;
    Color::RGBToHSV({0, 0.5f, 1}, h, s, v);
    Color back = Color::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.g, 0.5f, 1e-6f);
    EXPECT_NEAR(back.b, 1, 1e-6f);
}

TEST(Matrix4x4Test, TrsMatchesScaleRotateTranslate) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 3, 4});
    Vector3 p{0.5f, -1, 2};
    Vector3 expect = q * Vector3::Scale(p, {2, 3, 4}) + Vector3{1, 2, 3};
    Vector3 got = m.MultiplyPoint3x4(p);
    EXPECT_NEAR(got.x, expect.x, 1e-5f);
    EXPECT_NEAR(got.y, expect.y, 1e-5f);
    EXPECT_NEAR(got.z, expect.z, 1e-5f);
    // A direction takes the scale of 2 along x and the rotation, but not the translation.
    Vector3 dir = m.MultiplyVector({1, 0, 0});
    Vector3 expectDir = q * Vector3{2, 0, 0};
    EXPECT_NEAR(dir.x, expectDir.x, 1e-5f);
    EXPECT_NEAR(dir.z, expectDir.z, 1e-5f);
    Matrix4x4 composed = Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(q) * Matrix4x4::Scale({2, 3, 4});
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed.m[i], m.m[i], 1e-5f);
}

TEST(Matrix4x4Test, InverseUndoes) {
    Matrix4x4 m = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(40, 10, 70), {2, 0.5f, 3});
    m(3, 0) = 0.1f;  // not affine, so the general inverse is exercised
    Matrix4x4 id = m * m.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id(r, c), r == c ? 1.f : 0.f, 1e-5f) << r << "," << c;
    // A zero scale on one axis makes the matrix singular, and its inverse is then the zero matrix.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24, 1e-5f);
}

TEST(Matrix4x4Test, ProjectionsMapTheViewVolumeToClipSpace) {
    Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    Vector3 nearCentre = p.MultiplyPoint({0, 0, -1});
    // The view looks down -z. A 90 degree vertical field has half height 100 at depth 100, and
    // aspect 2 makes the half width 200, so this far corner maps to (1, 1, 1).
    Vector3 farCorner = p.MultiplyPoint({200, 100, -100});
    EXPECT_NEAR(nearCentre.z, -1, 1e-5f);
    EXPECT_NEAR(farCorner.x, 1, 1e-5f);
    EXPECT_NEAR(farCorner.y, 1, 1e-5f);
    EXPECT_NEAR(farCorner.z, 1, 1e-4f);
    Matrix4x4 o = Matrix4x4::Ortho(-8, 8, -4.5f, 4.5f, 0.3f, 1000);
    Vector3 corner = o.MultiplyPoint({8, -4.5f, -0.3f});
    EXPECT_NEAR(corner.x, 1, 1e-6f);
    EXPECT_NEAR(corner.y, -1, 1e-6f);
    EXPECT_NEAR(corner.z, -1, 1e-5f);
}

TEST(Crc32Test, KnownValues) {
    // Evaluated while compiling, so the checksum function has to stay constexpr.
    static_assert(Crc32Unsigned("123456789") == 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0);
    EXPECT_EQ(Crc32("123456789"), static_cast<std::int32_t>(0xCBF43926u));
    // The top bit of 0xCBF43926 is set, which makes the signed form negative.
    EXPECT_LT(Crc32("123456789"), 0);
    EXPECT_EQ(Crc32Unsigned("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

}  // namespace
}  // namespace engine
