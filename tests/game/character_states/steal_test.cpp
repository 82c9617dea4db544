// The steal spot: who may steal there, its record, and the event raised when it is switched off;
// the steal itself: the walk to the spot, the quick animation, the item changing hands, and the
// ways back when the spot or the guard goes.
#include "tests/game/hud/prompt_pool_fixture.h"
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/skeleton_animation.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/character_states/prompt_objects.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_steal.h"
#include "game/characters/animations.h"
#include "game/characters/character_motor.h"
#include "game/enemies/enemy_controller.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/item_manager.h"
#include "game/hud/sprite_canvas_enabler.h"
#include "game/hud/sprite_canvas_target.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

// Sets up the pair and a bare spot. No victim is set here, as the rules, the record and the event
// can be tested without one.
class StealTest : public PairTest {
protected:
    void SetUp() override {
        PairTest::SetUp();
        MakePair(0, -1.5f);
        spot = GameObject::Create("StealSpot")->AddComponent<StealParameters>();
    }
    StealParameters* spot = nullptr;
};

// A guard at x 4 with his back to the boy (both face right) holding a coin; the spot at x 3 as
// a trigger, the boy stopping 0.5 short of it.
class StealWalkTest : public StealTest {
protected:
    // The base has to run first, because it makes the boy and the spot that are fitted out here.
    // The boy gets an item holder of his own, without which he could not take the coin.
    void SetUp() override {
        StealTest::SetUp();
        test::MakePromptPool();
        boyHolder = boy->gameObject()->AddComponent<itemManager>();
        GameObject* guard = GameObject::Create("Guard");
        guard->transform()->SetPosition({4, -0.4f, 0});
        victim = guard->AddComponent<EnemyController>();
        auto* guardHolder = guard->AddComponent<itemManager>();
        GameObject* coinGo = GameObject::Create("Coin");
        coinGo->AddComponent<engine::SpriteRenderer>();
        coinGo->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        coin = coinGo->AddComponent<ItemBehavior>();
        // Puts the coin into the guard's hands directly. The check after it stops the set-up if he
        // does not hold it, since no steal could succeed then.
        coin->PickedUp(guard, false, 1, false);
        ASSERT_EQ(guardHolder->held(), coin);
        spot->victim = victim;
        spot->transform()->SetPosition({3, -0.4f, 0});
        // Added to the spot's x of 3, this gives 2.5 as the place where the boy has to stop.
        spot->stealWalkOffset = {-0.5f, 0, 0};
        spot->gameObject()->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        Step();
    }
    // The boy sneaking inside the spot's zone, with its prompt shown.
    void SneakIntoTheSpot() {
        // Calls the trigger handlers by hand instead of moving the boy. He stays at x 0, so the
        // whole walk to the spot is still ahead of him when the key is pressed.
        boy->movement->sneaking = true;
        auto* zone = spot->GetComponent<engine::Collider2D>();
        boy->iAmTriggered(zone);
        boy->OnTriggerStay2D(zone);
    }
    template <class S> bool In(CharacterControler* c) const { return dynamic_cast<S*>(c->currentState().get()); }
    float SkeletonTimeScale() const { return boy->GetComponent<engine::SkeletonAnimation>()->timeScale; }

    itemManager* boyHolder = nullptr;
    EnemyController* victim = nullptr;
    ItemBehavior* coin = nullptr;
};

TEST_F(StealWalkTest, TheStealKeyTakesTheSneakingBoyToTheSpotAndHisHandsTheGuardsItem) {
    ChildStatePtr freeMove = boy->currentState();
    ASSERT_TRUE(In<State_FreeMove>(boy));
    // Mirrored, he looks left while the guard is to his right, so the turn checked below has to
    // come from the state.
    boy->transform()->SetLocalScale({-1, 1, 1});  // facing away from the guard's way
    SneakIntoTheSpot();
    Hold({.specialActionHold = true, .stealDown = true});
    Step();
    Hold({});
    ASSERT_TRUE(In<State_Go_To_Steal>(boy));
    EXPECT_TRUE(boy->movement->isGoingRight()) << "he turns the guard's way at once";
    bool sawSpeedUp = false;
    // Watches each step, because State_Steal comes and goes within the loop. It ends on the return
    // to free movement or after 200 steps, in which case the checks below fail.
    for (int i = 0; i < 200 && !In<State_FreeMove>(boy); ++i) {
        Step();
        if (In<State_Steal>(boy)) {
            sawSpeedUp = sawSpeedUp || SkeletonTimeScale() == 4.f;
            // The 2.5 is the spot's 3 less the offset of 0.5. The extra 0.1 allows for a little
            // sliding after he stops.
            EXPECT_LE(std::fabs(X(boy) - 2.5f), State_Go_To_Steal::kStopWithin + 0.1f);
        }
    }
    EXPECT_TRUE(sawSpeedUp) << "the steal plays at the spot's speed";
    EXPECT_EQ(boy->currentState(), freeMove) << "back in the free movement that started it";
    // The speed of 4 belongs to the steal alone. Left in place, it would speed up the animations
    // that follow.
    EXPECT_EQ(SkeletonTimeScale(), 1.f);
    EXPECT_TRUE(boy->movement->isGoingRight());
    EXPECT_EQ(boyHolder->held(), coin);
    EXPECT_TRUE(spot->actionPerformed);
    // Used: the key does nothing there any more.
    SneakIntoTheSpot();
    // The same keys in the same zone as before, so the refusal comes from actionPerformed. The
    // test needs that flag to stay set after the steal.
    Press({.specialActionHold = true, .stealDown = true});
    EXPECT_TRUE(In<State_FreeMove>(boy));
}

TEST_F(StealWalkTest, TheStealKeyIsIgnoredUnlessTheBoySneaks) {
    SneakIntoTheSpot();
    // Cleared after he has entered the zone, so the spot is already known to him when the key
    // comes.
    boy->movement->sneaking = false;
    Press({.stealDown = true});
    EXPECT_TRUE(In<State_FreeMove>(boy));
}

TEST_F(StealWalkTest, TheBoyGoesBackWhenTheSpotOrTheGuardGoesOnTheWay) {
    // Both passes share one world, so the one that destroys the guard has to come last.
    for (const bool spotOff : {true, false}) {
        SCOPED_TRACE(spotOff ? "the spot switched off" : "the guard destroyed");
        ChildStatePtr freeMove = boy->currentState();
        boy->stateMachine->SwitchState(std::make_shared<State_Go_To_Steal>(spot, freeMove));
        Step(3);
        ASSERT_TRUE(In<State_Go_To_Steal>(boy));
        if (spotOff) {
            spot->SetEnabled(false);
            // No step lies between this and the switching off: the state hears of it through
            // onDisableAction. The loss of the guard has no such event here and is noticed in the
            // next step.
            EXPECT_EQ(boy->currentState(), freeMove) << "at once, from the spot's event";
        } else {
            engine::DestroyNow(victim->gameObject());
            Step();
            EXPECT_EQ(boy->currentState(), freeMove);
        }
        EXPECT_FALSE(boyHolder->held());
        EXPECT_FALSE(spot->actionPerformed);
    }
}

TEST_F(StealWalkTest, WithoutAStealAnimationTheStealCompletesAtOnce) {
    boy->animationsContainer = nullptr;  // no table: no steal animation to wait for
    ChildStatePtr freeMove = boy->currentState();
    // Enters the steal directly, without the walk, from where the boy stands.
    boy->stateMachine->SwitchState(std::make_shared<State_Steal>(spot, freeMove, boy->transform()->position()));
    Step();
    // A missing animation must not hold him in the state. One step hands over the coin, marks the
    // spot as used and goes back.
    EXPECT_EQ(boy->currentState(), freeMove);
    EXPECT_EQ(SkeletonTimeScale(), 1.f);
    EXPECT_EQ(boyHolder->held(), coin);
    EXPECT_TRUE(spot->actionPerformed);
}

TEST_F(StealTest, OnlyTheSneakingBoyMayStealAndOnlyOnce) {
    struct Case {
        const char* what;
        bool boyAsks;
        bool sneaking;
        bool performed;
        bool allowed;
    } cases[] = {
        {"the sneaking boy", true, true, false, true},
        {"the boy walking upright", true, false, false, false},
        {"the sneaking girl", false, true, false, false},
        {"a spot already used", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterControler* child = c.boyAsks ? boy : girl;
        child->movement->sneaking = c.sneaking;
        // Set for each row, because all of them share one spot and would otherwise inherit the
        // value of the row before.
        spot->actionPerformed = c.performed;
        EXPECT_EQ(spot->CanPerformAction(child), c.allowed);
    }
    // A missing child gets a plain refusal, so callers need not test for null first.
    EXPECT_FALSE(spot->CanPerformAction(nullptr));
}

TEST_F(StealTest, TheRecordKeepsWhetherTheSpotIsActiveAndUsed) {
    spot->actionPerformed = true;
    EXPECT_EQ(spot->ProcessSave(), R"({"enabled":true,"actionPerformed":true})");
    spot->RestoreFromSave(R"({"enabled":false,"actionPerformed":false})");
    // The record's enabled refers to the whole game object, which is made inactive, not just to
    // the component.
    EXPECT_FALSE(spot->gameObject()->activeSelf());
    EXPECT_FALSE(spot->actionPerformed);
    spot->RestoreFromSave("");  // no record: nothing changes
    // The text breaks off after its first value. The object stays inactive, so the 3 was not taken
    // for true.
    spot->RestoreFromSave("{\"enabled\":3");  // damaged: logged, nothing changes
    EXPECT_FALSE(spot->gameObject()->activeSelf());
}

TEST_F(StealTest, SwitchingTheSpotOffRaisesItsDisableEvent) {
    int raised = 0;
    // This is the event that sends a boy on his way to the spot back, so it has to be raised
    // during SetEnabled, with no step needed.
    spot->onDisableAction.Subscribe([&raised] { ++raised; });
    spot->SetEnabled(false);
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace tavlin::test
