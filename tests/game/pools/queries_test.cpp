/*
 * Checks the two reusable physics queries, a 2D ray and a circle overlap, which write into a
 * buffer of fixed size. Each query reports n, the raw hits, and filteredN, those left after the
 * tag check. GetNext then walks the filtered hits and must be called before CurrentCollider gives
 * the first one. Box supplies tagged colliders along the x axis.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "game/core/overlap_non_alloc.h"
#include "game/core/raycaster_non_alloc.h"
#include "tests/engine_fixture.h"

namespace tavlin {
namespace {

using engine::GameObject;

class QueriesTest : public engine::test::EngineTest {
protected:
    engine::Collider2D* Box(const char* tag, float x) {
        GameObject* o = GameObject::Create(tag);
        o->SetTag(tag);
        o->transform()->SetPosition({x, 0, 0});
        return o->AddComponent<engine::BoxCollider2D>();
    }
};

TEST_F(QueriesTest, RayKeepsOnlyTaggedHitsNearestFirst) {
    Box("Block", 2);
    engine::Collider2D* ground = Box("Ground", 4);
    Box("Untagged", 6);
    RaycasterNonAlloc ray(20);
    ray.SetTagCheck({"Ground", "DroneGround"});
    // The direction's z must not count: normalized with it, x would be 1/√26, about 0.196, and a
    // ray of length 10 would reach less than 2 units along x. Three raw hits show the full reach.
    EXPECT_TRUE(ray.RaycastAll2D({0, 0}, {1, 0, 5}, 10));
    EXPECT_EQ(ray.n, 3);
    EXPECT_EQ(ray.filteredN, 1);
    EXPECT_EQ(ray.FirstHit().collider, ground);
    EXPECT_TRUE(ray.GetNext());
    EXPECT_EQ(ray.CurrentCollider().collider, ground);
    // Stepping past the last hit also clears the current one.
    EXPECT_FALSE(ray.GetNext());
    EXPECT_FALSE(ray.CurrentCollider());

    RaycasterNonAlloc all(2);  // no tags: everything counts, but only two fit
    EXPECT_TRUE(all.RaycastAll2D({0, 0}, {1, 0, 0}, 10));
    EXPECT_EQ(all.n, 2);
    EXPECT_EQ(all.filteredN, 2);

    // The same ray object is used again on a miss, so hits from the earlier cast must not survive.
    EXPECT_FALSE(ray.RaycastAll2D({0, 5}, {1, 0, 0}, 10));
    EXPECT_FALSE(ray.FirstHit());
    EXPECT_FALSE(ray.AnyHit());
    EXPECT_FALSE(ray.GetNext());
}

TEST_F(QueriesTest, OverlapFindsNothingUntilAMaskIsSetAndFiltersByTag) {
    engine::Collider2D* block = Box("Block", 0);
    Box("Untagged", 0.5f);
    engine::Collider2D* ground = Box("Ground", 1);
    OverlapNonAlloc overlap(25);
    overlap.SetTagCheck({"Block", "Ground"});
    EXPECT_FALSE(overlap.CirlceOverlap2D({0, 0}, 3));
    EXPECT_EQ(overlap.n, 0);
    // A mask of -1 has all bits set and so selects all layers; SetLayerMask returns the query,
    // which allows the chained call.
    EXPECT_TRUE(overlap.SetLayerMask(-1).CirlceOverlap2D({0, 0}, 3));
    EXPECT_EQ(overlap.n, 3);
    ASSERT_EQ(overlap.filteredN, 2);
    EXPECT_TRUE(overlap.GetNext());
    EXPECT_EQ(overlap.CurrentCollider(), block);
    EXPECT_TRUE(overlap.GetNext());
    EXPECT_EQ(overlap.CurrentCollider(), ground);
    EXPECT_FALSE(overlap.GetNext());
    EXPECT_EQ(overlap.CurrentCollider(), nullptr);

    engine::LogCapture log;
    // A negative size must end in an error and an empty result even with a full mask.
    OverlapNonAlloc broken(-3);
    EXPECT_FALSE(broken.SetLayerMask(-1).CirlceOverlap2D({0, 0}, 3));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "negative"));
}

}  // namespace
}  // namespace tavlin
