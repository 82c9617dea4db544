/*
 * Casts rays at box and sphere colliders and checks which are hit, how far off and in what order.
 * RaycastAll writes its hits, nearest first, into a buffer the caller owns and returns their
 * number, while Raycast gives the first hit alone. No physics step runs between a change and the
 * next cast, so moves, trigger flags and switched-off colliders must count at once.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider_3d.h"
#include "engine/physics/physics_3d.h"
#include "tests/engine_fixture.h"

namespace engine::test {
namespace {

class Rays3D : public EngineTest {
protected:
    static BoxCollider3D* Touchable(const char* name, Vector3 at, int layer = 24) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(at);
        o->SetLayer(layer);
        return o->AddComponent<BoxCollider3D>();
    }
    static constexpr uint32_t kTouchables = (1u << 24) | (1u << 25);
};

TEST_F(Rays3D, ATapHitsTheNearerOfTwoObjectsFirst) {
    BoxCollider3D* far = Touchable("Far", {0, 0, 10});
    BoxCollider3D* near = Touchable("Near", {0, 0, 5}, 25);
    Ray tap({0, 0, -10}, {0, 0, 1});
    RaycastHit hits[4];
    // The far box was made first, so creation order would fail here. The near box spans z 4.5 to
    // 5.5, which puts its front 14.5 from the start at -10.
    ASSERT_EQ(Physics3D::RaycastAll(tap, kTouchables, hits, true), 2);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_NEAR(hits[0].distance, 14.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.z, -1, 1e-4f);
    EXPECT_EQ(hits[0].gameObject()->name(), "Near");
    EXPECT_EQ(hits[1].collider, far);
    RaycastHit first;
    ASSERT_TRUE(Physics3D::Raycast(tap, first, Physics3D::kUnlimited, kTouchables, true));
    EXPECT_EQ(first.collider, near);
}

TEST_F(Rays3D, LayersTriggersDistanceAndSwitchedOffColliders) {
    BoxCollider3D* far = Touchable("Far", {0, 0, 10});
    BoxCollider3D* near = Touchable("Near", {0, 0, 5});
    Touchable("Elsewhere", {0, 0, 2}, 3);
    // Length 2 on purpose: distances must still come out in world units.
    Ray tap({0, 0, -10}, {0, 0, 2});
    RaycastHit hits[4];
    EXPECT_EQ(Physics3D::RaycastAll(tap, kTouchables, hits, true), 2);  // layer 3 not asked for
    near->SetIsTrigger(true);
    ASSERT_EQ(Physics3D::RaycastAll(tap, kTouchables, hits, true), 1);
    EXPECT_EQ(hits[0].collider, far);
    // With the last flag false, triggers count as hits again.
    EXPECT_EQ(Physics3D::RaycastAll(tap, kTouchables, hits, false), 2);
    // The fronts lie 14.5 and 19.5 away, so 16 reaches one box. Measured in multiples of the
    // direction, it would reach both.
    EXPECT_EQ(Physics3D::RaycastAll(tap, kTouchables, hits, false, 16.f), 1);  // a finite ray
    far->SetEnabled(false);
    EXPECT_EQ(Physics3D::RaycastAll(tap, kTouchables, hits, true), 0);
    // The near trigger lies on the ray, but the count is held to the room in the buffer.
    EXPECT_EQ(Physics3D::RaycastAll(tap, kTouchables, std::span<RaycastHit>{}, false), 0);
}

TEST_F(Rays3D, TurnedAndScaledBoxesAndSpheres) {
    BoxCollider3D* box = Touchable("Phone", {0, 0, 0});
    box->SetSize({4, 1, 1});
    box->transform()->SetEulerAngles({0, 0, 90});  // now tall
    RaycastHit hit;
    // After the quarter turn the box reaches 2 up and 0.5 sideways, so 1.8 hits upwards and misses
    // sideways.
    EXPECT_TRUE(Physics3D::Raycast(Ray({0, 1.8f, -5}, {0, 0, 1}), hit));
    EXPECT_FALSE(Physics3D::Raycast(Ray({1.8f, 0, -5}, {0, 0, 1}), hit));
    EXPECT_FALSE(Physics3D::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));  // from inside: no hit

    GameObject* o = GameObject::Create("Dish");
    o->transform()->SetPosition({10, 0, 0});
    o->transform()->SetLocalScale({2, 2, 2});
    auto* sphere = o->AddComponent<SphereCollider3D>();
    ASSERT_TRUE(Physics3D::Raycast(Ray({10, 0, -5}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, sphere);
    // Scale 2 makes the sphere's radius 1, so its front is at z -1, 4 from the start.
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    EXPECT_NEAR(sphere->bounds().size().x, 2, 1e-4f);
}

}  // namespace
}  // namespace engine::test
