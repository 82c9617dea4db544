// Rails: the nearest-node tree against a plain scan, the rail point at the ends and between
// nodes, a rail of one node or none, and the proxy the camera follows.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "game/camera/follow/kd_tree.h"
#include "game/camera/follow/pelvorn_rails.h"
#include "tests/game/camera/follow_camera_fixture.h"

namespace tavlin::test {
namespace {

// Checks the rail code in two layers. The tree is tested alone: it takes a list of points and
// returns the index of the nearest one, which must match a linear scan, or -1 for an empty list.
// The rail tests then build a follow camera carrying the rails, ask for the point on the rail
// nearest a position, and let the camera follow a proxy that slides along the rail in place of the
// real target.
TEST(KDTreeTest, FindsTheNodeAPlainScanFinds) {
    engine::Random::InitState(3);
    std::vector<engine::Vector3> points;
    for (int i = 0; i < 500; ++i) points.push_back(engine::Random::insideUnitSphere() * 50);
    KDTree tree(points);
    for (int q = 0; q < 200; ++q) {
        // Points lie within radius 50 but queries reach 60, so some fall outside the cloud, where
        // a search that prunes branches wrongly would go astray.
        const engine::Vector3 p = engine::Random::insideUnitSphere() * 60;
        int best = 0;
        for (int i = 1; i < static_cast<int>(points.size()); ++i)
            if ((points[i] - p).sqrMagnitude() < (points[best] - p).sqrMagnitude()) best = i;
        EXPECT_EQ(tree.FindNearest(p), best);
    }
    EXPECT_EQ(KDTree(std::vector<engine::Vector3>{}).FindNearest({1, 2, 3}), -1);
}

class CameraRailsTest : public CameraExtensionTest {
protected:
    // Both arguments are spliced unquoted into the JSON, so they must be JSON arrays themselves.
    // Each call makes another camera.
    PelvornRails* Rails(const std::string& nodes, const std::string& targets = "[]") {
        Pelvorn* cam = MakeFollowCamera({.pelvornFields = R"({"VerticalFollowSmoothness": 0})",
                                         .components = {R"({"type": "PelvornRails", "fields": {"RailNodes": )" + nodes +
                                                        R"(, "CameraTargets": )" + targets + "}}"}});
        return cam->GetComponent<PelvornRails>();
    }
};

TEST_F(CameraRailsTest, TheRailPointIsOnTheSegmentsBesideTheNearestNode) {
    // Nodes 2 and 3 coincide at (10, 10, 0), giving a segment of zero length; dividing by its
    // length would yield a value that is not a number. For (12, 6, 0) the squared distance is 20
    // to the node at (10, 10) and 40 to the one at (10, 0), so the upright segment is used and the
    // point lands at y 6.
    PelvornRails* rails = Rails("[[0, 0, 0], [10, 0, 0], [10, 10, 0], [10, 10, 0], [20, 10, 0]]");
    struct Case {
        const char* what;
        engine::Vector3 p, expected;
    };
    for (Case c : {Case{"before the first node", {-5, 3, 0}, {0, 0, 0}},
                   Case{"along the first segment", {4, 2, 0}, {4, 0, 0}},
                   Case{"near the corner, on the upright", {12, 6, 0}, {10, 6, 0}},
                   Case{"beside a segment of no length", {9, 11, 0}, {10, 10, 0}},
                   Case{"past the last node", {30, 12, 0}, {20, 10, 0}}}) {
        SCOPED_TRACE(c.what);
        const engine::Vector3 r = rails->NearestPointOnRail(c.p);
        EXPECT_NEAR(r.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-4f);
    }
    EXPECT_FALSE(rails->enabled()) << "no targets: the rails rest";
    EXPECT_EQ(Rails("[[3, 4, 0]]")->NearestPointOnRail({50, 50, 0}), (engine::Vector3{3, 4, 0})) << "one node";
    // The capture opens before the rails are made, because the warning is raised while they come
    // up.
    engine::LogCapture log;
    EXPECT_FALSE(Rails("[]")->enabled());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the rails have no nodes"));
}

TEST_F(CameraRailsTest, TheCameraFollowsTheProxyOnTheRailAndCanBeHandedBack) {
    engine::GameObject* hero = engine::GameObject::Create("Hero");
    hero->transform()->SetPosition({5, 3, 0});
    // A target authored without its object, given one after the rails woke.
    PelvornRails* rails = Rails("[[0, 0, 0], [40, 0, 0]]", "[{}]");
    rails->CameraTargets[0].TargetTransform = hero->transform();
    Pelvorn* cam = rails->GetComponent<Pelvorn>();
    Step(40);
    engine::Transform* proxy = rails->proxyOf(0);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->gameObject()->name(), "Target_OnRails");
    EXPECT_NEAR(proxy->position().x, 5, 1e-4f);
    EXPECT_NEAR(proxy->position().y, 0, 1e-4f) << "on the rail, not on the hero";
    EXPECT_NEAR(cam->transform()->position().y, 0, 0.01f);
    // The hero's x is 5 on the rail and off it, so only y tells which target the camera follows: 0
    // for the proxy, 3 for the hero.
    rails->DisableTargets(0);
    Step(40);
    EXPECT_TRUE(rails->targetsDisabled());
    EXPECT_NEAR(cam->transform()->position().y, 3, 0.01f) << "the real target again";
}

}  // namespace
}  // namespace tavlin::test
