// Fishing: the rod starts it on the action key, the aimed speeds keep inside their bounds, an
// obstacle hides the arc from where it touches, the reel pulls toward the fifth node, the hook
// brings its item home, and every way out takes the hook and its line away.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/character_states/state_fishing.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait.h"
#include "game/mechanisms/fishing_rod.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/item_manager.h"
#include "game/mechanisms/rope_script.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

// The girl steering at x 0, facing right, wielding a rod whose hook has a line without nodes of
// its own (the tests lay them), the boy waiting at x -3.
class FishingTest : public PairTest {
protected:
    // The base set-up runs first, since the pair is made on top of it. The last argument of
    // MakePair gives control to the girl instead of the boy.
    void SetUp() override {
        PairTest::SetUp();
        MakePair(-3, 0, false);
        holder = girl->gameObject()->AddComponent<itemManager>();
        GameObject* hook = GameObject::Create("Hook");
        // Hook and dot are inactive templates that the state copies for each cast. The same rod
        // can therefore be cast again after its earlier hook was destroyed.
        hook->SetActive(false);
        hook->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        hook->AddComponent<RopeScript>();
        GameObject* dot = GameObject::Create("Dot");
        dot->SetActive(false);
        dot->AddComponent<engine::SpriteRenderer>();
        rod = GameObject::Create("Rod")->AddComponent<FishingRod>();
        rod->rod = hook;
        rod->trajectoryPointTemplate = dot;
        girl->myState.isWieldingFishingRod = true;
        girl->nearbyObjects.currentFishingRod = rod;
    }
    // Null unless the girl is fishing right now. The pointer goes stale when she leaves the state,
    // so tests read it only before that.
    State_Fishing* Fishing() const { return dynamic_cast<State_Fishing*>(girl->currentState().get()); }
    // Free movement's action key, then the cast.
    State_Fishing* Cast() {
        // The first press starts fishing, the step between gives it an aiming frame, and the
        // second press casts. Returns null if the first press did not start fishing.
        Press({.actionButtonDown = true});
        State_Fishing* f = Fishing();
        if (!f) return nullptr;
        Step();
        Press({.actionButtonDown = true});
        return f;
    }
    // Counts the dots that are visible at the moment, skipping any that are gone.
    static int Shown(const State_Fishing& f) {
        int n = 0;
        for (const auto& dot : f.trajectoryPoints) n += dot && dot->activeSelf() ? 1 : 0;
        return n;
    }

    // The girl's item holder, where a caught item ends up.
    itemManager* holder = nullptr;
    FishingRod* rod = nullptr;
};

TEST_F(FishingTest, TheActionKeyStartsFishingWithThirtyDotsOnlyWithARod) {
    Press({.actionButtonDown = true});
    State_Fishing* f = Fishing();
    ASSERT_TRUE(f);
    // All the dots are created on entry and only shown or hidden afterwards, so the count does not
    // depend on the aim.
    EXPECT_EQ(f->trajectoryPoints.size(), 30u);
    EXPECT_EQ(Shown(*f), 0) << "hidden until the first aiming frame";
    Step();
    EXPECT_GT(Shown(*f), 0);

    girl->stateMachine->SwitchState(std::make_shared<State_Fishing>(nullptr));
    EXPECT_TRUE(dynamic_cast<State_FreeMove*>(girl->currentState().get())) << "no rod: free movement at once";
}

TEST_F(FishingTest, TheAimedSpeedsStayStrictlyInsideTheirBoundsAndStartAgainAfterACast) {
    Press({.actionButtonDown = true});
    State_Fishing* f = Fishing();
    ASSERT_TRUE(f);
    struct Case {
        engine::Vector2 stick;
        float nearX, nearY;
    } cases[] = {{{1, 1}, 40, 60}, {{-1, -1}, 0, 1}, {{1, -1}, 40, 1}};
    // Two opposite corners push both speeds to the same end; the third case sends them to
    // different ends, which shows that each axis is bounded by itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << ", " << c.stick.y);
        Hold({.leftStick = c.stick});
        Step(600);  // twenty seconds: longer than any bound is away
        EXPECT_GT(f->shootingVelocityX, 0.f);
        EXPECT_LT(f->shootingVelocityX, 40.f);
        EXPECT_GT(f->shootingVelocityY, 1.f);
        EXPECT_LT(f->shootingVelocityY, 60.f);
        // Being within 0.5 of the bound shows that the speed really travelled there from its start
        // of 20, while the strict checks above show that it never reached the bound.
        EXPECT_NEAR(f->shootingVelocityX, c.nearX, 0.5f);
        EXPECT_NEAR(f->shootingVelocityY, c.nearY, 0.5f);
    }
    Press({.actionButtonDown = true});
    // Casting stays in the same state object, so f is still valid. It marks the cast, puts both
    // speeds back to 20 and hides the dots.
    EXPECT_TRUE(f->set);
    EXPECT_EQ(f->shootingVelocityX, 20.f);
    EXPECT_EQ(f->shootingVelocityY, 20.f);
    EXPECT_EQ(Shown(*f), 0);
}

TEST_F(FishingTest, AnObstacleUnderTheArcHidesTheDotItTouchesAndEveryLaterDot) {
    Box("Wall", {3, 3}, {0.4f, 10});  // the dots lie one unit apart in x at the start speeds
    Press({.actionButtonDown = true});
    State_Fishing* f = Fishing();
    ASSERT_TRUE(f);
    Step();
    // The thin wall at x 3 touches only dot 3. Dots 0 to 2 stay visible, and the later ones hide
    // too although they touch nothing themselves.
    for (size_t i = 0; i < f->trajectoryPoints.size(); ++i)
        EXPECT_EQ(f->trajectoryPoints[i]->activeSelf(), i < 3) << "dot " << i;
}

TEST_F(FishingTest, TheReelPullsTowardTheFifthNodeAndTheHookBringsItsItemHome) {
    State_Fishing* f = Cast();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->set && f->rod);
    RopeScript* line = f->rod->GetComponent<RopeScript>();
    GameObject* carrier = line->thisParent.get();
    GameObject* nodes = line->pointsParent.get();
    ASSERT_TRUE(carrier && nodes);
    // Held still far away in the air, with a line laid by hand: nodes 1 to 5 at x 5 down to 1.
    auto* body = carrier->GetComponent<engine::Rigidbody2D>();
    // A kinematic body without velocity is not pulled down, so the hook stays where the test puts
    // it.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetVelocity({0, 0});
    // Body and transform are both moved, so neither keeps an old position that the next step could
    // read.
    body->SetPosition({6, 1});
    carrier->transform()->SetPosition({6, 1, 0});
    // Switched off so that the rope does not change the list while the test lays its own nodes.
    line->SetEnabled(false);
    // Keeps the first entry only, so the five nodes added below take the indices 1 to 5.
    line->list.resize(1);
    for (int k = 1; k <= 5; ++k) {
        GameObject* node = GameObject::Create("Node");
        node->transform()->SetParent(nodes->transform(), false);
        node->transform()->SetPosition({6.f - static_cast<float>(k), 1, 0});
        line->list.emplace_back(node);
    }
    GameObject* fish = GameObject::Create("Fish");
    fish->SetTag("Item");
    fish->AddComponent<engine::Rigidbody2D>();
    fish->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* fishItem = fish->AddComponent<ItemBehavior>();
    // The catch is made by calling the trigger handler directly, so the fish need not be placed
    // near the hook.
    line->OnTriggerEnter2D(fish->GetComponent<engine::Collider2D>());

    Press({.actionButtonDown = true});
    EXPECT_FALSE(f->reel) << "not before the hook has touched the ground";
    // Stands in for the hook landing; the same key press that was ignored a moment ago now starts
    // the reel.
    line->groundAlreadyHit = true;
    Press({.actionButtonDown = true});
    EXPECT_TRUE(f->reel);
    Step();
    // The fifth node, counting from index 0, is list[4] at x 6 - 4 = 2. The hook is at x 6, so the
    // pull is 2 - 6 = -4 along x and nothing along y.
    EXPECT_NEAR(body->velocity().x, 2 - 6, 1e-4f);  // node 4 at x 2
    EXPECT_NEAR(body->velocity().y, 0, 1e-4f);

    // These references turn false once their object is destroyed, which plain pointers could not
    // show.
    engine::Ref<GameObject> carrierRef = carrier, nodesRef = nodes;
    // Brought close to the girl at x 0, the hook counts as home: a single step ends fishing, hands
    // over the item and removes the line.
    body->SetPosition({1, 1});
    carrier->transform()->SetPosition({1, 1, 0});
    Step();
    EXPECT_TRUE(dynamic_cast<State_FreeMove*>(girl->currentState().get()));
    EXPECT_EQ(holder->held(), fishItem);
    EXPECT_FALSE(carrierRef);
    EXPECT_FALSE(nodesRef);
}

TEST_F(FishingTest, EveryOtherWayOutTakesTheHookAndTheLineAway) {
    enum class Out { Switched, HookDestroyed, HookFell };
    for (Out out : {Out::Switched, Out::HookDestroyed, Out::HookFell}) {
        SCOPED_TRACE(static_cast<int>(out));
        // Casting begins from free movement, and the first round leaves the girl in State_Wait, so
        // each round puts her back first.
        girl->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
        State_Fishing* f = Cast();
        ASSERT_TRUE(f && f->rod);
        RopeScript* line = f->rod->GetComponent<RopeScript>();
        // Taken before the way out runs, because afterwards the state and everything it owned may
        // be gone.
        engine::Ref<GameObject> hook = f->rod, carrier = line->thisParent, nodes = line->pointsParent;
        engine::Ref<GameObject> dot = f->trajectoryPoints.front();
        switch (out) {
        case Out::Switched: girl->stateMachine->SwitchState(std::make_shared<State_Wait>()); break;
        case Out::HookDestroyed:
            // The hook vanishes under the running state, which has to notice on its next step and
            // still remove the carrier, the nodes and the dots.
            engine::DestroyNow(hook.get());
            Step();
            EXPECT_TRUE(dynamic_cast<State_FreeMove*>(girl->currentState().get()));
            break;
        case Out::HookFell:
            // Dropped far below the level, the hook can no longer be reeled in, so the state has
            // to give up by itself.
            carrier->GetComponent<engine::Rigidbody2D>()->SetPosition({0, -20000});
            carrier->transform()->SetPosition({0, -20000, 0});
            Step();
            EXPECT_TRUE(dynamic_cast<State_FreeMove*>(girl->currentState().get()));
            break;
        }
        // The same four checks for every way out: hook, carrier, nodes and dots must all be gone.
        EXPECT_FALSE(hook);
        EXPECT_FALSE(carrier);
        EXPECT_FALSE(nodes);
        EXPECT_FALSE(dot);
    }
}

}  // namespace
}  // namespace tavlin::test
