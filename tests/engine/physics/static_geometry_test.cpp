#include <gtest/gtest.h>

#include "engine/object/world.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace engine::test {
namespace {

using StaticGeometry = PhysicsTest;

// Trigger zones without a body. One that moves for the first time, and then again, keeps the
// body inside it without a new enter or any exit, and queries find it where it went, in cells
// near and far from the origin among many other zones.
TEST_F(StaticGeometry, AMovingZoneKeepsItsPairsAndIsFoundWhereItWent) {
    for (float x : {0.f, 1000.f, -70.f}) {
        SCOPED_TRACE(x);
        Engine::Reset();
        GameObject* zone = Object("Zone", {x, 0});
        auto* zoneCollider = Box(zone, {3, 3}, true);
        for (int i = 0; i < 80; ++i) Box(Object("Other", {x - 200 + 5.f * static_cast<float>(i), 10}), {1, 1}, true);
        GameObject* crate = Object("Crate", {x, 0});
        Body(crate, RigidbodyType2D::Kinematic);
        Box(crate, {1, 1});
        ContactLog* log = Log(crate);
        Steps(3);
        ASSERT_EQ(log->Count("trigger enter Zone"), 1);

        for (int move = 0; move < 3; ++move) {
            zone->transform()->SetPosition({x + 0.01f * static_cast<float>(move + 1), 0, 0});
            Steps(2);
        }
        EXPECT_EQ(log->Count("trigger enter Zone"), 1);
        EXPECT_EQ(log->Count("trigger exit Zone"), 0);
        EXPECT_EQ(log->Count("trigger stay Zone"), static_cast<int>(log->calls.size()) - 1);

        zone->transform()->SetPosition({x + 20, 0, 0});
        EXPECT_EQ(Physics2D::OverlapPoint({x + 20, 0}), zoneCollider);
        EXPECT_EQ(Physics2D::OverlapPoint({x - 1.2f, 0}), nullptr);
        Steps(2);
        EXPECT_EQ(log->Count("trigger exit Zone"), 1);
        EXPECT_EQ(log->Count("trigger enter Other"), 0);
    }
}

// A persistent zone with no pieces yet outlives a stage change that takes everything else, and
// gets its pieces afterwards.
TEST_F(StaticGeometry, AnEmptyPersistentColliderOutlivesAStageChange) {
    GameObject* keeper = Object("Keeper", {2, 0});
    auto* polygon = keeper->AddComponent<PolygonCollider2D>();
    const Vector2 none[] = {{0, 0}, {1, 0}};
    polygon->SetPoints(none);
    polygon->SetIsTrigger(true);
    DontDestroyOnLoad(keeper);
    Box(Object("Zone", {0, 0}), {1, 1}, true);
    Steps(1);
    ASSERT_EQ(polygon->shapeCount(), 0);

    World::Get().DestroyScene(-2);
    World::Get().ProcessDestroys();
    EXPECT_FALSE(polygon->OverlapPoint({2, 0}));
    const Vector2 square[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    polygon->SetPoints(square);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), polygon);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    Steps(1);
    EXPECT_EQ(polygon->shapeCount(), 1);
}

}  // namespace
}  // namespace engine::test
