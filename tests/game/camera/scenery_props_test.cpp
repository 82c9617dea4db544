/*
 * Tries out scenery components one at a time, each on a small stage built inside its test: an
 * animated doll and its save, a sprite cut into a column, smoke puffs from a pool, a prop that
 * goes when out of view, and a puppet that copies a figure. The doll and the puppet use animated
 * bodies from the base fixture. What takes time is moved on by Step, while spawning, saving and
 * restoring are called directly and checked at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/object/transform.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/camera.h"
#include "game/camera/pelvorn.h"
#include "game/camera/scenery/copy_cat.h"
#include "game/camera/scenery/destroy_when_out_of_camera.h"
#include "game/camera/scenery/doll_anims.h"
#include "game/camera/trip_camera.h"
#include "game/camera/scenery/repeat_sprite_boundary.h"
#include "game/camera/scenery/spawn_dym.h"
#include "game/characters/animations.h"
#include "game/pools/pool.h"
#include "tests/game/characters/animations_fixture.h"
#include "tests/game/counting_action.h"

namespace tavlin {
namespace {

// Adds to the base fixture a doll with countable start actions and two helpers for following its
// animation.
class SceneryPropsTest : public test::AnimationsTest {
protected:
    // A doll on the child skeleton cycling through a jump, a pick-up and a short step, each with
    // its own start action.
    DollAnims* Doll(test::CountingAction* (&starts)[3]) {
        // The counter at index i belongs to list entry i. They are handed back through the array,
        // so a test can tell which entry started and how often.
        Animations* body = Walker("Doll");
        auto* doll = body->gameObject()->AddComponent<DollAnims>();
        doll->dollAnims = body;
        const std::vector<std::string> tags[3] = {{"Jump", "Long"}, {"Hands"}, {"Walk", "Short"}};
        for (int i = 0; i < 3; ++i) {
            starts[i] = engine::GameObject::Create("Start")->AddComponent<test::CountingAction>();
            ListOfStrings entry;
            entry.tags = tags[i];
            entry.actionOnAnimationStart = starts[i];
            doll->animList.push_back(entry);
        }
        return doll;
    }
    template <class F>
    static void StepUntil(F done, int limit) {
        // The limit ends the wait when the condition does not come true; the checks after the call
        // then fail instead of the test hanging.
        for (int i = 0; i < limit && !done(); ++i) Step();
    }
    // Gives the name on track 0, or an empty string when there is no animation state or nothing
    // plays there.
    static std::string Lead(Animations* a) {
        auto* e = a->spineAnimationState() ? a->spineAnimationState()->GetCurrent(0) : nullptr;
        return e ? e->animationName() : "";
    }
};

TEST_F(SceneryPropsTest, TheDollCyclesAndARestorePlaysTheSavedEntryWithoutItsStartAction) {
    test::CountingAction* starts[3];
    DollAnims* doll = Doll(starts);
    Step();
    EXPECT_EQ(starts[0]->runs, 1);
    EXPECT_EQ(Lead(doll->dollAnims.get()), "Jump");
    StepUntil([&] { return doll->current == 1; }, 120);
    EXPECT_EQ(starts[1]->runs, 1);
    EXPECT_EQ(doll->ProcessSave(), R"({"current":1})");

    struct Case {
        const char* saved;
        int current;
        const char* lead;
    };
    // The cases build on each other. A saved 4 is wrapped round the three entries to 1 (4 - 3),
    // and the empty save then leaves the doll at that 1.
    for (Case c : {Case{R"({"current":2})", 2, "Step_Forward"}, Case{R"({"current":4})", 1, "PickUp"},
                   Case{"", 1, "PickUp"}}) {
        SCOPED_TRACE(c.saved);
        // Taken anew for each case, because a restore must leave all three counters as they are.
        const int before[3] = {starts[0]->runs, starts[1]->runs, starts[2]->runs};
        doll->RestoreFromSave(c.saved);
        EXPECT_EQ(doll->current, c.current);
        EXPECT_EQ(Lead(doll->dollAnims.get()), c.lead);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(starts[i]->runs, before[i]);
    }
    // The cycle goes on from the restored entry, with its start actions again.
    doll->RestoreFromSave(R"({"current":2})");
    // From the last entry the cycle wraps to 0, which is the second run of the first start action.
    StepUntil([&] { return doll->current == 0; }, 120);
    EXPECT_EQ(starts[0]->runs, 2);
    EXPECT_EQ(Lead(doll->dollAnims.get()), "Jump");
}

TEST_F(SceneryPropsTest, ADollWithoutEntriesDoesNothing) {
    Animations* body = Walker("Doll");
    auto* doll = body->gameObject()->AddComponent<DollAnims>();
    doll->dollAnims = body;
    Step(3);
    // With no entries there is nothing to wrap the saved 3 to, so current has to stay 0 and the
    // body keeps its idle animation.
    doll->RestoreFromSave(R"({"current":3})");
    EXPECT_EQ(doll->current, 0);
    EXPECT_EQ(Lead(body), "Idle");
}

TEST_F(SceneryPropsTest, AStretchedSpriteBecomesAColumnOfItsRoundedHeight) {
    struct Case {
        float height;  // world units, the sprite being 1 unit high
        size_t copies;
    };
    // Halves go to the even number: 2.5 gives 2 copies and 3.5 gives 4. A height of 0 gives none.
    for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.height);
        engine::GameObject* o = engine::GameObject::Create("Pole");
        o->transform()->SetPosition({3, 10, 0});
        o->transform()->SetLocalScale({1, c.height, 1});
        auto* stretched = o->AddComponent<engine::SpriteRenderer>();
        stretched->SetSprite(engine::Sprite::Create("pole", {0, 0, 100, 100}));
        o->AddComponent<RepeatSpriteBoundary>();
        const auto pieces = o->transform()->children();
        ASSERT_EQ(pieces.size(), c.copies);
        // The pieces take the place of the stretched sprite, so it is hidden only when there is at
        // least one.
        EXPECT_EQ(stretched->enabled(), c.copies == 0);
        // One piece at the object, the others one unscaled height further down each.
        std::vector<float> ys;
        for (engine::Transform* p : pieces) {
            ys.push_back(p->position().y);
            // A piece inherits the stretch of its parent and has to undo it: under a height of 2.5
            // its local scale must be 0.4 to come out at 1.
            EXPECT_NEAR(p->lossyScale().y, 1, 1e-4);
        }
        // Sorting the reversed range puts the highest piece first, so the check does not depend on
        // the order of the children. For 3.5 the heights are 10, 9, 8 and 7.
        std::sort(ys.rbegin(), ys.rend());
        for (size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], 10.f - static_cast<float>(i), 1e-4);
    }
}

TEST_F(SceneryPropsTest, SmokePuffsComeWithinTheOffsetsAndGoBackToThePool) {
    engine::GameObject* puff = engine::GameObject::Create("Puff");
    puff->AddComponent<Allow_Destruction>();
    puff->SetActive(false);
    engine::GameObject* o = engine::GameObject::Create("Chimney");
    o->transform()->SetPosition({100, 5, 0});
    auto* pool = o->AddComponent<Pool>();
    pool->pooledPrefab = puff;
    pool->MAX = 40;
    auto* smoke = o->AddComponent<Spawn_Dym>();
    Step();

    std::set<int> offsets;
    // The offsets are random, so many spawns are made to have both ends of the range turn up.
    for (int i = 0; i < 400; ++i) {
        smoke->Spawn();
        // Puffs that went back stay in the list but inactive, and their old positions must not be
        // counted.
        for (auto& p : pool->spawnedObjects)
            if (p->activeSelf()) offsets.insert(static_cast<int>(std::lround(p->transform()->position().x)) - 100);
        smoke->OnDisable();  // back to the pool at once
    }
    // The set is sorted, so its first and last values are the smallest and the largest offset
    // seen.
    EXPECT_EQ(*offsets.begin(), -3);
    EXPECT_EQ(*offsets.rbegin(), 6);

    // A wave: three puffs at once, back after 2.6 s.
    smoke->SpawnWave();
    EXPECT_EQ(smoke->livePuffs(), 3);
    // At 30 frames a second 75 steps are 2.5 s and ten more make 2.83 s, one on each side of the
    // 2.6 s.
    Step(75);
    EXPECT_EQ(smoke->livePuffs(), 3);
    Step(10);
    EXPECT_EQ(smoke->livePuffs(), 0);
    EXPECT_EQ(pool->current, 3);

    // Disabled mid-puff, the spawner hands its puffs back.
    smoke->SpawnWave();
    // No step follows, so the puffs have to be back as part of the disabling and not when their
    // time is up.
    smoke->SetEnabled(false);
    EXPECT_EQ(smoke->livePuffs(), 0);
    EXPECT_EQ(pool->current, 3);
}

TEST_F(SceneryPropsTest, APropGoesOnceTheViewHasLeftItBeyondTheMargin) {
    engine::GameObject* view = engine::GameObject::Create("Rig");
    auto* camera = view->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    camera->SetAspect(2);  // half the width: 10
    auto* follow = view->AddComponent<Pelvorn>();
    follow->myTripCamera = view->AddComponent<TripCamera>();
    follow->myTripCamera->cameraMain = camera;
    Pelvorn::currentCamera = follow;
    struct Case {
        float x;
        bool stays;
    };
    const Case cases[] = {{9, true}, {11.9f, true}, {12.1f, false}, {-12.1f, false}};
    // These references test false once their object is destroyed, so they can be checked after the
    // props have gone.
    std::vector<engine::Ref<engine::GameObject>> props;
    for (const Case& c : cases) {
        engine::GameObject* o = engine::GameObject::Create("Prop");
        o->transform()->SetPosition({c.x, 0, 0});
        // Half the view, 10, plus this margin of 2 puts the limit at 12 on both sides: 11.9 stays
        // and 12.1 goes.
        o->AddComponent<DestroyWhenOutOfCamera>()->offsetFromCamera = 2;
        props.emplace_back(o);
    }
    Step(2);
    for (size_t i = 0; i < props.size(); ++i) EXPECT_EQ(static_cast<bool>(props[i]), cases[i].stays) << cases[i].x;
    // Without a leading camera nothing goes.
    Pelvorn::currentCamera = nullptr;
    // This prop survived at 11.9. At 50 it would be far past the limit if a camera were leading.
    props[1]->transform()->SetPosition({50, 0, 0});
    Step();
    EXPECT_TRUE(props[1]);
}

TEST_F(SceneryPropsTest, APuppetCopiesMovesAndFacingAndFreezesWithItsFigure) {
    Animations* figure = Walker("Figure", 0);
    Animations* puppet = Walker("Puppet", 10);
    puppet->gameObject()->SetActive(false);
    auto* copy = puppet->gameObject()->AddComponent<CopyCat>();
    copy->copyTargetTransform = figure->transform();
    copy->copyTargetAnim = figure;
    // The figure moves by 2, so the puppet goes from 10 to 10 + 2 * 0.5 = 11.
    copy->movescale = 0.5f;
    puppet->gameObject()->SetActive(true);
    Step();
    figure->transform()->SetPosition({2, 0, 0});
    figure->SetAnimation("Walk", true);
    figure->transform()->SetLocalScale({-1, 1, 1});
    Step(20);  // the puppet's own table passes through its step into the walk
    EXPECT_NEAR(puppet->transform()->position().x, 11, 1e-4);
    EXPECT_EQ(Lead(puppet), "Walk");
    EXPECT_LT(puppet->transform()->localScale().x, 0);
    // The figure moves on to 6 while inactive. A puppet that still followed would stand at 13, so
    // 11 shows that it froze.
    figure->gameObject()->SetActive(false);
    figure->transform()->SetPosition({6, 0, 0});
    Step(5);
    EXPECT_NEAR(puppet->transform()->position().x, 11, 1e-4);
    EXPECT_EQ(Lead(puppet), "Walk");
}

}  // namespace
}  // namespace tavlin
