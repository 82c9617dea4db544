/*
 * Checks that outlines are cut into convex pieces that Box2D can take. Begin starts a new shape,
 * the Add calls fill it, and the pieces are then read as ranges of one shared vertex array. Random
 * outlines from fixed seeds go through ExpectBox2DReady, which tests each polygon piece, and for
 * outlines that do not cross themselves the area of the pieces must equal that of the outline.
 * Small cases made by hand cover degenerate input, the frame and edge chains.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <box2d/b2_common.h>

#include "engine/physics/collider_geometry.h"

namespace engine {
namespace {

// Half the sum of the cross products of neighbouring points, with the last joined to the first. It
// is positive for counter-clockwise order and negative for clockwise: the unit square gives 1 or
// -1.
float Area(const b2Vec2* v, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) a += b2Cross(v[i], v[(i + 1) % n]);
    return 0.5f * a;
}

// Every piece must be something Box2D's polygon takes as it is (it would silently put a 2 x 2
// box in place of a degenerate one).
void ExpectBox2DReady(const ColliderGeometry& g) {
    for (const GeometryPiece& p : g.pieces()) {
        if (p.kind != GeometryPiece::Kind::Polygon) continue;
        const b2Vec2* v = &g.vertices()[static_cast<size_t>(p.first)];
        ASSERT_GE(p.count, 3);
        ASSERT_LE(p.count, b2_maxPolygonVertices);
        EXPECT_GT(Area(v, p.count), 0);  // counter-clockwise
        for (int i = 0; i < p.count; ++i) {
            // No corner may turn right, so the piece is convex; a zero lets points on a straight
            // line through.
            EXPECT_GE(b2Cross(v[(i + 1) % p.count] - v[i], v[(i + 2) % p.count] - v[(i + 1) % p.count]), 0);
            // Box2D welds points closer than this, which could leave a polygon with too few
            // corners.
            for (int j = i + 1; j < p.count; ++j) EXPECT_GT(b2Distance(v[i], v[j]), 0.5f * b2_linearSlop);
        }
    }
}

float PiecesArea(const ColliderGeometry& g) {
    float a = 0;
    for (const GeometryPiece& p : g.pieces())
        if (p.kind == GeometryPiece::Kind::Polygon) a += Area(&g.vertices()[static_cast<size_t>(p.first)], p.count);
    return a;
}

TEST(ColliderGeometry, StarShapedOutlinesSplitExactlyIntoValidPieces) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> radius(0.2f, 3.f);
    ColliderGeometry g;
    for (int round = 0; round < 300; ++round) {
        // Runs from 3 to 32 points, well above what a single Box2D polygon holds.
        int n = 3 + round % 30;
        std::vector<b2Vec2> outline;
        for (int i = 0; i < n; ++i) {
            // The angle only grows, so the outline goes once round the origin and never crosses
            // itself, while the random radius makes dents that force a split.
            float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            float r = radius(rng);
            outline.push_back({r * std::cos(a), r * std::sin(a)});
        }
        if (round % 2) std::reverse(outline.begin(), outline.end());  // either winding
        g.Begin();
        ASSERT_EQ(g.AddPolygon(outline.data(), n), PolygonResult::Ok) << "round " << round;
        ExpectBox2DReady(g);
        // A reversed outline has a negative area but its pieces are counter-clockwise all the
        // same, hence the absolute value.
        EXPECT_NEAR(PiecesArea(g), std::fabs(Area(outline.data(), n)), 1e-3f) << "round " << round;
    }
}

TEST(ColliderGeometry, TangledAndDegenerateOutlines) {
    ColliderGeometry g;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-2.f, 2.f);
    for (int round = 0; round < 300; ++round) {
        std::vector<b2Vec2> cloud;
        // Random points joined in the order drawn usually cross. How they are split is left open;
        // only valid pieces are demanded, and none exactly when the result is Degenerate.
        for (int i = 0; i < 3 + round % 12; ++i) cloud.push_back({coord(rng), coord(rng)});
        g.Begin();
        PolygonResult r = g.AddPolygon(cloud.data(), static_cast<int>(cloud.size()));
        ExpectBox2DReady(g);
        EXPECT_EQ(r == PolygonResult::Degenerate, g.empty());
    }
    // All three points lie within 0.0015 of each other, under the welding distance, so no triangle
    // remains.
    const b2Vec2 tooClose[] = {{0, 0}, {0.001f, 0}, {0, 0.001f}};
    g.Begin();
    EXPECT_EQ(g.AddPolygon(tooClose, 3), PolygonResult::Degenerate);
    const b2Vec2 notANumber[] = {{0, 0}, {1, 0}, {NAN, 1}};
    EXPECT_EQ(g.AddPolygon(notANumber, 3), PolygonResult::Degenerate);
    // Begin was not called between the two failures, so this holds for both: a rejected outline
    // leaves no piece behind.
    EXPECT_TRUE(g.empty());
}

TEST(ColliderGeometry, PointsMapIntoTheFrame) {
    ColliderGeometry g;
    g.Begin(b2Transform(b2Vec2(10, 0), b2Rot(1.5707963f)));
    g.AddCircle(b2Vec2(10, 2), 1);
    ASSERT_EQ(g.pieces().size(), 1u);
    EXPECT_NEAR(g.pieces()[0].center.x, 2, 1e-5f);  // two units along the frame's turned x axis
    EXPECT_NEAR(g.pieces()[0].center.y, 0, 1e-5f);
    const b2Vec2 line[] = {{0, 0}, {0, 0.001f}, {1, 0}, {2, 0}};
    g.Begin();
    // Three points remain and make two edges; the result counts edges, not points.
    EXPECT_EQ(g.AddEdges(line, 4), 2);  // the near-duplicate point is dropped
}

}  // namespace
}  // namespace engine
