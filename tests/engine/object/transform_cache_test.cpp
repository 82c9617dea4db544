// The cached local-to-world map follows every change up the parent chain.
#include <gtest/gtest.h>

#include "tests/engine_fixture.h"

namespace engine::test {
namespace {

// The compared values are reached by different arithmetic, so they agree only up to float
// rounding.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformCacheTest : public EngineTest {};

TEST_F(TransformCacheTest, MapAgreesWithTransformPointAfterEachChange) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* mid = GameObject::Create("mid")->transform();
    Transform* leaf = GameObject::Create("leaf")->transform();
    mid->SetParent(root, false);
    leaf->SetParent(mid, false);
    // No part is zero, so a mistake in any axis of the map shows.
    const Vector3 p{0.5f, -2, 3};
    // TransformPoint serves as the reference. Reading the map after each change also fills the
    // cache, so the next change has to outdate a filled one and not merely an empty one.
    auto check = [&] { ExpectNear(leaf->localToWorld().Apply(p), leaf->TransformPoint(p)); };
    leaf->SetLocalPosition({1, 2, 0});
    check();
    root->SetLocalRotation(Quaternion::Euler(10, 20, 30));  // a grandparent turns
    check();
    mid->SetLocalScale({-2, 0.5f, 1});  // mirrored and squashed in between
    check();
    root->SetLocalPosition({7, 0, -1});
    check();
    uint32_t before = leaf->WorldVersion();
    EXPECT_EQ(leaf->WorldVersion(), before);  // nothing moved: same version, no walk
    Transform* other = GameObject::Create("other")->transform();
    other->SetLocalPosition({0, 100, 0});
    // The local values are kept, so the leaf jumps to the place of its new parent. The cache has
    // to notice the different chain, although neither old ancestor changed.
    leaf->SetParent(other, false);  // a new chain
    check();
    EXPECT_NE(leaf->WorldVersion(), before);
}

TEST_F(TransformCacheTest, BoxOfTheMapHoldsEveryCorner) {
    Transform* t = GameObject::Create("t")->transform();
    // Turned and mirrored, so the lowest and highest local corners no longer map to those of the
    // world box; mapping just these two would give a wrong box.
    t->SetLocalRotation(Quaternion::Euler(0, 0, 30));
    t->SetLocalScale({2, -1, 1});
    t->SetLocalPosition({3, 4, 0});
    Bounds local({0.25f, 0, 0}, {1, 2, 0});
    Bounds world = t->localToWorld().Apply(local);
    Vector3 mn = local.min(), mx = local.max();
    // Starts as a box of no size at the lowest corner, which is the case i = 0 that the loop
    // leaves out.
    Bounds around(t->TransformPoint(mn), {});
    // The three bits of i pick the high or low end for x, y and z: i = 5 takes high x, low y and
    // high z.
    for (int i = 1; i < 8; ++i)
        around.Encapsulate(t->TransformPoint({(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z}));
    ExpectNear(world.min(), around.min());
    ExpectNear(world.max(), around.max());
}

}  // namespace
}  // namespace engine::test
