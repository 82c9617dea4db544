// The trigger in front of a blocking or bribable enemy: it tells the state whether a child
// stands there and whether that child holds the wanted item, once per child until it leaves.
#include <gtest/gtest.h>

#include <memory>

#include "game/enemies/blocker_trigger.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/item_manager.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace tavlin::test {
namespace {

class BlockerTriggerTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        Ground();
        guard = Guard(0);
        girl = Walker("Girl", CharacterType::girl, true);
        boy = Walker("Boy", CharacterType::boy);
        girl->gameObject()->AddComponent<itemManager>();
        boy->gameObject()->AddComponent<itemManager>();
        wanted = engine::GameObject::Create("Coin")->AddComponent<ItemBehavior>();
        other = engine::GameObject::Create("Stone")->AddComponent<ItemBehavior>();
        engine::GameObject* zone = engine::GameObject::Create("BlockZone");
        zone->transform()->SetParent(guard->transform(), false);
        zone->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        trigger = zone->AddComponent<BlockerTrigger>();
        Step(2);
    }
    // A null item empties the hands. The child needs the itemManager added in SetUp.
    static void Holds(CharacterControler* c, ItemBehavior* item) {
        c->GetComponent<itemManager>()->heldItem = item ? item->gameObject() : nullptr;
    }
    template <class S>
    S* Into() {
        auto s = std::make_shared<S>();
        // The wanted item is set before the switch, so the state never runs without it.
        s->toGet = wanted;
        guard->stateMachine->SwitchState(s);
        // The local owner ends here, so the pointer is good only while the state machine keeps
        // this state; do not use it after the next switch.
        return s.get();
    }
    // Calls the handlers directly, so a test decides exactly when a child stands in the zone,
    // whatever the physics does.
    void Stay(CharacterControler* c) { trigger->OnTriggerStay2D(ColliderOf(c)); }
    void Leave(CharacterControler* c) { trigger->OnTriggerExit2D(ColliderOf(c)); }

    // Works with any state that has playerNear and itemNear. The girl must hold the wanted item
    // and the boy a different one. It ends with an empty list, so it can run again with another
    // state.
    template <class S>
    void ComeAndGo(S* state) {
        Stay(girl);
        EXPECT_TRUE(state->playerNear);
        EXPECT_TRUE(state->itemNear) << "she holds the wanted item";
        EXPECT_TRUE(trigger->Lists(girl));
        Stay(boy);
        // Stay events repeat as long as a collider remains inside, so a second one must not add a
        // second entry.
        Stay(boy);
        EXPECT_EQ(trigger->list.size(), 2u) << "each child once";
        Leave(girl);
        // The item left with the girl; the boy's own item is not the wanted one.
        EXPECT_FALSE(state->itemNear);
        EXPECT_TRUE(state->playerNear) << "the boy still stands there";
        Leave(boy);
        EXPECT_FALSE(state->playerNear);
        EXPECT_TRUE(trigger->list.empty());
    }

    EnemyController* guard = nullptr;
    CharacterControler* girl = nullptr;
    CharacterControler* boy = nullptr;
    ItemBehavior* wanted = nullptr;
    ItemBehavior* other = nullptr;
    BlockerTrigger* trigger = nullptr;
};

TEST_F(BlockerTriggerTest, BlockAndBribeStatesLearnWhoStandsInFrontWithWhat) {
    Holds(girl, wanted);
    Holds(boy, other);
    {
        SCOPED_TRACE("block");
        ComeAndGo(Into<AI_State_Block>());
    }
    {
        SCOPED_TRACE("bribe");
        // Relies on the first run having emptied the list, since a child still listed would not be
        // reported to the new state.
        ComeAndGo(Into<AI_State_Bribe>());
    }
}

TEST_F(BlockerTriggerTest, AChildLeavingWhileTheGuardDoesNotBlockStaysListedUntilItLeavesAgain) {
    Holds(girl, wanted);
    Stay(girl);
    EXPECT_TRUE(trigger->list.empty()) << "the guard neither blocks nor takes a bribe";
    Into<AI_State_Block>();
    Stay(girl);
    // The guard stops blocking before the girl leaves, so her exit is not handled and her entry
    // remains.
    guard->stateMachine->SwitchState(std::make_shared<AI_State_Idle>());
    Leave(girl);
    EXPECT_TRUE(trigger->Lists(girl));
    AI_State_Block* again = Into<AI_State_Block>();
    Stay(girl);
    // The old entry makes her count as already reported, so the new state hears nothing.
    EXPECT_FALSE(again->playerNear) << "not reported a second time";
    // Now the guard blocks again, so this exit does remove her.
    Leave(girl);
    EXPECT_FALSE(trigger->Lists(girl));
}

}  // namespace
}  // namespace tavlin::test
