// The rolling wheel: a turn of -360 degrees per circumference moved, none for a sprite of zero
// width, none without auto rotation (the push states turn such wheels themselves).
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/mechanisms/tire_rotation.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {
namespace {

class TireRotationTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        MakeReadyRoot();
    }
    // A wheel whose sprite is `width` units wide (none for 0).
    tireRotation* Wheel(float width, bool autoRotation) {
        engine::GameObject* o = engine::GameObject::Create("Wheel");
        auto* sprite = o->AddComponent<engine::SpriteRenderer>();
        if (width > 0) sprite->SetSprite(engine::Sprite::Create("wheel", {0, 0, width * 100, width * 100}));
        auto* t = o->AddComponent<tireRotation>();
        t->useAutoRotation = autoRotation;
        Step();
        return t;
    }
    static float Z(const tireRotation* t) { return t->transform()->localEulerAngles().z; }
};

TEST_F(TireRotationTest, AWheelRollingRightTurnsClockwiseByItsCircumference) {
    tireRotation* wheel = Wheel(1, true);
    EXPECT_NEAR(wheel->x, 3.1415927f, 1e-5);
    wheel->transform()->SetPosition({3.1415927f / 4, 0, 0});  // a quarter of the circumference
    Step();
    EXPECT_NEAR(Z(wheel), 270, 0.01);  // -90 degrees
    EXPECT_FLOAT_EQ(wheel->currentX, 3.1415927f / 4);
}

TEST_F(TireRotationTest, ZeroWidthOrNoAutoRotationNeverTurns) {
    tireRotation* flat = Wheel(0, true);
    tireRotation* pushed = Wheel(1, false);
    pushed->rotationSpeed = 45;
    for (tireRotation* w : {flat, pushed}) w->transform()->SetPosition({2, 0, 0});
    Step(2);
    EXPECT_FLOAT_EQ(Z(flat), 0);
    EXPECT_FLOAT_EQ(Z(pushed), 0);
    EXPECT_FLOAT_EQ(pushed->x, 0);
}

}  // namespace
}  // namespace tavlin::test
