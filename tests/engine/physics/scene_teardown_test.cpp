#include <gtest/gtest.h>

#include "engine/object/world.h"
#include "engine/physics/physics_2d.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace engine::test {
namespace {

constexpr uint32_t kSolid = 1u << 0;  // the zone stands on layer 5, out of the casts

// What the probe saw; kept outside it, since the probe is gone once it has looked.
struct ProbeResult {
    Collider2D* hit = nullptr;
    bool cast = false;
};

// Casts down through its own object while being destroyed: what the world still holds then.
class DownProbe : public Component {
public:
    ProbeResult* result = nullptr;
    void OnDestroy() override {
        Vector3 p = transform()->position();
        result->hit = Physics2D::Raycast({p.x, p.y + 3}, {0, -1}, 10, kSolid).collider;
        result->cast = true;
    }
};

class SceneTeardown : public PhysicsTest {
protected:
    GameObject* Ground() {
        GameObject* g = Object("Ground", {0, -0.5f});
        groundCollider = Box(g, {20, 1});
        groundLog = Log(g);
        return g;
    }
    // A crate resting on the ground inside a trigger zone, after a few steps.
    void CrateInZone() {
        GameObject* crate = Object("Crate", {0, 0.5f});
        Body(crate, RigidbodyType2D::Dynamic);
        crateCollider = Box(crate, {1, 1});
        crateLog = Log(crate);
        probed = ProbeResult{};
        crate->AddComponent<DownProbe>()->result = &probed;
        GameObject* zone = Object("Zone", {0, 0.5f}, 5);
        Box(zone, {3, 3}, true);
        Steps(3);
    }
    BoxCollider2D *groundCollider = nullptr, *crateCollider = nullptr;
    ContactLog *groundLog = nullptr, *crateLog = nullptr;
    ProbeResult probed;
};

// A stage change with a persistent ground left behind, and one that empties the world: the
// going colliders are out of every query at once, the staying ones get no exit calls, and
// the next objects collide and overlap as on a fresh world.
TEST_F(SceneTeardown, CollidersGoAtOnceAndTheNextSceneCollidesAsNew) {
    for (bool groundStays : {true, false}) {
        SCOPED_TRACE(groundStays ? "ground stays" : "everything goes");
        Engine::Reset();
        GameObject* ground = Ground();
        if (groundStays) DontDestroyOnLoad(ground);
        CrateInZone();
        ASSERT_EQ(crateLog->Count("collision enter Ground"), 1);
        ASSERT_EQ(crateLog->Count("trigger enter Zone"), 1);
        BoxCollider2D* oldCrate = crateCollider;

        World::Get().DestroyScene(-2);
        World::Get().ProcessDestroys();
        ASSERT_TRUE(probed.cast);
        EXPECT_NE(probed.hit, oldCrate);
        if (groundStays) {
            EXPECT_EQ(probed.hit, groundCollider);
        }
        if (groundStays) {
            size_t before = groundLog->calls.size();
            Steps(2);
            EXPECT_EQ(groundLog->calls.size(), before);  // no exit for the crate that went
        } else {
            EXPECT_EQ(World::Get().objectCount(), 0u);
            Ground();
        }

        CrateInZone();
        Steps(2);
        EXPECT_EQ(crateLog->Count("collision enter Ground"), 1);
        EXPECT_EQ(crateLog->Count("trigger enter Zone"), 1);
        EXPECT_EQ(crateLog->Count("collision exit Ground"), 0);
        EXPECT_EQ(groundLog->Count("collision enter Crate"), groundStays ? 2 : 1);
        EXPECT_EQ(Physics2D::Raycast({0, 3}, {0, -1}, 10, kSolid).collider, crateCollider);
    }
}

}  // namespace
}  // namespace engine::test
