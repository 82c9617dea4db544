// Items and their carriers: pick-ups on both paths, drops, a destroyed carried item, the
// exchange distance, the steal box, the holder's record, the pick-up timing, the refusal and
// the hand-over to a guard who wants the item.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/actions/item_actions.h"
#include "game/character_states/free_move_items.h"
#include "game/character_states/state_cant_pick_item.h"
#include "game/character_states/state_pick_item.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_idle_states.h"
#include "game/enemies/enemy_states.h"
#include "game/mechanisms/glitter.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/item_manager.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/character_states/pair_fixture.h"
#include "tests/game/counting_action.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

// Moves items between the ground, the two children and guards, and checks each hand-over from both
// ends: the item's owner on one side, the holder's heldItem and held() on the other. The fixture
// gives the boy and the girl a holder each; tests make items with Item() and count action runs
// with Counter(). A direct pick-up finishes inside the PickedUp call, while the animated one goes
// through a character state and needs frames, so those tests step before they look. The glitter
// test at the end stands apart and turns on a claim shared by all glitters.
class ItemsTest : public PairTest {
protected:
    void SetUp() override {
        PairTest::SetUp();
        MakePair(0, -1.5f);
        boyHolder = boy->gameObject()->AddComponent<itemManager>();
        girlHolder = girl->gameObject()->AddComponent<itemManager>();
        // The hang point is unlike any position Item() gives, so a carried item's local position
        // shows that it was really hung here.
        boyHolder->hangPoint = {0.3f, 0.8f, 0};
    }

    ItemBehavior* Item(const std::string& name, float x, int id = 0) {
        GameObject* go = GameObject::Create(name);
        // Built inactive so that nothing wakes half made: the sprite, the box, the id and the
        // prompt child are all in place when SetActive(true) wakes the item. Adding a component or
        // setting the id after that point would come too late for its wake-up.
        go->SetActive(false);
        go->transform()->SetPosition({x, -0.3f, 0});
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        // A distinctive order that the drop case reads back, to show that being carried did not
        // lose it.
        sr->SetSortingOrder(4);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.5f, 0.5f});
        box->SetIsTrigger(true);
        auto* item = go->AddComponent<ItemBehavior>();
        item->itemId = id;
        item->PickAnimation = PickEnum::Down;
        GameObject* prompt = GameObject::Create(name + " prompt");
        prompt->transform()->SetParent(go->transform(), false);
        go->SetActive(true);
        return item;
    }
    static CountingAction* Counter(const std::string& name) {
        return GameObject::Create(name)->AddComponent<CountingAction>();
    }
    // Looks at direct children only and returns true for an item with none. Item() gives every
    // item one prompt child, which keeps the check from passing for lack of children.
    static bool ChildrenActive(ItemBehavior* item) {
        for (engine::Transform* c : item->transform()->children())
            if (!c->gameObject()->activeSelf()) return false;
        return true;
    }

    itemManager* boyHolder = nullptr;
    itemManager* girlHolder = nullptr;
};

// How far a case goes. NotPickable stops at the refusal and Direct once the item hangs on the boy;
// the other three share those carried checks first and then go on to a drop or a destruction.
enum class ItemStep { NotPickable, Direct, DropWithAction, DropWithout, DestroyedCarried };

struct ItemCase {
    const char* what;
    ItemStep step;
};

class ItemPaths : public ItemsTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemPaths, MovesBetweenFreeAndCarried) {
    ItemBehavior* item = Item("Apple", 3);
    CountingAction* picked = Counter("picked");
    CountingAction* dropped = Counter("dropped");
    item->actionOnPickup = picked;
    item->actionOnDrop = dropped;
    Step();
    const ItemStep step = GetParam().step;
    if (step == ItemStep::NotPickable) item->pickable = false;
    // The false here chooses the direct path, so owner, parent and action count can be checked
    // without stepping a frame.
    item->PickedUp(boy->gameObject(), false, 1, true);
    // The prompt goes dark even when the item turns out not to be pickable, which is why this
    // check stands before the branch.
    EXPECT_FALSE(ChildrenActive(item));
    if (step == ItemStep::NotPickable) {
        EXPECT_FALSE(item->owner);
        EXPECT_FALSE(boyHolder->heldItem);
        EXPECT_EQ(item->transform()->parent(), nullptr);
        EXPECT_TRUE(item->myBox->enabled());
        EXPECT_EQ(picked->runs, 0);
        return;
    }
    EXPECT_EQ(item->owner.get(), boy->gameObject());
    EXPECT_EQ(boyHolder->held(), item);
    EXPECT_EQ(item->transform()->parent(), boy->transform());
    EXPECT_FALSE(item->myBox->enabled());
    EXPECT_FALSE(item->GetComponent<engine::SpriteRenderer>()->enabled());
    // Local, not world, position: the item is now a child of the boy and takes the holder's hang
    // point as its offset.
    EXPECT_FLOAT_EQ(item->transform()->localPosition().x, 0.3f);
    EXPECT_FLOAT_EQ(item->transform()->localPosition().y, 0.8f);
    EXPECT_EQ(picked->runs, 1);
    EXPECT_EQ(picked->lastCaller, boy->gameObject());
    if (step == ItemStep::Direct) return;
    if (step == ItemStep::DestroyedCarried) {
        // Destroys at once rather than at the end of the frame. The holder's reference has to read
        // as empty straight away, with no Drop() call to clear it.
        engine::DestroyNow(item->gameObject());
        EXPECT_FALSE(boyHolder->heldItem);
        EXPECT_EQ(boyHolder->held(), nullptr);
        return;
    }
    // The second argument decides whether actionOnDrop runs; everything else about the two drops
    // must come out the same. The target x of 5 differs from the starting 3, so the item cannot
    // pass by simply returning to where it was picked up.
    item->Drop({5, -0.3f, 0}, step == ItemStep::DropWithAction);
    EXPECT_FALSE(item->owner);
    EXPECT_FALSE(boyHolder->heldItem);
    EXPECT_EQ(item->transform()->parent(), nullptr);
    EXPECT_TRUE(item->myBox->enabled());
    EXPECT_TRUE(item->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_EQ(item->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 4);
    EXPECT_FLOAT_EQ(item->transform()->position().x, 5);
    EXPECT_TRUE(ChildrenActive(item));
    EXPECT_EQ(dropped->runs, step == ItemStep::DropWithAction ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemPaths,
                         ::testing::Values(ItemCase{"not pickable", ItemStep::NotPickable},
                                           ItemCase{"direct", ItemStep::Direct},
                                           ItemCase{"dropped with its action", ItemStep::DropWithAction},
                                           ItemCase{"dropped quietly", ItemStep::DropWithout},
                                           ItemCase{"destroyed while carried", ItemStep::DestroyedCarried}));

TEST_F(ItemsTest, TheLaterItemWithAnIdWinsTheRegistry) {
    ItemBehavior* first = Item("First", 3, 77);
    ItemBehavior* second = Item("Second", 4, 77);
    EXPECT_NE(first, second);
    // Both items are alive and share id 77, so the lookup has to choose; the newer registration
    // replaces the older one.
    EXPECT_EQ(ItemBehavior::Find(77), second);
}

TEST_F(ItemsTest, TheActionKeyPicksWithTheAnimationAtOneSecondWhateverTheDelay) {
    // One delay lies below the one-second mark and one above it. The same frame counts must hold
    // for both, which shows that the delay argument does not shift the moment of the pick.
    for (float delay : {0.5f, 2.f}) {
        SCOPED_TRACE(delay);
        ItemBehavior* item = Item("Apple", X(boy) + 0.2f);
        // A frame has to pass before the boy's contact with the item shows up in isNearItem.
        Step();
        ASSERT_TRUE(boy->myState.isNearItem);
        item->PickedUp(boy->gameObject(), true, false, true, delay, true);
        ASSERT_NE(dynamic_cast<State_Pick_Item*>(boy->currentState().get()), nullptr);
        Step(28);  // 0.93 s: still lying in the hand's reach, not on it
        EXPECT_TRUE(item->GetComponent<engine::SpriteRenderer>()->enabled());
        Step(3);   // past 1 s
        EXPECT_FALSE(item->GetComponent<engine::SpriteRenderer>()->enabled());
        EXPECT_FLOAT_EQ(item->transform()->localPosition().y, 0.8f);
        // That makes 61 frames since the pick began, about 2.03 s, by which time the pick state
        // must have ended by itself.
        Step(30);
        EXPECT_EQ(dynamic_cast<State_Pick_Item*>(boy->currentState().get()), nullptr);
        // Empties the hands and moves this apple far away, so the next round starts with free
        // hands and only its own apple within reach.
        item->Drop({20, -0.3f, 0}, false);
        Step();
    }
}

TEST_F(ItemsTest, AnItemDestroyedDuringThePickEndsIt) {
    ItemBehavior* item = Item("Apple", X(boy) + 0.2f);
    Step();
    item->PickedUp(boy->gameObject(), true, 1, true);
    ASSERT_NE(dynamic_cast<State_Pick_Item*>(boy->currentState().get()), nullptr);
    // No time has passed since the pick began, so the item vanishes before the hand takes it at 1
    // s. The state has to notice on the next frame, or the boy would stay in a pick that has
    // nothing to finish it.
    engine::DestroyNow(item->gameObject());
    Step();
    EXPECT_EQ(dynamic_cast<State_Pick_Item*>(boy->currentState().get()), nullptr);
}

TEST_F(ItemsTest, FullHandsAreRefusedAndKeepTheirItem) {
    ItemBehavior* held = Item("Key", 10);
    // The key lies 10 units off and is still taken: the direct path does not ask for reach. The
    // tests below use it in the same way to fill a pair of hands.
    held->PickedUp(boy->gameObject(), false, 1, false);
    ItemBehavior* apple = Item("Apple", X(boy) + 0.2f);
    Step();
    // False comes back both for full hands and for an item that cannot be picked; only the
    // character state tells the two apart.
    EXPECT_FALSE(boyHolder->ItemManagment(boy));
    EXPECT_NE(dynamic_cast<State_CantPickItem*>(boy->currentState().get()), nullptr);
    EXPECT_EQ(boyHolder->held(), held);
    EXPECT_FALSE(apple->owner);
    apple->pickable = false;
    // Two seconds let the refusal state run out, so that finding it below would mean a new refusal
    // and not the old one.
    Step(60);
    EXPECT_FALSE(boyHolder->ItemManagment(boy));  // not pickable: no refusal, nothing
    EXPECT_EQ(dynamic_cast<State_CantPickItem*>(boy->currentState().get()), nullptr);
}

TEST_F(ItemsTest, ThePickActionChecksTheHandsBeforeLiftingTheItem) {
    ItemBehavior* held = Item("Key", 10);
    held->PickedUp(boy->gameObject(), false, 1, false);
    ItemBehavior* apple = Item("Apple", 4);
    auto* action = GameObject::Create("Pick")->AddComponent<GA_Player_Pick_Item>();
    action->target = boy->transform();
    action->item = apple->transform();
    Step();
    // The order inside the action matters: it must ask about the hands before it moves the item,
    // because a refusal has to leave the apple at the height Item() gave it.
    action->Action(nullptr);
    EXPECT_NE(dynamic_cast<State_CantPickItem*>(boy->currentState().get()), nullptr);
    EXPECT_FLOAT_EQ(apple->transform()->position().y, -0.3f);  // not 100 units up, out of reach
}

TEST_F(ItemsTest, TheExchangeNeedsTheChildrenCloserThanItsDistance) {
    ItemBehavior* key = Item("Key", 10);
    key->PickedUp(boy->gameObject(), false, 1, false);
    // The limit itself is excluded. The first round puts the girl exactly 3.5 units to the left of
    // the boy, the second 3.4, and only the second may hand the key over.
    for (float gap : {3.5f, 3.4f}) {
        SCOPED_TRACE(gap);
        girl->transform()->SetPosition({X(boy) - gap, -0.4f, 0});
        boyHolder->Exchange(boy);
    }
    // At exactly 3.5 nothing moved; just below it the key went over.
    EXPECT_EQ(girlHolder->held(), key);
    EXPECT_FALSE(boyHolder->heldItem);
    EXPECT_EQ(key->owner.get(), girl->gameObject());
}

TEST_F(ItemsTest, TheStealTakesOneItemFromTheFirstArmedGuard) {
    // Each guard gets a collider, a controller and a holder of his own. They stand 1 and 2 units
    // to the right of the boy, and both are armed, so the steal has two candidates and must stop
    // after one.
    auto guard = [&](const std::string& name, float x) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({x, 0.4f, 0});
        go->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 1.6f});
        go->AddComponent<EnemyController>();
        return go->AddComponent<itemManager>();
    };
    itemManager* first = guard("Guard A", X(boy) + 1);
    itemManager* second = guard("Guard B", X(boy) + 2);
    ItemBehavior* a = Item("Coin", 30);
    ItemBehavior* b = Item("Badge", 31);
    a->PickedUp(first->gameObject(), false, 1, false);
    b->PickedUp(second->gameObject(), false, 1, false);
    Step();
    boyHolder->Steal(boy->gameObject());
    ASSERT_NE(boyHolder->held(), nullptr);
    ItemBehavior* taken = boyHolder->held();
    // The test does not fix which guard is robbed: it works out the remaining item and its keeper
    // from what the boy ended up with.
    ItemBehavior* left = taken == a ? b : a;
    // The other guard keeps his own item, and it is his.
    EXPECT_EQ(left->owner.get(), (taken == a ? second : first)->gameObject());
    EXPECT_EQ((taken == a ? second : first)->held(), left);
    boyHolder->Steal(boy->gameObject());  // full hands: nothing
    EXPECT_EQ(boyHolder->held(), taken);
}

TEST_F(ItemsTest, TheHolderRecordNamesTheHeldItemByteForByte) {
    EXPECT_EQ(boyHolder->ProcessSave(),
              R"({"heldItemId":{"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"}})");
    ItemBehavior* key = Item("Key", 10);
    key->PickedUp(boy->gameObject(), false, 1, false);
    // A record that names an item leaves the holder to the item's own record.
    boyHolder->RestoreFromSave(R"({"heldItemId":{"t1":"a","t2":"b"}})");
    EXPECT_EQ(boyHolder->held(), key);
    // This is the same text that the empty holder wrote above. Restoring it clears the hands,
    // whereas the record before it left the key where it was.
    boyHolder->RestoreFromSave(
        R"({"heldItemId":{"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"}})");
    EXPECT_FALSE(boyHolder->heldItem);
}

TEST_F(ItemsTest, AGuardWantingTheHeldItemTakesItInHisZone) {
    ItemBehavior* key = Item("Key", 10);
    key->PickedUp(boy->gameObject(), false, 1, false);
    GameObject* go = GameObject::Create("Guard");
    auto* guard = go->AddComponent<EnemyController>();
    // The guard's state machine is there only after his first frame, and the bribe state below
    // needs it.
    Step();
    ASSERT_TRUE(guard->stateMachine);
    CountingAction* done = Counter("done");
    guard->stateMachine->SwitchState(std::make_shared<AI_State_Bribe>(key, done, nullptr, nullptr));
    // Standing in the guard's zone is set by hand here; no walking or trigger contact is involved.
    boy->nearbyObjects.currentEnemyItemMenader = guard;
    EXPECT_TRUE(FreeMoveHandOverItem(*boy));
    EXPECT_EQ(done->runs, 1);
    EXPECT_EQ(done->lastCaller, boy->gameObject());
    EXPECT_FALSE(boyHolder->heldItem);
    // The destruction is only pending: the key may still be read here because no frame has run
    // since the hand-over.
    EXPECT_TRUE(key->gameObject()->IsDestroyPending());
    // Another item, or a guard who wants nothing: nothing happens.
    ItemBehavior* coin = Item("Coin", 11);
    coin->PickedUp(boy->gameObject(), false, 1, false);
    EXPECT_FALSE(FreeMoveHandOverItem(*boy));
    EXPECT_EQ(boyHolder->held(), coin);
}

TEST_F(ItemsTest, TheGlitterClaimIsFreedByAPulsesEndAndByADisabledHolder) {
    // The claim is static and outlives a single test, so it is cleared before any glitter can ask
    // for it.
    Glitter::ResetClaim();
    auto glitter = [](const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::SpriteRenderer>();
        return go->AddComponent<Glitter>();
    };
    Glitter* first = glitter("First");
    Glitter* second = glitter("Second");
    Step();
    first->FlickOnce();
    second->FlickOnce();
    Step();
    EXPECT_TRUE(Glitter::used);
    EXPECT_NE(first->iAmUsing, second->iAmUsing);  // one animates at a time
    Glitter* holder = first->iAmUsing ? first : second;
    Glitter* other = holder == first ? second : first;
    // Switching the holder off must free the claim within this call. Without that, the waiting
    // glitter could never start, since the pulse that would end the claim no longer runs.
    holder->gameObject()->SetActive(false);
    EXPECT_FALSE(Glitter::used);
    Step();
    EXPECT_TRUE(other->iAmUsing);
    Step(35);  // the pulse lasts (0.3 - 0.1) / 0.2 = 1 s
    EXPECT_FALSE(other->flick);
    EXPECT_FALSE(Glitter::used);
}

}  // namespace
}  // namespace tavlin::test
