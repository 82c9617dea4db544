// The rotator: degrees per second of scaled time about its own axis while enabled, the axis and
// speed read from a scene, and nothing for a disabled rotator, a zero axis or a broken speed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/register_animation.h"
#include "engine/animation/rotator.h"
#include "engine/core/time.h"
#include "engine/object/transform.h"
#include "tests/engine_fixture.h"

namespace engine {
namespace {

class RotatorTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterAnimationComponents();
    }
    static Rotator* Make(Vector3 axis, float speed) {
        auto* r = GameObject::Create("Gear")->AddComponent<Rotator>();
        r->axis = axis;
        r->speed = speed;
        return r;
    }
};

TEST_F(RotatorTest, TurnsBySpeedTimesScaledTimeAboutItsAxis) {
    Rotator* r = Make({0, 0, 2}, 90);  // the axis' length does not matter
    Step(10, 0.05f);
    EXPECT_NEAR(r->transform()->localEulerAngles().z, 45, 0.01);
    Time::SetTimeScale(0.5f);
    Step(10, 0.05f);
    EXPECT_NEAR(r->transform()->localEulerAngles().z, 67.5, 0.01);
    Time::SetTimeScale(1);
    r->speed = -90;
    Step(20, 0.05f);
    EXPECT_NEAR(r->transform()->localEulerAngles().z, 337.5, 0.01);
}

TEST_F(RotatorTest, TurnsAboutItsOwnAxisOnceTilted) {
    Rotator* r = Make({0, 1, 0}, 30);
    r->transform()->SetLocalEulerAngles({0, 0, 90});
    Step(10, 0.1f);
    // Its own y axis, tipped onto the world's -x, stays put; its face turns 30 degrees about it.
    const Vector3 up = r->transform()->up();
    EXPECT_NEAR(up.x, -1, 1e-4);
    EXPECT_NEAR(up.y, 0, 1e-4);
    const Vector3 forward = r->transform()->forward();
    EXPECT_NEAR(forward.z, std::cos(30 * 3.14159265f / 180), 1e-4);
    EXPECT_NEAR(std::fabs(forward.y), 0.5f, 1e-4);
}

TEST_F(RotatorTest, DisabledZeroAxisOrBrokenSpeedTurnNothing) {
    Rotator* off = Make({0, 0, 1}, 90);
    off->SetEnabled(false);
    Rotator* noAxis = Make({0, 0, 0}, 90);
    Rotator* nan = Make({0, 0, 1}, std::numeric_limits<float>::quiet_NaN());
    Rotator* inf = Make({0, 0, 1}, std::numeric_limits<float>::infinity());
    Step(10, 0.05f);
    for (Rotator* r : {off, noAxis, nan, inf}) {
        const Vector3 e = r->transform()->localEulerAngles();
        EXPECT_NEAR(e.x + e.y + e.z, 0, 1e-4);
    }
    off->SetEnabled(true);
    Step(10, 0.05f);
    EXPECT_NEAR(off->transform()->localEulerAngles().z, 45, 0.01);
}

TEST_F(RotatorTest, AxisAndSpeedComeFromTheScene) {
    auto roots = LoadSceneText(R"({"objects": [{"id": "g", "name": "Gear", "components": [
        {"type": "Rotator", "id": "r", "fields": {"axis": [0, 0, -1], "speed": 40}}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    auto* r = roots[0]->GetComponent<Rotator>();
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->speed, 40);
    EXPECT_FLOAT_EQ(r->axis.z, -1);
    Step(10, 0.1f);
    EXPECT_NEAR(r->transform()->localEulerAngles().z, 320, 0.01);
}

}  // namespace
}  // namespace engine
