// The rotated-quad fill: exact pixel counts on a small picture for turns, scales, mirrored
// windings and clipping, and the fill rule that lets neighbouring quads share an edge.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/framebuffer.h"

namespace engine {
namespace {

// The quad of a w x h box centred at (cx, cy), turned by deg, mirrored in x when `mirror`.
struct QuadCase {
    const char* name;
    float cx, cy, w, h, deg;
    bool mirror;
    int clip[4];  // x0, y0, x1, y1; all 0: no clip
    int pixels;
};
void PrintTo(const QuadCase& c, std::ostream* os) { *os << c.name; }

void Corners(const QuadCase& c, Vector2 out[4]) {
    float r = c.deg * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
    const Vector2 box[4] = {{-c.w / 2, -c.h / 2}, {-c.w / 2, c.h / 2}, {c.w / 2, c.h / 2}, {c.w / 2, -c.h / 2}};
    for (int i = 0; i < 4; ++i) {
        float x = c.mirror ? -box[i].x : box[i].x;
        out[i] = {c.cx + cs * x - sn * box[i].y, c.cy + sn * x + cs * box[i].y};
    }
}

int Covered(const Framebuffer& fb) {
    int n = 0;
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x) n += fb.At(x, y).r > 0;
    return n;
}

class QuadFillTest : public ::testing::TestWithParam<QuadCase> {};

TEST_P(QuadFillTest, CoversExactlyThePixelsWhoseCentresItHolds) {
    const QuadCase& c = GetParam();
    Framebuffer fb;
    fb.Resize(16, 16);
    fb.Clear(Color::black());
    if (c.clip[2] > 0) fb.SetClip(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
    Vector2 q[4];
    Corners(c, q);
    fb.FillQuad(q, Color::white());
    EXPECT_EQ(Covered(fb), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuadFillTest,
    ::testing::Values(
        QuadCase{"box 4x3", 4, 3.5f, 4, 3, 0, false, {}, 12},
        QuadCase{"box on half pixels", 4.5f, 4.5f, 4, 4, 0, false, {}, 16},
        QuadCase{"turned a quarter", 4.5f, 4, 4, 3, 90, false, {}, 12},
        QuadCase{"turned half", 4, 3.5f, 4, 3, 180, false, {}, 12},
        QuadCase{"mirrored winding", 4, 3.5f, 4, 3, 0, true, {}, 12},
        QuadCase{"mirrored and turned", 4.5f, 4, 4, 3, 90, true, {}, 12},
        QuadCase{"scaled twice", 6, 5, 8, 6, 0, false, {}, 48},
        // |dx| + |dy| <= 3 around a pixel centre: 25 pixels, and no centre on an edge.
        QuadCase{"diamond", 8.5f, 8.5f, 3.5f * 1.41421356f, 3.5f * 1.41421356f, 45, false, {}, 25},
        QuadCase{"diamond mirrored", 8.5f, 8.5f, 3.5f * 1.41421356f, 3.5f * 1.41421356f, 45, true, {}, 25},
        QuadCase{"a strip between pixel centres", 4, 4, 6, 0.5f, 0, false, {}, 0},
        QuadCase{"a strip over pixel centres", 4, 4.5f, 6, 0.5f, 0, false, {}, 6},
        QuadCase{"over the top left corner", 0, 0, 8, 6, 0, false, {}, 12},
        QuadCase{"over the bottom right corner", 16, 16, 8, 6, 0, false, {}, 12},
        QuadCase{"clipped to a rect", 8, 8, 16, 16, 30, false, {3, 4, 6, 9}, 15},
        QuadCase{"outside the clip", 2, 2, 3, 3, 0, false, {8, 8, 16, 16}, 0},
        QuadCase{"off the picture", -20, 8, 6, 6, 10, false, {}, 0},
        QuadCase{"larger than the picture", 8, 8, 1e6f, 1e6f, 20, false, {}, 256},
        QuadCase{"flat", 8, 8, 6, 0, 0, false, {}, 0}));

TEST(QuadFillRuleTest, QuadsSharingAnEdgeCoverEachPixelOnce) {
    Framebuffer fb;
    fb.Resize(16, 16);
    fb.Clear(Color::black());
    // A parallelogram cut along a slanted line into two, each drawn at half alpha: a pixel
    // covered twice would come out lighter, one missed black.
    const Vector2 left[4] = {{2, 2}, {2, 14}, {7.3f, 14}, {9.1f, 2}};
    const Vector2 right[4] = {{9.1f, 2}, {7.3f, 14}, {14, 14}, {14, 2}};
    fb.FillQuad(left, Color::white().WithAlpha(0.5f));
    fb.FillQuad(right, Color::white().WithAlpha(0.5f));
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x) EXPECT_EQ(fb.At(x, y).r, 128) << x << ", " << y;
    EXPECT_EQ(Covered(fb), 144);
}

TEST(QuadFillRuleTest, NonFiniteCornersDrawNothing) {
    Framebuffer fb;
    fb.Resize(8, 8);
    fb.Clear(Color::black());
    float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (Vector2 bad : {Vector2{nan, 1}, Vector2{1, inf}}) {
        const Vector2 q[4] = {{0, 0}, bad, {8, 8}, {8, 0}};
        fb.FillQuad(q, Color::white());
    }
    EXPECT_EQ(Covered(fb), 0);
}

TEST(QuadFillRuleTest, ShadingSeesThePlaceInTheQuadsOwnBox) {
    Framebuffer fb;
    fb.Resize(8, 8);
    fb.Clear(Color::black());
    // Mirrored: p[0] at the right, so u runs leftwards.
    const Vector2 q[4] = {{8, 0}, {8, 8}, {0, 8}, {0, 0}};
    fb.ShadeQuad(q, [&](int x, int y, float u, float v) { fb.BlendPixel(x, y, Color{u, v, 0, 1}); });
    EXPECT_EQ(fb.At(7, 0), Color32(Color{1.f / 16, 1.f / 16, 0, 1}));
    EXPECT_EQ(fb.At(0, 7), Color32(Color{15.f / 16, 15.f / 16, 0, 1}));
}

}  // namespace
}  // namespace engine
