/*
 * Tests actions that steer a script by the children's condition: their roles in a pair, who owns
 * an item, which state a child is in, and whether one is sneaking or running. Probes fill the
 * outcome slots, the action is called with a chosen object, and the trace tells which slots ran
 * and in what order. The children come from the fixture, already past their first run, and the
 * tests set roles, owners, states and motor flags directly instead of playing them out. The last
 * test covers the enum's name and class table and needs no engine.
 */
#include "game/scripting/child_condition_actions.h"

#include <gtest/gtest.h>

#include "tests/game/bare_ladder.h"

#include "engine/core/log.h"
#include "game/character_states/state_dance.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_ladder.h"
#include "game/characters/character_motor.h"
#include "game/enemies/enemy_controller.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/scripting/flow_actions.h"
#include "tests/game/scripting/bus_children_fixture.h"

namespace tavlin {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using Role = CharacterState::Role;

class ChildActionTest : public test::BusChildrenTest {};

// --- The pair branch ----------------------------------------------------------------------------

enum class Caller { Boy, Girl, Other };

// The roles given to both children, who calls the action, and the branches expected in order. The
// closing next is left out here because the test appends it to each case.
struct PairCase {
    const char* title;
    Role boyRole, girlRole;
    Caller caller;
    std::vector<std::string> runs;
};

class Pair : public ChildActionTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(Pair, RunsTheBranchesOfThePairRoles) {
    const PairCase& c = GetParam();
    // Roles are written straight into the children's states, so the branch can be tested without a
    // real pairing.
    boy->myState.roleInPair = c.boyRole;
    girl->myState.roleInPair = c.girlRole;
    auto* check = GameObject::Create("Pair")->AddComponent<GA_Check_Pair>();
    check->onPair = Probe("onPair");
    check->onAlone = Probe("onAlone");
    check->onAloneBoy = Probe("onAloneBoy");
    check->onAloneGirl = Probe("onAloneGirl");
    check->onGirlFollow = Probe("onGirlFollow");
    check->OnBoyFollow = Probe("OnBoyFollow");
    check->onTargetFollow = Probe("onTargetFollow");
    check->nextAction = Probe("next");
    // The fallback caller is the fixture's own object, neither boy nor girl, which should get no
    // branch meant for one of them.
    GameObject* caller = c.caller == Caller::Boy ? boy->gameObject() : c.caller == Caller::Girl ? girl->gameObject() : child;
    check->Action(caller);
    std::vector<std::string> expected = c.runs;
    expected.push_back("next");  // a branch always goes on
    EXPECT_EQ(trace, expected) << c.title;
}

// A pair runs onPair, then the branch for whichever child follows, then onTargetFollow only if the
// caller is that follower. With the girl leading, a call by the boy gives all three and a call by
// the girl only the first two. Apart, onAlone comes first, followed by the caller's own branch if
// it is one of the children.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pair,
    ::testing::Values(
        PairCase{"girl leads, boy follows, called by the girl", Role::Follow, Role::Lead, Caller::Girl,
                 {"onPair", "OnBoyFollow"}},
        PairCase{"girl leads, called by the boy", Role::Follow, Role::Lead, Caller::Boy,
                 {"onPair", "OnBoyFollow", "onTargetFollow"}},
        PairCase{"boy leads, called by the girl", Role::Lead, Role::Follow, Caller::Girl,
                 {"onPair", "onGirlFollow", "onTargetFollow"}},
        PairCase{"apart, called by the boy", Role::Alone, Role::Alone, Caller::Boy, {"onAlone", "onAloneBoy"}},
        PairCase{"apart, called by the girl", Role::Alone, Role::Alone, Caller::Girl, {"onAlone", "onAloneGirl"}},
        PairCase{"apart, called by something else", Role::Alone, Role::Alone, Caller::Other, {"onAlone"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// --- Item check ---------------------------------------------------------------------------------

enum class Holder { Nobody, Caller, Partner, Enemy };

// The boy makes the call in each case, so Caller means him and Partner the girl. The holder is who
// owns the wanted item; callerHoldsAnother gives the boy a different one.
struct ItemCase {
    const char* title;
    Holder holder;
    bool inPair;
    bool checkOtherInPair;
    bool differentiateFails;
    bool callerHoldsAnother;
    const char* outcome;  // "next" on a pass, otherwise the failure action
};

class Item : public ChildActionTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(Item, PassesForTheRightHolder) {
    const ItemCase& c = GetParam();
    GameObject* key = GameObject::Create("Key");
    auto* item = key->AddComponent<ItemBehavior>();
    GameObject* enemy = GameObject::Create("Guard");
    enemy->AddComponent<EnemyController>();
    if (c.holder == Holder::Caller) item->owner = boy->gameObject();
    if (c.holder == Holder::Partner) item->owner = girl->gameObject();
    if (c.holder == Holder::Enemy) item->owner = enemy;
    // This second item is not the target. It lets the check tell a caller with the wrong item from
    // one with empty hands.
    if (c.callerHoldsAnother) GameObject::Create("Stone")->AddComponent<ItemBehavior>()->owner = boy->gameObject();
    // The partner's item counts only when the two are in a pair and checkOtherInPair is set; the
    // cases drop one condition at a time.
    if (c.inPair) {
        boy->myState.roleInPair = Role::Lead;
        girl->myState.roleInPair = Role::Follow;
    }
    auto* check = GameObject::Create("Check")->AddComponent<GA_Check_Item>();
    check->target = key;
    check->checkOtherInPair = c.checkOtherInPair;
    check->differentiateFails = c.differentiateFails;
    check->onFailCheck = Probe("onFailCheck");
    check->onNoItemFail = Probe("onNoItemFail");
    check->onWrongItemFail = Probe("onWrongItemFail");
    check->nextAction = Probe("next");
    Step();  // first run: reads as not passed
    EXPECT_FALSE(check->useNext);
    check->Action(boy->gameObject());
    EXPECT_EQ(trace, (std::vector<std::string>{c.outcome})) << c.title;
    // Only a pass uses the action up. After a failure it stays unused, so the player can come back
    // with the item.
    bool passed = std::string(c.outcome) == "next";
    EXPECT_EQ(check->used, passed) << c.title;  // one-time after success by default
}

// With differentiateFails clear, each failure ends in onFailCheck, even when an enemy has the
// item. With it set, empty hands lead to onNoItemFail and another item to onWrongItemFail.
INSTANTIATE_TEST_SUITE_P(
    Cases, Item,
    ::testing::Values(ItemCase{"the caller holds it", Holder::Caller, false, false, false, false, "next"},
                      ItemCase{"nobody holds it", Holder::Nobody, false, false, false, false, "onFailCheck"},
                      ItemCase{"the partner in a pair", Holder::Partner, true, true, false, false, "next"},
                      ItemCase{"the partner, apart", Holder::Partner, false, true, false, false, "onFailCheck"},
                      ItemCase{"the partner, not asked for", Holder::Partner, true, false, false, false, "onFailCheck"},
                      ItemCase{"an enemy", Holder::Enemy, true, true, false, false, "onFailCheck"},
                      ItemCase{"empty-handed", Holder::Nobody, false, false, true, false, "onNoItemFail"},
                      ItemCase{"holding another", Holder::Partner, false, false, true, true, "onWrongItemFail"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// --- State and motor gates ------------------------------------------------------------------------

TEST_F(ChildActionTest, StateGatePassesOnceTheChildLeftFreeMovement) {
    auto* gate = GameObject::Create("Gate")->AddComponent<GA_Player_Check_State>();
    gate->target = boy;
    gate->stateToLeave = EnumState::State_FreeMove;
    gate->nextAction = Probe("next");
    Step();
    // Confirms the starting point: the gate's silence below means something only if the boy really
    // is in the state he has to leave.
    ASSERT_NE(dynamic_cast<State_FreeMove*>(boy->currentState().get()), nullptr);
    gate->Action(boy->gameObject());
    EXPECT_TRUE(trace.empty());
    test::ForceInto<State_Ladder>(boy, test::BareLadder(), nullptr);
    LogCapture log;
    gate->Action(boy->gameObject());
    // The ladder state differs from the one to leave, so the gate opens, and it logs the state it
    // found.
    EXPECT_EQ(trace, (std::vector<std::string>{"next"}));
    EXPECT_TRUE(log.Contains(LogType::Log, "State_Ladder"));

    gate->stateToLeave = EnumState::State_Dance;
    // The boy is now in the very state to be left, so the gate holds and the trace stays at one
    // entry.
    test::ForceInto<State_Dance>(boy);
    gate->Action(boy->gameObject());
    EXPECT_EQ(trace.size(), 1u);
    // The boy is dancing, so he is not in this state either, yet the gate stays shut: a state it
    // has no test for is logged and counts as not passed.
    gate->stateToLeave = EnumState::State_GetToBOx;
    gate->Action(boy->gameObject());
    EXPECT_TRUE(log.Contains(LogType::Log, "NIE MA W KODZIE USTAWIONEGO TEGO STATE-A TRZEBA DODAC: State_GetToBOx"));
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(ChildActionTest, GatesThatNeverRanOrFailedKeepATriggerCheckShut) {
    auto* stealth = GameObject::Create("Stealth")->AddComponent<GA_Player_Check_Stealth>();
    auto* run = GameObject::Create("Run")->AddComponent<GA_Player_Check_Run>();
    auto* check = GameObject::Create("Check")->AddComponent<GA_Multiple_Trigger_Check>();
    check->targets = {stealth, run};
    check->nextAction = Probe("next");
    Step();
    // Called before either gate has acted. A gate that has not run must count as closed, just like
    // one that ran and failed.
    check->Action(child);
    stealth->Action(child);  // the boy is not sneaking
    run->Action(child);      // the girl is not running
    // Even a failed call records the child that was tested, the boy for stealth and the girl for
    // running, although another object made the call.
    EXPECT_EQ(stealth->owner.get(), boy);
    EXPECT_EQ(run->owner.get(), girl);
    check->Action(child);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(stealth->used);

    // The sneaking and running flags live on the motor, so each child needs one before its flag
    // can be set.
    boy->movement = boy->gameObject()->AddComponent<CharacterMotor>();
    girl->movement = girl->gameObject()->AddComponent<CharacterMotor>();
    boy->movement->sneaking = true;
    girl->movement->running = true;
    // The callers are swapped on purpose. A gate that tested its caller would find the girl not
    // sneaking and the boy not running, and both would fail.
    stealth->Action(girl->gameObject());  // tests the boy whoever calls
    run->Action(boy->gameObject());
    EXPECT_TRUE(stealth->used);  // one-time after success by default
    // Both targets have now passed, so the same check that stayed shut twice goes on to its next
    // action.
    check->Action(child);
    EXPECT_EQ(trace, (std::vector<std::string>{"next"}));
}

TEST(EnumStateTest, NamesAndClassesFollowTheTable) {
    EXPECT_EQ(EnumStateName(EnumState::State_FreeMove), "State_FreeMove");
    // Pins the numeric value, so an entry slipped in ahead that shifts the numbering shows up
    // here.
    EXPECT_EQ(static_cast<int>(EnumState::State_WaitForDown), 34);
    EXPECT_EQ(EnumStateName(EnumState::State_GetToBOx), "State_GetToBOx");
    // The enum's spelling and the class name can differ, as here and in the hidden pair state
    // below, so a class must be looked up through the table and not built from the enum's name.
    EXPECT_EQ(EnumStateClass(EnumState::State_GetToBOx), "State_GetToBox");
    EXPECT_EQ(EnumStateClass(EnumState::State_PairHidden), "State_Pair_Hidden");
    // Values outside the table are accepted at both ends: the name falls back to the number as
    // text, and the class name comes back empty.
    EXPECT_EQ(EnumStateName(static_cast<EnumState>(99)), "99");
    EXPECT_EQ(EnumStateClass(static_cast<EnumState>(-1)), "");
}

}  // namespace
}  // namespace tavlin
