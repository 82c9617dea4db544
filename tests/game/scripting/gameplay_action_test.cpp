/*
 * Pins down how a GameplayAction fires: the guards first, then the effect, the hooks tied to its
 * use count and the next action, which follows at once or after a delay counted in ExecuteStep.
 * Probes count their runs and can carry an effect or write to a trace. The girl and the boy are
 * the callers, so a test can tell whose call was passed on. Delay tests either call ExecuteStep
 * themselves for exact times or step frames and let the UpdateManager do it through the action's
 * slot.
 */
#include "game/scripting/gameplay_action.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/tavlin_game.h"
#include "game/core/update_manager.h"
#include "game/registration.h"
#include "tests/engine_fixture.h"
#include "tests/game/scripting/probe_action.h"
#include "tests/param_names.h"

namespace tavlin {
namespace {

using ::test_params::PrintTo;

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using test::MakeProbe;
using test::ProbeAction;

class GameplayActionTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameComponents();
        girl = GameObject::Create("Girl");
        boy = GameObject::Create("Boy");
    }
    void TearDown() override {
        // The flag is static, so a test that leaves it set would otherwise change the tests after
        // it.
        TavlinGame::arrest = false;
        EngineTest::TearDown();
    }
    GameObject* girl = nullptr;
    GameObject* boy = nullptr;
};

// --- Firing ---------------------------------------------------------------------------------

struct FireCase {
    const char* name;
    // Adjusts the action and may wire the hook into it. Without a setup the action is plain and
    // has only a next action.
    std::function<void(ProbeAction& a, ProbeAction& hook)> setup = nullptr;
    int fires = 1;
    bool arrest = false;
    // Expected after the calls.
    int effects = 1;
    int nextRuns = 1;
    int hookRuns = 0;
    bool callerRecorded = true;  // objectUsing is the last caller
    bool hookCallerIsBoy = false; // calls alternate girl, boy, girl ...
};

class Fire : public GameplayActionTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(Fire, RunsWhatTheRulesAllow) {
    const FireCase& c = GetParam();
    ProbeAction* a = MakeProbe("A");
    ProbeAction* next = MakeProbe("Next");
    ProbeAction* hook = MakeProbe("Hook");
    a->nextAction = next;
    if (c.setup) c.setup(*a, *hook);
    TavlinGame::arrest = c.arrest;
    GameObject* last = nullptr;
    for (int i = 0; i < c.fires; ++i) {
        last = i % 2 == 0 ? girl : boy;
        a->Action(last);
    }
    EXPECT_EQ(a->runs, c.effects);
    // timesUsed counts runs of the effect, not calls: a call refused by a guard doesn't raise it.
    EXPECT_EQ(a->timesUsed, static_cast<float>(c.effects));
    EXPECT_EQ(next->runs, c.nextRuns);
    EXPECT_EQ(hook->runs, c.hookRuns);
    // The caller is recorded after the arrest check but before the active, enabled and one-time
    // checks. So the arrest case leaves it null while the other refused calls still update it.
    EXPECT_EQ(a->objectUsing.get(), c.callerRecorded ? last : nullptr);
    // Compared only if the chain ran on each call. In the one-time case the boy calls last, but
    // the next action ran once, for the girl.
    if (c.nextRuns == c.fires) {
        EXPECT_EQ(next->objectUsing.get(), last);
    }
    if (c.hookRuns > 0) {
        EXPECT_EQ(hook->objectUsing.get(), c.hookCallerIsBoy ? boy : girl) << "the hook has the same caller";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, Fire,
    ::testing::Values(
        FireCase{.name = "Fires"},
        FireCase{.name = "InactiveObjectRecordsTheCallerOnly",
                 .setup = [](ProbeAction& a, ProbeAction&) { a.gameObject()->SetActive(false); },
                 .effects = 0, .nextRuns = 0},
        FireCase{.name = "DisabledComponentRecordsTheCallerOnly",
                 .setup = [](ProbeAction& a, ProbeAction&) { a.SetEnabled(false); }, .effects = 0, .nextRuns = 0},
        FireCase{.name = "ArrestChangesNothingAtAll",
                 .setup = [](ProbeAction& a, ProbeAction&) { a.stopIfArrested = true; }, .arrest = true,
                 .effects = 0, .nextRuns = 0, .callerRecorded = false},
        FireCase{.name = "ArrestIsIgnoredUnlessAsked", .arrest = true},
        FireCase{.name = "OneTimeRunsOnceAndStillRecordsTheCaller",
                 .setup = [](ProbeAction& a, ProbeAction&) { a.oneTime = true; }, .fires = 2},
        FireCase{.name = "EffectThatClearsUseNextStopsTheChain",
                 .setup = [](ProbeAction& a, ProbeAction&) { a.effect = [](ProbeAction& self) { self.useNext = false; }; },
                 .nextRuns = 0},
        FireCase{.name = "HookRunsOnItsUseCountOnly",
                 .setup =
                     [](ProbeAction& a, ProbeAction& hook) {
                         // timesUsedAfter and timesUsedAction are read as pairs by position. With
                         // {2} and three calls the hook runs on the second use alone, so its
                         // caller is the boy.
                         a.timesUsedAfter = {2};
                         a.timesUsedAction = {&hook};
                     },
                 .fires = 3, .effects = 3, .nextRuns = 3, .hookRuns = 1, .hookCallerIsBoy = true},
        FireCase{.name = "HookPositionWithoutAnActionIsSkipped",
                 .setup =
                     [](ProbeAction& a, ProbeAction& hook) {
                         // Both positions ask for use 1. The null partner in the first is passed
                         // over, and the second still runs the hook.
                         a.timesUsedAfter = {1, 1};
                         a.timesUsedAction = {nullptr, &hook};
                     },
                 .hookRuns = 1},
        FireCase{.name = "HookCountWithoutAPartnerIsSkipped",
                 .setup = [](ProbeAction& a, ProbeAction&) { a.timesUsedAfter = {1}; }},
        FireCase{.name = "DelayedChainWaits",
                 .setup = [](ProbeAction& a, ProbeAction&) { a.timeUntilNextAction = 1; }, .nextRuns = 0}),
    [](const ::testing::TestParamInfo<FireCase>& info) { return std::string(info.param.name); });

TEST_F(GameplayActionTest, EffectThenHooksThenTheNextAction) {
    std::vector<std::string> trace;
    ProbeAction* a = MakeProbe("A", &trace);
    ProbeAction* hook = MakeProbe("Hook", &trace);
    ProbeAction* next = MakeProbe("Next", &trace);
    a->timesUsedAfter = {1};
    a->timesUsedAction = {hook};
    a->nextAction = next;
    a->Action(girl);
    EXPECT_EQ(trace, (std::vector<std::string>{"A", "Hook", "Next"}));
    EXPECT_TRUE(a->usedAtleastOnce);
    // Without a delay the next action has already run inside the call, so nothing is left pending.
    EXPECT_FALSE(a->checkForNext);
}

TEST_F(GameplayActionTest, UseNextIsReadAfterTheHooks) {
    ProbeAction* a = MakeProbe("A");
    ProbeAction* gate = MakeProbe("Gate");
    ProbeAction* next = MakeProbe("Next");
    // The gate runs as a hook, after the effect and before useNext is read. Reading the flag any
    // earlier would let the chain go on in spite of the gate.
    gate->effect = [a](ProbeAction&) { a->useNext = false; };
    a->timesUsedAfter = {1};
    a->timesUsedAction = {gate};
    a->nextAction = next;
    a->Action(girl);
    EXPECT_EQ(next->runs, 0);
}

TEST_F(GameplayActionTest, AChainBackIntoAOneTimeActionRunsItOnceMore) {
    ProbeAction* a = MakeProbe("A");
    ProbeAction* hook = MakeProbe("Hook");
    a->oneTime = true;
    a->timesUsedAfter = {1};
    a->timesUsedAction = {hook};
    hook->nextAction = a;
    a->Action(girl);
    // The action isn't marked used until its hooks are done, so the hook's next action gets back
    // in. That inner run is use 2, which no hook count matches, and the loop ends there. From then
    // on used refuses the boy's call, which only records him.
    EXPECT_EQ(a->runs, 2);
    EXPECT_TRUE(a->used);
    a->Action(boy);
    EXPECT_EQ(a->runs, 2);
    EXPECT_EQ(a->objectUsing.get(), boy);
}

TEST_F(GameplayActionTest, AChainThatLoopsWithoutDelayStopsWithAnError) {
    ProbeAction* a = MakeProbe("A");
    ProbeAction* b = MakeProbe("B");
    a->nextAction = b;
    b->nextAction = a;
    LogCapture log;
    a->Action(girl);
    EXPECT_TRUE(log.Contains(LogType::Error, "fired too deep"));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    // Each run takes one level of depth, and the call that goes past the limit logs the error
    // without running its effect. The two counts therefore add up to exactly the limit.
    EXPECT_EQ(a->runs + b->runs, GameplayAction::kMaxCallDepth);
    // The depth count is back to zero: a fresh chain runs normally.
    ProbeAction* c = MakeProbe("C");
    c->Action(girl);
    EXPECT_EQ(c->runs, 1);
}

TEST_F(GameplayActionTest, ALoopThatBranchesStopsAtOnceWithOneError) {
    // A fires B from its effect and again as its next action; B leads back to A. Every level
    // doubles the calls still to come, so only stopping the whole chain ends it.
    ProbeAction* a = MakeProbe("A");
    ProbeAction* b = MakeProbe("B");
    ProbeAction* leaf = MakeProbe("Leaf");
    a->effect = [b, this](ProbeAction&) { b->Action(girl); };
    a->nextAction = b;
    b->nextAction = a;
    b->timesUsedAfter = {1};
    b->timesUsedAction = {leaf};
    LogCapture log;
    a->Action(girl);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    // While the calls unwind, each level of A still has its next action to fire. The sum stays at
    // the limit only if none of those are started after the stop.
    EXPECT_EQ(a->runs + b->runs, GameplayAction::kMaxCallDepth);
    // The leaf is tied to B's first use, which comes long before the limit.
    EXPECT_EQ(leaf->runs, 1);
    a->effect = nullptr;
    b->nextAction = nullptr;
    a->Action(girl);  // the stop ended with that chain
    // With the effect and B's next action removed, the chain is just A and then B, which makes two
    // more runs. A stop flag left set would have blocked them.
    EXPECT_EQ(a->runs + b->runs, GameplayAction::kMaxCallDepth + 2);
}

TEST_F(GameplayActionTest, ALongChainRunsToItsEnd) {
    std::vector<ProbeAction*> chain;
    // The links fire as nested calls, so kMaxCallDepth must not drop below 1000 or this chain
    // would be cut short.
    for (int i = 0; i < 1000; ++i) {
        chain.push_back(MakeProbe("link"));
        if (i > 0) chain[i - 1]->nextAction = chain[i];
    }
    chain.front()->Action(girl);
    EXPECT_EQ(chain.back()->runs, 1);
    EXPECT_EQ(chain.back()->objectUsing.get(), girl);
}

TEST_F(GameplayActionTest, LogsEachRunWhenAsked) {
    ProbeAction* a = MakeProbe("A");
    a->logging = true;
    a->tag = "door opens";
    LogCapture log;
    a->Action(girl);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, LogType::Warning);
    // The line carries the tag and not the object's name, which is "A" here.
    EXPECT_EQ(log.entries()[0].text, "Performing action: door opens");
}

// --- Delays ---------------------------------------------------------------------------------

TEST_F(GameplayActionTest, ContinuesInTheFirstStepThatReachesTheDelay) {
    ProbeAction* a = MakeProbe("A");
    ProbeAction* next = MakeProbe("Next");
    a->nextAction = next;
    a->timeUntilNextAction = 1.5f;
    a->Action(girl);
    // Calling ExecuteStep directly takes the place of the update manager. Three steps of 0.5 add
    // up to exactly 1.5 in floating point, so the third reaches the delay without rounding
    // trouble.
    a->ExecuteStep(0.5f);
    a->ExecuteStep(0.5f);
    EXPECT_EQ(next->runs, 0);
    EXPECT_FLOAT_EQ(a->currentTime, 1.0f);
    a->ExecuteStep(0.5f);
    EXPECT_EQ(next->runs, 1);
    EXPECT_EQ(next->objectUsing.get(), girl);
    EXPECT_EQ(a->currentTime, 0);
    EXPECT_FALSE(a->checkForNext);
    // Nothing is pending any more, so even a step longer than the delay must not run the next
    // action again.
    a->ExecuteStep(5);
    EXPECT_EQ(next->runs, 1);
}

TEST_F(GameplayActionTest, FiringAgainWhilePendingNeitherRestartsNorDuplicatesTheCountdown) {
    ProbeAction* a = MakeProbe("A");
    ProbeAction* next = MakeProbe("Next");
    a->nextAction = next;
    a->timeUntilNextAction = 1.5f;
    a->Action(girl);
    a->ExecuteStep(1.0f);
    // 1.0 of the 1.5 has passed. If this call restarted the countdown, the next 0.5 wouldn't be
    // enough; if it added a second one, the later 1.5 would run the next action twice.
    a->Action(boy);
    EXPECT_EQ(a->runs, 2);
    a->ExecuteStep(0.5f);
    EXPECT_EQ(next->runs, 1);
    EXPECT_EQ(next->objectUsing.get(), boy) << "the continuation uses the latest caller";
    a->ExecuteStep(1.5f);
    EXPECT_EQ(next->runs, 1);
}

TEST_F(GameplayActionTest, ArrestHoldsTheCountdownOfActionsThatStopOnArrest) {
    ProbeAction* a = MakeProbe("A");
    ProbeAction* next = MakeProbe("Next");
    a->nextAction = next;
    a->timeUntilNextAction = 1;
    a->stopIfArrested = true;
    a->Action(girl);
    TavlinGame::arrest = true;
    // This step is twice the delay, yet none of it is counted during the arrest. Afterwards the
    // full 1 is still needed.
    a->ExecuteStep(2);
    EXPECT_EQ(a->currentTime, 0);
    EXPECT_EQ(next->runs, 0);
    TavlinGame::arrest = false;
    a->ExecuteStep(1);
    EXPECT_EQ(next->runs, 1);
}

TEST_F(GameplayActionTest, ClearingUseNextWhilePendingDropsTheContinuation) {
    ProbeAction* a = MakeProbe("A");
    ProbeAction* next = MakeProbe("Next");
    a->nextAction = next;
    a->timeUntilNextAction = 1;
    a->Action(girl);
    // useNext is read again when the delay ends, not only when the action fires. The pending flag
    // and the time are cleared even though nothing runs, so a later call starts its countdown from
    // zero.
    a->useNext = false;
    a->ExecuteStep(1);
    EXPECT_EQ(next->runs, 0);
    EXPECT_FALSE(a->checkForNext);
    EXPECT_EQ(a->currentTime, 0);
}

TEST_F(GameplayActionTest, TheUpdateManagerCountsTheDelayWhileTheActionIsEnabled) {
    ProbeAction* a = MakeProbe("A");
    ProbeAction* next = MakeProbe("Next");
    a->nextAction = next;
    a->timeUntilNextAction = 1;
    a->Action(girl);
    // Two frames of 0.25 reach the action through its update slot and make 0.5, half of the delay.
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(a->currentTime, 0.5f);
    // Disabled: unregistered, the pending continuation and the counted time kept.
    a->SetEnabled(false);
    EXPECT_EQ(a->managerId, -1);
    // Eight frames are 2 seconds, twice the delay, so any counting while disabled would show up in
    // currentTime.
    Step(8, 0.25f);
    EXPECT_FLOAT_EQ(a->currentTime, 0.5f);
    EXPECT_TRUE(a->checkForNext);
    // Paused: the manager still steps, with a time step of 0.
    a->SetEnabled(true);
    engine::Time::SetTimeScale(0);
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(a->currentTime, 0.5f);
    engine::Time::SetTimeScale(1);
    // 0.5 kept from before plus 0.25 is 0.75, still short of 1. The next frame reaches exactly 1.0
    // and runs the continuation.
    Step(1, 0.25f);
    EXPECT_EQ(next->runs, 0);
    Step(1, 0.25f);
    EXPECT_EQ(next->runs, 1);
}

TEST_F(GameplayActionTest, HoldsAnUpdateSlotExactlyWhileEnabled) {
    ProbeAction* a = MakeProbe("A");
    ASSERT_GE(a->managerId, 0);
    int slot = a->managerId;
    UpdateManager* manager = UpdateManager::existing();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->slots().ClientAt(slot), a);
    a->gameObject()->SetActive(false);
    // Losing the slot has two sides: the action forgets its number, and the manager clears the
    // entry so that it doesn't step an inactive action.
    EXPECT_EQ(a->managerId, -1);
    EXPECT_EQ(manager->slots().ClientAt(slot), nullptr);
    a->gameObject()->SetActive(true);
    ASSERT_GE(a->managerId, 0);
    // The slot given on reactivation need not be the earlier one, so the number is read again
    // before the destroy check.
    slot = a->managerId;
    engine::DestroyNow(a->gameObject());
    EXPECT_EQ(manager->slots().ClientAt(slot), nullptr);
}

TEST_F(GameplayActionTest, ASlotOfAReplacedManagerIsNotFreedInTheNewOne) {
    ProbeAction* a = MakeProbe("A");
    // The action keeps a number handed out by the destroyed manager, and the manager made for B
    // can give B that same number. Disabling the action must not free a slot by number alone, or B
    // would silently stop being stepped.
    engine::DestroyNow(UpdateManager::existing()->gameObject());
    ProbeAction* b = MakeProbe("B");
    int bSlot = b->managerId;
    ASSERT_GE(bSlot, 0);
    a->SetEnabled(false);
    EXPECT_EQ(UpdateManager::existing()->slots().ClientAt(bSlot), b);
}

// --- Scene files ----------------------------------------------------------------------------

TEST_F(GameplayActionTest, ChainsAndHooksAreAuthoredAsReferences) {
    LoadSceneText(R"({"name": "chain", "objects": [
      {"id": "o1", "name": "Start", "components": [
        {"type": "GameplayAction", "id": "a1", "fields": {"tag": "first", "logging": true,
          "nextAction": {"$ref": "a2"}, "timesUsedAfter": [1], "timesUsedAction": [{"$ref": "a3"}]}}]},
      {"id": "o2", "name": "Second", "components": [
        {"type": "GameplayAction", "id": "a2", "fields": {"tag": "second", "logging": true, "oneTime": true,
          "timeUntilNextAction": 0.5, "nextAction": {"$ref": "o3"}}}]},
      {"id": "o3", "name": "Hook", "components": [
        {"type": "GameplayAction", "id": "a3", "fields": {"tag": "hook", "logging": true}}]}]})");
    auto* first = GameObject::Find("Start")->GetComponent<GameplayAction>();
    auto* second = GameObject::Find("Second")->GetComponent<GameplayAction>();
    auto* hook = GameObject::Find("Hook")->GetComponent<GameplayAction>();
    ASSERT_TRUE(first && second && hook);
    EXPECT_EQ(first->nextAction.get(), second);
    EXPECT_EQ(second->nextAction.get(), hook) << "an object id stands for its action";
    EXPECT_TRUE(second->oneTime);
    EXPECT_FLOAT_EQ(second->timeUntilNextAction, 0.5f);
    LogCapture log;
    // This call runs "first", then its hook for use 1, then "second", all before it returns. Only
    // what follows "second" is delayed.
    first->Action(girl);
    // The delay of 0.5 takes two frames of 0.25, after which "second" fires the hook's action
    // again. That makes it the last line as well as the second one.
    Step(1, 0.25f);
    Step(1, 0.25f);
    std::vector<std::string> lines;
    // Run messages are logged as warnings, so the filter keeps entries of other types out of the
    // comparison.
    for (const auto& e : log.entries())
        if (e.type == LogType::Warning) lines.push_back(e.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Performing action: first", "Performing action: hook",
                                               "Performing action: second", "Performing action: hook"}));
}

}  // namespace
}  // namespace tavlin
