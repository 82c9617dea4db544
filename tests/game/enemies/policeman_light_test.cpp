// The policeman's torch: where the spot lands on the ground, how large and how opaque it is,
// that it goes out where the beam meets no ground and comes back where it meets ground again,
// and the colour cues of the guard's skeleton.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/application.h"
#include "engine/register_engine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/animations.h"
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

// The guard's own skeleton cues the torch: red when he is surprised, white on his patrol.
TEST_F(PolicemanLightTest, TheSkeletonsCuesColourTheBeamAndKeepTheSpotsOpacity) {
    engine::RegisterEngineComponents();
    engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
    auto roots = LoadSceneText(R"({"name": "t", "objects": [{"id": "g", "name": "Guard", "components": [
        {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/guard", "AnimationName": "IDLE_STAND_01", "loop": true}},
        {"type": "AnimationsContainer", "fields": {"transitionTable": "animations/guard_table"}},
        {"type": "CharacterMotor", "id": "g-motor"},
        {"type": "EnemyAnimation", "id": "g-anim"},
        {"type": "EnemyController", "id": "g-enemy", "fields": {"animator": {"$ref": "g-anim"}, "motor": {"$ref": "g-motor"}}}]},
      {"name": "Torch", "parent": "g", "components": [{"type": "PolicemanLight", "fields": {"lightCone": {"$ref": "cone"},
        "lightCircle": {"$ref": "spot"}, "controller": {"$ref": "g-enemy"}, "redLightColor": {"r": 1, "g": 0.2, "b": 0.1, "a": 0.5}}}]},
      {"name": "Cone", "parent": "g", "components": [{"type": "SpriteRenderer", "id": "cone"}]},
      {"name": "Spot", "components": [{"type": "SpriteRenderer", "id": "spot", "fields": {"color": {"r": 1, "g": 1, "b": 1, "a": 0.4}}}]}]})");
    ASSERT_EQ(roots.size(), 2u);  // the guard and the spot
    auto* guard = roots[0]->GetComponent<EnemyController>();
    auto* light = roots[0]->GetComponentInChildren<PolicemanLight>();
    Step(3);
    ASSERT_TRUE(guard->animator && light->lightCone && light->lightCircle);
    guard->animator->SetAnimation("ZASKOCZENIE_01");
    Step(5);
    const engine::Color red = light->lightCone->color();
    EXPECT_FLOAT_EQ(red.g, 0.2f);
    EXPECT_FLOAT_EQ(red.a, 0.5f) << "the cone takes the colour whole";
    const engine::Color spot = light->lightCircle->color();
    EXPECT_FLOAT_EQ(spot.b, 0.1f);
    EXPECT_FLOAT_EQ(spot.a, 0.4f) << "the spot keeps its opacity";
    guard->animator->SetAnimation("MARSZ_PATROL_01");
    Step(5);
    EXPECT_FLOAT_EQ(light->lightCone->color().g, 1);
    EXPECT_FLOAT_EQ(light->lightCircle->color().b, 1);
    EXPECT_FLOAT_EQ(light->lightCircle->color().a, 0.4f);
}

}  // namespace
}  // namespace tavlin::test
