/*
 * Checks the order in which StateMachine calls its states and raises its change event. Probe
 * states and an event subscriber write into one journal held by the machine's owner, so comparing
 * a single list proves both the calls and their order. The fixture starts the machine in state A
 * and clears the journal, and a table of rules then arranges the probes, acts on the machine and
 * compares the journal and both state slots. Separate tests cover the gate, the starting state,
 * and the lifetime of states and machine. Update steps nothing while the gameplay gate is shut, so
 * a ready root is needed first.
 */
#include "game/core/state_machine.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/core/root_fixture.h"
#include "tests/param_names.h"

namespace tavlin {
namespace {

using ::test_params::PrintTo;

// The owner handed to each state call; it does nothing but collect the journal.
struct Walker {
    std::vector<std::string> journal;
};

// A state that writes each step into its owner's journal and hands back what it is told to.
class Probe : public State<Walker> {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    std::string name;
    // What the enter and execute steps return. Left null, they ask for no further switch; set to a
    // state, they make the machine go on to it.
    StatePtr<Walker> onEnter, onExecute;
    bool lockOnExit = false;
    // Keeps the flag's value as it was during EnterState, since a look at canChangeFrom afterwards
    // could not tell when the machine changed it.
    bool canChangeFromSeenOnEnter = false;

    StatePtr<Walker> EnterState(Walker& owner) override {
        canChangeFromSeenOnEnter = canChangeFrom;
        owner.journal.push_back("enter " + name);
        return onEnter;
    }
    StatePtr<Walker> ExecuteState(Walker& owner) override {
        owner.journal.push_back("exec " + name);
        return onExecute;
    }
    StatePtr<Walker> ExitState(Walker& owner) override {
        owner.journal.push_back("exit " + name);
        // Locks the state in the middle of a switch. A check made before the exit has already
        // passed by then, so the machine must look at the flag again after ExitState to refuse.
        if (lockOnExit) canChangeFrom = false;
        return nullptr;
    }
};

class StateMachineTest : public test::RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        // Without a finished boot the gate would be shut and Update would not step the states.
        MakeReadyRoot();
        for (const char* n : {"A", "B", "X", "P"}) probes[n] = std::make_shared<Probe>(n);
        machine = std::make_unique<StateMachine<Walker>>(walker, probes["A"]);
        // The machine has already entered A when the subscriber is added, and the journal is
        // cleared below, so each rule begins with an empty list.
        machine->OnStateChange.Subscribe([this](const StatePtr<Walker>& s) {
            walker.journal.push_back("event " + NameOf(s));
        });
        walker.journal.clear();
    }
    // Gives a dash for no state, which is how the rule table writes an empty current or last slot.
    static std::string NameOf(const StatePtr<Walker>& s) {
        if (!s) return "-";
        auto* probe = dynamic_cast<Probe*>(s.get());
        return probe ? probe->name : "other";
    }

    // Members are destroyed in reverse order, so the machine goes first, while its owner and the
    // probes are still alive. Keep the machine declared last, because it refers to the walker.
    Walker walker;
    std::map<std::string, std::shared_ptr<Probe>> probes;
    std::unique_ptr<StateMachine<Walker>> machine;
};

// One rule each: how the states are set up, what is done to the machine, and the calls and
// events it must make, with the current and last states afterwards.
struct RuleCase {
    const char* name;
    // May be null when a rule needs no preparation; act is called without a check and must be set.
    std::function<void(std::map<std::string, std::shared_ptr<Probe>>&)> arrange;
    std::function<void(StateMachine<Walker>&, std::map<std::string, std::shared_ptr<Probe>>&)> act;
    std::vector<std::string> calls;
    const char* current;
    const char* last;
};

class SwitchingRules : public StateMachineTest, public ::testing::WithParamInterface<RuleCase> {};

// The preparation runs when A is already current, so locking A or setting its results affects the
// very next switch or step. The journal must match completely, so an extra call fails as well as a
// missing one.
TEST_P(SwitchingRules, CallsAndEventsInOrder) {
    const RuleCase& c = GetParam();
    if (c.arrange) c.arrange(probes);
    c.act(*machine, probes);
    EXPECT_EQ(walker.journal, c.calls);
    EXPECT_EQ(NameOf(machine->currentMachineState()), c.current);
    EXPECT_EQ(NameOf(machine->lastMachineState()), c.last);
}

using Probes = std::map<std::string, std::shared_ptr<Probe>>;
using Machine = StateMachine<Walker>;

// Each rule starts with A current and no last state. In PlainSwitch A exits, B enters and the
// event names B, leaving B current and A last. A refused switch leaves both slots alone, even if
// A's exit has already run. ForceState ignores the lock and makes only the enter call: no exit, no
// event, and no last state.
INSTANTIATE_TEST_SUITE_P(
    Rules, SwitchingRules,
    ::testing::Values(
        RuleCase{"SwitchToNothing", nullptr, [](Machine& m, Probes&) { m.SwitchState(nullptr); }, {}, "A", "-"},
        RuleCase{"PlainSwitch", nullptr, [](Machine& m, Probes& p) { m.SwitchState(p["B"]); },
                 {"exit A", "enter B", "event B"}, "B", "A"},
        RuleCase{"RefusedWhileLocked", [](Probes& p) { p["A"]->canChangeFrom = false; },
                 [](Machine& m, Probes& p) { m.SwitchState(p["B"]); }, {}, "A", "-"},
        RuleCase{"ExitThatLocksRefuses", [](Probes& p) { p["A"]->lockOnExit = true; },
                 [](Machine& m, Probes& p) { m.SwitchState(p["B"]); }, {"exit A"}, "A", "-"},
        // The returned state's event comes first; the last event names a state no longer current.
        RuleCase{"EnterReturnsAState", [](Probes& p) { p["B"]->onEnter = p["X"]; },
                 [](Machine& m, Probes& p) { m.SwitchState(p["B"]); },
                 {"exit A", "enter B", "exit B", "enter X", "event X", "event B"}, "X", "B"},
        RuleCase{"LockedEnterReturnsAState",
                 [](Probes& p) {
                     p["B"]->onEnter = p["X"];
                     // The lock holds back the follow-up switch, so X is never entered. B stays
                     // current and its own event is still raised.
                     p["B"]->canChangeFrom = false;
                 },
                 [](Machine& m, Probes& p) { m.SwitchState(p["B"]); }, {"exit A", "enter B", "event B"}, "B", "A"},
        RuleCase{"SwitchToCurrentReenters", nullptr, [](Machine& m, Probes& p) { m.SwitchState(p["A"]); },
                 {"exit A", "enter A", "event A"}, "A", "A"},
        RuleCase{"StepReturningNothing", nullptr, [](Machine& m, Probes&) { m.Update(); }, {"exec A"}, "A", "-"},
        RuleCase{"StepReturningAState", [](Probes& p) { p["A"]->onExecute = p["B"]; },
                 [](Machine& m, Probes&) { m.Update(); }, {"exec A", "exit A", "enter B", "event B"}, "B", "A"},
        RuleCase{"PermanentStepsFirst", nullptr,
                 [](Machine& m, Probes& p) {
                     // Assigning the permanent state this way does not enter it: the expected
                     // journal has no enter P.
                     m.persistentState(p["P"]);
                     m.Update();
                 },
                 {"exec P", "exec A"}, "A", "-"},
        // A state from the permanent one replaces the current state's step for that frame.
        RuleCase{"PermanentReturningAState", [](Probes& p) { p["P"]->onExecute = p["B"]; },
                 [](Machine& m, Probes& p) {
                     m.persistentState(p["P"]);
                     // The returned B goes through the usual exit, enter and event, and P appears
                     // in neither the current nor the last slot.
                     m.Update();
                 },
                 {"exec P", "exit A", "enter B", "event B"}, "B", "A"},
        RuleCase{"ForceIntoLockedMachine", [](Probes& p) { p["A"]->canChangeFrom = false; },
                 [](Machine& m, Probes& p) { m.ForceState(p["X"]); }, {"enter X"}, "X", "-"},
        RuleCase{"ForceNothingEmpties", nullptr, [](Machine& m, Probes&) { m.ForceState(nullptr); }, {}, "-", "-"},
        RuleCase{"ClearThenStepRunsOnlyPermanent", nullptr,
                 [](Machine& m, Probes& p) {
                     m.persistentState(p["P"]);
                     // Clearing drops A without an exit call but keeps the permanent state, so the
                     // next update still executes P.
                     m.Clear();
                     m.Update();
                 },
                 {"exec P"}, "-", "-"},
        RuleCase{"SetPermanentExitsTheOldOne", nullptr,
                 [](Machine& m, Probes& p) {
                     // Unlike persistentState, this setter calls EnterState, and it exits the
                     // previous permanent state before entering the new one. It raises no event
                     // and leaves A current.
                     m.SetPermanentState(p["P"]);
                     m.SetPermanentState(p["X"]);
                 },
                 {"enter P", "exit P", "enter X"}, "A", "-"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateMachineTest, ForcedStateMayBeLeftAndKnowsItsMachine) {
    // X is locked beforehand, so seeing it unlocked inside EnterState shows that ForceState lifts
    // the lock before entering and not after.
    probes["X"]->canChangeFrom = false;
    machine->ForceState(probes["X"]);
    EXPECT_TRUE(probes["X"]->canChangeFromSeenOnEnter);
    EXPECT_EQ(probes["X"]->machine, machine.get());
}

TEST_F(StateMachineTest, StepsNothingWhileTheGateIsShut) {
    machine->persistentState(probes["P"]);
    probes["A"]->onExecute = probes["B"];
    // Being in the main menu shuts the gate. The update must then skip both the permanent P and
    // the current A, or the journal would not stay empty.
    TavlinGame::isMainMenu(true);
    machine->Update();
    EXPECT_TRUE(walker.journal.empty());
    TavlinGame::isMainMenu(false);
    // With the gate open the same call works again: P returns nothing, so A is executed and its B
    // becomes current.
    machine->Update();
    EXPECT_EQ(NameOf(machine->currentMachineState()), "B");
}

TEST_F(StateMachineTest, StartStateIsEnteredWithoutAnEvent) {
    Walker other;
    auto start = std::make_shared<Probe>("S");
    // The constructor itself enters the start state, before a caller can subscribe to
    // OnStateChange. The separate owner keeps this journal apart from the fixture's.
    StateMachine<Walker> fresh(other, start);
    EXPECT_EQ(other.journal, (std::vector<std::string>{"enter S"}));
    EXPECT_EQ(start->machine, &fresh);
    EXPECT_EQ(fresh.lastMachineState(), nullptr);
    EXPECT_EQ(&fresh.Owner(), &other);
}

// A state that switches its own machine while it is executing must survive the step even
// when nothing else holds it.
class Handover : public State<Walker> {
public:
    StatePtr<Walker> next, afterNext;
    StatePtr<Walker> ExecuteState(Walker& owner) override {
        // After this call the machine holds next as current and this state only as last; the call
        // after it moves next into the last slot.
        machine->SwitchState(next);
        machine->SwitchState(afterNext);  // drops this state from the machine's last slot
        // By now neither slot refers to this state, so the update in progress must hold its own
        // reference until ExecuteState returns.
        owner.journal.push_back("still here");
        return nullptr;
    }
};

TEST_F(StateMachineTest, StateThatSwitchesDuringItsStepStaysAlive) {
    auto handover = std::make_shared<Handover>();
    handover->next = probes["B"];
    handover->afterNext = probes["X"];
    // The weak pointer observes without owning, and the move below gives away the test's only
    // strong reference, leaving the machine as sole holder.
    std::weak_ptr<Handover> watch = handover;
    machine->SwitchState(std::move(handover));
    walker.journal.clear();
    machine->Update();
    EXPECT_EQ(walker.journal.back(), "still here");
    EXPECT_EQ(NameOf(machine->currentMachineState()), "X");
    // Once the update is over its reference must be gone too, or states left behind would be kept
    // alive.
    EXPECT_TRUE(watch.expired());
}

TEST_F(StateMachineTest, StatesForgetAMachineThatIsGone) {
    // The state outlives the machine through this shared pointer. Its pointer back to the machine
    // owns nothing, so it must be cleared when the machine is destroyed or it would dangle.
    auto kept = probes["A"];
    machine.reset();
    EXPECT_EQ(kept->machine, nullptr);
}

}  // namespace
}  // namespace tavlin
