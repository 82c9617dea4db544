/*
 * Fades a porch sprite and its two beams by passing a child's collider straight to the group's
 * trigger methods, then reads the sprites' alphas and the group's flags. Each test builds the
 * group before it makes the root ready, and the sprite list counts as built once `wait` is false,
 * a frame after that. Tests that look at the list or at the alphas therefore step a frame first,
 * while those that look at interpolateDown don't.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/alpha_group.h"
#include "game/characters/character_controler.h"
#include "game/save/alpha_save.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin {
namespace {

class AlphaGroupTest : public test::RootTest {
protected:
    // A porch with its own sprite and two child sprites, min alpha 0.2.
    AlphaGroup* Porch() {
        engine::GameObject* o = engine::GameObject::Create("Porch");
        own = o->AddComponent<engine::SpriteRenderer>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* c = engine::GameObject::Create("Beam");
            c->transform()->SetParent(o->transform(), false);
            beams.push_back(c->AddComponent<engine::SpriteRenderer>());
        }
        auto* group = o->AddComponent<AlphaGroup>();
        group->minAlpha = 0.2f;
        return group;
    }
    // The object stays inactive: the tests hand its collider to the trigger methods themselves, so
    // physics need not find it.
    engine::Collider2D* Child(CharacterType type) {
        engine::GameObject* o = engine::GameObject::Create("Child");
        o->SetActive(false);
        o->SetTag("Player");
        o->AddComponent<CharacterControler>()->myType = type;
        return o->AddComponent<engine::BoxCollider2D>();
    }
    // Seconds until the sprite's alpha reaches `alpha`, stepping frames of 1/30 s.
    float SecondsTo(engine::SpriteRenderer* sr, float alpha) {
        // Gives up after 300 frames, ten seconds, and the -1 then fails the comparison in the
        // test.
        for (int frame = 1; frame <= 300; ++frame) {
            Step();
            if (std::abs(sr->color().a - alpha) < 1e-5f) return frame / 30.f;
        }
        return -1;
    }
    engine::SpriteRenderer* own = nullptr;
    std::vector<engine::SpriteRenderer*> beams;
};

TEST_F(AlphaGroupTest, OwnSpriteListedThriceFadesThreeTimesFaster) {
    AlphaGroup* group = Porch();
    MakeReadyRoot();
    Step();
    ASSERT_FALSE(group->wait);
    EXPECT_EQ(group->rends.size(), 5u);  // own, own, own, beam, beam
    group->OnTriggerEnter2D(Child(CharacterType::girl));
    EXPECT_NEAR(SecondsTo(own, 0.2f), 0.53f, 0.02f);
    // The beams were fading during the first count too, so about that time is added to the second.
    // Three list entries against one turn 1.6 s into 1.6 / 3 = 0.53 s for the porch's own sprite.
    EXPECT_NEAR(SecondsTo(beams[0], 0.2f) + 0.5667f, 1.6f, 0.04f);
}

TEST_F(AlphaGroupTest, StaysFadedUntilTheLastOneLeaves) {
    AlphaGroup* group = Porch();
    MakeReadyRoot();
    engine::Collider2D* boy = Child(CharacterType::boy);
    engine::Collider2D* girl = Child(CharacterType::girl);
    group->OnTriggerEnter2D(boy);
    group->OnTriggerEnter2D(girl);
    group->OnTriggerExit2D(boy);
    EXPECT_TRUE(group->interpolateDown);
    group->OnTriggerExit2D(girl);
    EXPECT_FALSE(group->interpolateDown);
}

TEST_F(AlphaGroupTest, ACameraGroupIgnoresTheChildren) {
    AlphaGroup* group = Porch();
    group->reactToCamera = true;
    MakeReadyRoot();
    group->OnTriggerEnter2D(Child(CharacterType::boy));
    EXPECT_FALSE(group->interpolateDown);
}

TEST_F(AlphaGroupTest, AlphasRestoredBeforeTheListsExistAreAppliedOnceBuilt) {
    AlphaGroup* group = Porch();
    ASSERT_TRUE(group->wait);
    group->blendTime = 0;  // nothing fades meanwhile
    // The alphas go by list entry: three for the own sprite, equal so that their order can't
    // matter, then 0.3 and 0.4 for the beams.
    group->RestoreAlphas({0.5f, 0.5f, 0.5f, 0.3f, 0.4f});
    MakeReadyRoot();
    Step();
    ASSERT_FALSE(group->wait);
    EXPECT_FLOAT_EQ(beams[0]->color().a, 0.3f);
    EXPECT_FLOAT_EQ(beams[1]->color().a, 0.4f);
    // The record reads the built list, one alpha per entry.
    AlphaSave save(*group, "g", "c");
    EXPECT_EQ(save.alphas.size(), 5u);
}

}  // namespace
}  // namespace tavlin
