/*
 * Checks the receiving side of the trigger bus: listeners for a single name, listeners that
 * combine several conditions, and the dispatcher itself. Usually a test builds a listener, fills
 * in its fields, runs Step so that it subscribes, publishes events by hand and then reads the
 * shared trace or a probe's run count. The subscription list,
 * TriggerEventsDispatcher::OnTriggerEvent, is static, so a test can look at its size without
 * holding a dispatcher.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/scripting/enable_targets.h"
#include "game/scripting/multi_trigger_event_listener.h"
#include "game/scripting/trigger_event_listener.h"
#include "game/stage/stage_loader.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace tavlin {
namespace {

using engine::GameObject;
using Type = TriggerEventType;
using test::ProbeAction;

class TriggerListenerTest : public test::ScriptingTest {};

TEST_F(TriggerListenerTest, DispatcherIsTheFirstOneAndASecondRemovesItself) {
    // Held through a Ref because the component is gone after Step: the Ref then tests false, where
    // a raw pointer would dangle.
    engine::Ref<TriggerEventsDispatcher> second = GameObject::Create("Second")->AddComponent<TriggerEventsDispatcher>();
    EXPECT_EQ(TriggerEventsDispatcher::instance(), dispatcher);
    Step();
    EXPECT_FALSE(second);
    EXPECT_NE(GameObject::Find("Second"), nullptr);  // only the component goes
}

TEST_F(TriggerListenerTest, ListenerRunsTheListOfTheEventTypeForItsNameOnly) {
    auto* listener = GameObject::Create("Listener")->AddComponent<TriggerEventListener>();
    listener->triggerName = "Door";
    const Type types[] = {Type::OnEnter, Type::OnStay, Type::OnExit, Type::OnButton, Type::OffButton};
    // types, lists and names run in parallel: entry i of each belongs to the same event type, so
    // the trace comes out in order only if each type reaches its own list.
    std::vector<TriggerEventListener::ActionList*> lists = {&listener->onTriggerEnter, &listener->onTriggerStay,
                                                            &listener->onTriggerExit, &listener->onButton,
                                                            &listener->offButton};
    const char* names[] = {"enter", "stay", "exit", "button", "off"};
    for (int i = 0; i < 5; ++i) lists[i]->emplace_back(Probe(names[i]));
    ProbeAction* doomed = Probe("doomed");
    listener->onTriggerEnter.emplace_back(doomed);
    // The probe dies before the listener's first run and leaves an empty entry beside the live
    // one, so the list shrinks from 2 to 1.
    engine::DestroyNow(doomed);
    Step();  // first run: subscribes and drops the missing entry
    EXPECT_EQ(listener->onTriggerEnter.size(), 1u);

    // The name is the filter: five events for Window leave the trace empty, while the same five
    // for Door run one action each.
    for (Type t : types) Publish("Window", t, child);
    EXPECT_TRUE(trace.empty());
    listener->SetEnabled(false);  // a subscribed listener reacts while disabled
    for (Type t : types) Publish("Door", t, child);
    EXPECT_EQ(trace, (std::vector<std::string>{"enter", "stay", "exit", "button", "off"}));
    // The object given to Publish reaches the action as objectUsing.
    EXPECT_EQ(listener->onTriggerExit[0]->objectUsing.get(), child);
}

TEST_F(TriggerListenerTest, StageLoadEmptiesTheBus) {
    auto* listener = GameObject::Create("Listener")->AddComponent<TriggerEventListener>();
    listener->triggerName = "Door";
    listener->onTriggerEnter.emplace_back(Probe("enter"));
    // The listener has to be subscribed first; otherwise the empty trace below would say nothing
    // about BeginStageLoad.
    Step();
    StageLoader::BeginStageLoad();
    Publish("Door", Type::OnEnter, child);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(TriggerEventsDispatcher::OnTriggerEvent.empty());
}

TEST_F(TriggerListenerTest, DestroyedListenerUnsubscribes) {
    auto* listener = GameObject::Create("Listener")->AddComponent<TriggerEventListener>();
    listener->triggerName = "Door";
    Step();
    // The single entry is the listener's own. The dispatcher takes none, so the list can be
    // compared with empty after the destroy.
    EXPECT_EQ(TriggerEventsDispatcher::OnTriggerEvent.size(), 1u);
    engine::DestroyNow(listener->gameObject());
    EXPECT_TRUE(TriggerEventsDispatcher::OnTriggerEvent.empty());
}

// --- Combined listeners ----------------------------------------------------------------------

TriggerData Condition(const char* name, bool enter, bool exit, bool button) {
    TriggerData d;
    d.triggerName = name;
    d.OnTriggerEnter = enter;
    d.OnTriggerExit = exit;
    d.OnButton = button;
    return d;
}

struct Event {
    const char* name;
    Type type;
};

struct MultiCase {
    const char* title;
    std::vector<TriggerData> conditions;
    bool andCheck = true;
    bool orCheck = false;
    bool oneTime = false;
    std::vector<Event> events;
    std::vector<int> firedAfter;  // the listener's fire count after each event
};

class Multi : public TriggerListenerTest, public ::testing::WithParamInterface<MultiCase> {};

TEST_P(Multi, FiresOnTheCombination) {
    const MultiCase& c = GetParam();
    auto* listener = GameObject::Create("Multi")->AddComponent<MultiTriggerEventListener>();
    listener->triggerData = c.conditions;
    listener->AndCheck = c.andCheck;
    listener->OrCheck = c.orCheck;
    listener->useOneTime = c.oneTime;
    ProbeAction* start = Probe("start");
    listener->startingAction = start;
    Step();
    // The loop indexes both lists with i, so a row of uneven length has to stop the test here.
    ASSERT_EQ(c.events.size(), c.firedAfter.size());
    for (size_t i = 0; i < c.events.size(); ++i) {
        Publish(c.events[i].name, c.events[i].type, child);
        EXPECT_EQ(start->runs, c.firedAfter[i]) << c.title << ", after event " << i;
    }
}

// A is met by entering only and B by a button press only. Listeners tick copies of these, so a
// tick set in one test does not reach another.
const auto A = Condition("A", true, false, false);
const auto B = Condition("B", false, false, true);

// In the first row entering A ticks it, leaving A matches nothing and keeps the tick, and pressing
// B completes the pair. Firing clears the ticks, so the second B still lacks A, and the last enter
// of A completes the pair again: 0, 0, 1, 1, 2. With no conditions AND holds trivially, hence one
// run per event. Test names in gtest cannot hold spaces, so the title is printed on failure
// instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, Multi,
    ::testing::Values(
        MultiCase{"AND: enter A, leave A, press B fires on the press; B alone again does not",
                  {A, B}, true, false, false,
                  {{"A", Type::OnEnter}, {"A", Type::OnExit}, {"B", Type::OnButton}, {"B", Type::OnButton},
                   {"A", Type::OnEnter}},
                  {0, 0, 1, 1, 2}},
        MultiCase{"AND: a tick survives unrelated events", {A, B}, true, false, false,
                  {{"A", Type::OnEnter}, {"C", Type::OnEnter}, {"B", Type::OffButton}, {"B", Type::OnButton}},
                  {0, 0, 0, 1}},
        MultiCase{"OR: every matching event fires", {A, B}, false, true, false,
                  {{"A", Type::OnEnter}, {"B", Type::OnButton}, {"A", Type::OnExit}, {"A", Type::OnEnter}},
                  {1, 2, 2, 3}},
        MultiCase{"AND with no conditions fires on every event", {}, true, false, false,
                  {{"X", Type::OnStay}, {"Y", Type::OffButton}}, {1, 2}},
        MultiCase{"neither AND nor OR never fires", {A}, false, false, false, {{"A", Type::OnEnter}}, {0}},
        MultiCase{"one-time fires once", {A}, true, false, true,
                  {{"A", Type::OnEnter}, {"A", Type::OnEnter}}, {1, 1}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(TriggerListenerTest, MultiListenerSubscribesOnlyOnceTheStageIsInitialised) {
    // Loading is switched on before the first Step, so two frames pass without a subscription. The
    // untouched tick checked below shows that the event never arrived, not merely that it failed
    // to fire.
    StageLoader::isLoading(true);
    auto* listener = GameObject::Create("Multi")->AddComponent<MultiTriggerEventListener>();
    listener->triggerData = {A};
    ProbeAction* start = Probe("start");
    listener->startingAction = start;
    Step(2);
    Publish("A", Type::OnEnter, child);
    EXPECT_EQ(start->runs, 0);
    EXPECT_FALSE(listener->triggerData[0].tick);
    StageLoader::isLoading(false);
    // One frame after loading ends is enough for the listener to subscribe.
    Step();
    Publish("A", Type::OnEnter, child);
    EXPECT_EQ(start->runs, 1);
    EXPECT_EQ(start->objectUsing.get(), child);
}

TEST_F(TriggerListenerTest, OneTimeListenerKeepsTickingAfterFiring) {
    auto* listener = GameObject::Create("Multi")->AddComponent<MultiTriggerEventListener>();
    listener->triggerData = {A, B};
    listener->useOneTime = true;
    listener->startingAction = Probe("start");
    Step();
    Publish("A", Type::OnEnter);
    Publish("B", Type::OnButton);
    EXPECT_TRUE(listener->used);
    EXPECT_FALSE(listener->triggerData[0].tick);
    // The first firing cleared the ticks and set used, yet this event still ticks A: used holds
    // back the firing, not the bookkeeping.
    Publish("A", Type::OnEnter);
    EXPECT_TRUE(listener->triggerData[0].tick);
}

// A probe that also hands out targets through IEnableTargets, so that the listener can report on
// the first of them.
struct EnableProbe : ProbeAction, IEnableTargets {
    std::vector<engine::Ref<engine::Transform>> targets;
    const std::vector<engine::Ref<engine::Transform>>& EnableTargets() const override { return targets; }
};

TEST_F(TriggerListenerTest, RepeatingListenerLogsWhetherTheEnablingActionsFirstTargetIsOn) {
    auto* listener = GameObject::Create("Multi")->AddComponent<MultiTriggerEventListener>();
    listener->triggerData = {A};
    auto* enabling = GameObject::Create("Enable")->AddComponent<EnableProbe>();
    GameObject* door = GameObject::Create("Door");
    enabling->targets.emplace_back(door->transform());
    // The door starts active, so the first run turns it off and the second turns it on. Logging
    // False after the first event shows that the state is read after the action has run, not
    // before.
    enabling->effect = [door](ProbeAction&) { door->SetActive(!door->activeSelf()); };
    listener->startingAction = enabling;
    Step();
    engine::LogCapture log;
    Publish("A", Type::OnEnter);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "TargetEnabledFalse"));
    Publish("A", Type::OnEnter);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "TargetEnabledTrue"));
}

}  // namespace
}  // namespace tavlin
