// The policeman's torch: where the spot lands on the ground, how large and how opaque it is,
// and that it goes out where the beam meets no ground and comes back where it meets ground again.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/policeman_light.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace tavlin::test {
namespace {

class PolicemanLightTest : public EnemyTest {
protected:
    // A torch on a guard at x 0 whose light sits 1 above the ground; its beam, tilted 60 degrees
    // below the facing and opening 60 degrees, is 2 long and its edges 3. The spot sprite is
    // `spotWidth` wide.
    PolicemanLight* Torch(bool facingRight, float spotWidth = 2) {
        // A guard without a body, so that he stays where he is put, over ground or not.
        engine::GameObject* carrier = engine::GameObject::Create("Guard");
        carrier->transform()->SetPosition({0, 1, 0});
        if (!facingRight) carrier->transform()->SetLocalScale({-1, 1, 1});
        carrier->AddComponent<CharacterMotor>();
        auto* guard = carrier->AddComponent<EnemyController>();
        engine::GameObject* spotObject = engine::GameObject::Create("Spot");
        spotObject->SetLayer(kLayer);
        auto* spot = spotObject->AddComponent<engine::SpriteRenderer>();
        spot->SetSprite(engine::Sprite::Create("spot", {0, 0, spotWidth * 100, 50}));
        spot->SetColor({1, 1, 1, 0.3f});
        engine::GameObject* o = engine::GameObject::Create("Torch");
        o->SetActive(false);
        o->transform()->SetParent(guard->transform(), false);
        auto* light = o->AddComponent<PolicemanLight>();
        light->lightCircle = spot;
        light->controller = guard;
        light->angleCorrection = -60;
        light->spread = 60;
        light->maxDistance = 2;
        light->maxAlpha = 0.2f;
        o->SetActive(true);
        Step(2);
        return light;
    }
    static engine::Vector3 SpotAt(const PolicemanLight* l) { return l->lightCircle->transform()->position(); }
    static float SpotScale(const PolicemanLight* l) { return l->lightCircle->transform()->localScale().x; }
};

TEST_F(PolicemanLightTest, TheSpotLiesWhereTheCastsMeetTheGround) {
    struct Case {
        const char* what;
        float groundFrom, groundTo;  // the ground's top at y 0 between these x (facing right)
        bool facingRight;
        float spotWidth;
        float x, scale;
    };
    // Facing right the centre ray meets the ground at x 0.577 (a third of its length short of the
    // end), the lower edge straight below the light at 0 and the upper edge at 1.732.
    for (const Case& c : std::vector<Case>{
             {"both edges: their midpoint, their span", -5, 5, true, 2, 0.866f, 0.866f},
             {"mirrored with the facing", -5, 5, false, 2, -0.866f, 0.866f},
             {"no ground below the light: the centre, the span doubled", 0.3f, 5, true, 2, 0.577f, 1.155f},
             {"the doubled span is capped at 1.5 widths", 0.3f, 5, true, 1, 0.577f, 1.5f},
             {"centre hit only: the centre, no span", 0.4f, 0.8f, true, 2, 0.577f, 0}}) {
        SCOPED_TRACE(c.what);
        const float sign = c.facingRight ? 1.f : -1.f;
        const float mid = sign * (c.groundFrom + c.groundTo) / 2;
        engine::GameObject* ground = Wall("Ground", {mid, -0.5f}, {c.groundTo - c.groundFrom, 1});
        PolicemanLight* light = Torch(c.facingRight, c.spotWidth);
        Step();
        engine::GameObject* spot = light->lightCircle->gameObject();
        ASSERT_TRUE(spot->activeSelf());
        EXPECT_NEAR(SpotAt(light).x, c.x, 1e-3f);
        EXPECT_NEAR(SpotAt(light).y, 0, 1e-3f);
        EXPECT_NEAR(SpotScale(light), c.scale, 1e-3f);
        EXPECT_FLOAT_EQ(light->lightCircle->transform()->localScale().z, 1);
        // The ground a third of the beam away: 0.2 + 0.8 x (1 - 0.577); the colour stays.
        EXPECT_NEAR(light->lightCircle->color().a, 0.2f + 0.8f * (1 - 0.5774f), 1e-3f);
        EXPECT_FLOAT_EQ(light->lightCircle->color().r, 1);
        engine::DestroyNow(light->controller->gameObject());
        engine::DestroyNow(spot);
        engine::DestroyNow(ground);
    }
}

TEST_F(PolicemanLightTest, ABeamThatMeetsNoGroundPutsTheSpotOutUntilItMeetsGroundAgain) {
    engine::GameObject* ground = Wall("Ground", {20, -0.5f}, {4, 1});
    PolicemanLight* light = Torch(true);
    Step();
    engine::GameObject* spot = light->lightCircle->gameObject();
    EXPECT_FALSE(spot->activeSelf());
    ground->transform()->SetPosition({0, -0.5f, 0});
    Step();
    EXPECT_TRUE(spot->activeSelf());
    EXPECT_NEAR(SpotAt(light).x, 0.866f, 1e-3f);
}

}  // namespace
}  // namespace tavlin::test
