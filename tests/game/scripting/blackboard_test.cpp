/*
 * Tests a named store of int, float and bool variables, the conditions that read it, and the
 * component that runs actions when groups of conditions hold. Boards are found by name in a static
 * table, so a condition carries a name and looks the board up when it is resolved. Writes through
 * SetValue and DeltaToValue raise a static event, which is how a changed variable can reach a
 * listening case. Tests of the case read the trace left by probe actions, while others count
 * events or compare the tables.
 */
#include "game/scripting/blackboard.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/scripting/blackboard_case.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace tavlin {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using ValueType = BBCondition::ValueType;
using Cond = BBCondition::ConditionType;
using test::ProbeAction;

class BlackboardTest : public test::ScriptingTest {
protected:
    // A board named "BB" with levers 3 (int), speed 1.5 (float), open true (bool).
    Blackboard* Board() {
        auto* bb = GameObject::Create("BB")->AddComponent<Blackboard>();
        bb->intParams.Add("levers", 3);
        bb->floatParams.Add("speed", 1.5f);
        bb->boolParams.Add("open", true);
        return bb;
    }
    int changes = 0;
    void CountChanges() {
        // The event is static, so the count takes in writes to every board, but only from this
        // call on. Tests subscribe after their setup writes to keep those out.
        Blackboard::valueChanged.Subscribe([this] { ++changes; });
    }
};

TEST_F(BlackboardTest, RegistersByNameOrObjectNameAndRefusesADuplicate) {
    Blackboard* first = Board();
    EXPECT_EQ(first->blackboardName, "BB");
    EXPECT_EQ(Blackboard::Find("BB"), first);
    LogCapture log;
    // The object shares the name BB, so the newcomer is reported and the first board keeps the
    // entry. Its destruction must therefore check whose entry it is before removing it.
    auto* second = GameObject::Create("BB")->AddComponent<Blackboard>();
    EXPECT_TRUE(log.Contains(LogType::Error, "There are two blackboards with same name: BB"));
    engine::DestroyNow(second);
    EXPECT_EQ(Blackboard::Find("BB"), first);  // the second's end leaves the first's entry
    engine::DestroyNow(first);
    EXPECT_EQ(Blackboard::blackBoards.count("BB"), 0u);
}

TEST_F(BlackboardTest, SetAndDeltaUseTheFirstTableHoldingTheName) {
    Blackboard* bb = Board();
    bb->floatParams.Add("levers", 9.f);  // also a float: the int wins
    CountChanges();
    bb->SetValue("levers", 5);
    EXPECT_EQ(*bb->intParams.Find("levers"), 5);
    EXPECT_EQ(*bb->floatParams.Find("levers"), 9.f);
    bb->SetValue("levers", 5);  // same value: still an event
    bb->SetValue("missing", 1);  // no table: nothing
    // Both writes to levers count, though the second changes nothing, and the unknown name adds
    // none.
    EXPECT_EQ(changes, 2);
    bb->DeltaToValue("levers", 2);
    bb->DeltaToValue("speed", 0.25f);
    bb->DeltaToValue("open", 7);  // toggled whatever the delta
    // The int goes from 5 to 7 and the float from 1.5 to 1.75. These fractions are exact in
    // binary, so comparing floats with plain equality works here.
    EXPECT_EQ(*bb->intParams.Find("levers"), 7);
    EXPECT_EQ(*bb->floatParams.Find("speed"), 1.75f);
    EXPECT_FALSE(*bb->boolParams.Find("open"));
    // Three deltas raise one event each, on top of the earlier 2.
    EXPECT_EQ(changes, 5);
    LogCapture log;
    bb->SetValue("speed", true);  // wrong kind: logged, unchanged, no event
    EXPECT_TRUE(log.Contains(LogType::Error, "speed"));
    EXPECT_EQ(*bb->floatParams.Find("speed"), 1.75f);
    EXPECT_EQ(changes, 5);
    // Keys are listed table by table, int, float, then bool, without merging, so a name held by
    // two tables appears twice.
    EXPECT_EQ(bb->allKeys(), (std::vector<std::string>{"levers", "speed", "levers", "open"}));
    EXPECT_EQ(bb->GetValue("levers").type, ValueType::INT);
    // An unknown name gives a value typed NOT_SET, which is how a caller tells a missing variable
    // from one holding zero or false.
    EXPECT_EQ(bb->GetValue("nope").type, ValueType::NOT_SET);
}

TEST_F(BlackboardTest, SaveRecordKeepsOrderAndRestoreReplacesTheTablesQuietly) {
    Blackboard* bb = Board();
    bb->intParams.Add("doors", 1);
    const std::string saved = bb->ProcessSave();
    // Keys and values are saved as parallel arrays matched by index: levers goes with 3 and doors
    // with 1. Insertion order is kept, so the whole text can be compared.
    EXPECT_EQ(saved,
              R"({"intKeys":["levers","doors"],"boolKeys":["open"],"floatKeys":["speed"],"intVals":[3,1],)"
              R"("boolVals":[true],"floatVals":[1.5]})");
    // One added variable and one changed value after the save: a restore has to remove the first
    // and reset the second, which merging into the tables would not do.
    bb->intParams.Add("extra", 4);
    bb->SetValue("levers", 0);
    // Subscribing after the write above leaves its event out, so a count of 0 shows that the
    // restore itself raises none.
    CountChanges();
    bb->RestoreFromSave(saved);
    EXPECT_EQ(*bb->intParams.Find("levers"), 3);
    EXPECT_EQ(bb->intParams.Find("extra"), nullptr);
    EXPECT_EQ(changes, 0);
    bb->RestoreFromSave("");
    EXPECT_EQ(*bb->intParams.Find("levers"), 3);
    LogCapture log;
    // A string stands where an array is expected. The record is refused with one error and the
    // tables keep what the earlier restore gave them.
    bb->RestoreFromSave(R"({"intKeys":"oops"})");
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(*bb->intParams.Find("doors"), 1);
}

TEST_F(BlackboardTest, SceneArraysPairUpToTheShorterAndFirstKeyWins) {
    auto data = engine::SceneData::Parse(R"({"name": "s", "objects": [{"name": "Vars", "components": [
        {"type": "Blackboard", "fields": {"intKeys": ["a", "b", "a"], "intVals": [1, 2, 3],
         "boolKeys": ["x", "y"], "boolVals": [true], "floatKeys": ["f"], "floatVals": [0.5]}}]}]})",
                                         "s.json");
    // A fatal check, because the next line dereferences the parsed data.
    ASSERT_TRUE(data);
    engine::BuildScene(*data);
    Blackboard* bb = Blackboard::Find("Vars");
    ASSERT_NE(bb, nullptr);
    // The keys a, b, a pair with 1, 2, 3. The third pair repeats a and is dropped, leaving two
    // entries with a still 1.
    EXPECT_EQ(bb->intParams.entries().size(), 2u);
    EXPECT_EQ(*bb->intParams.Find("a"), 1);
    // Two keys but one value: pairing stops at the shorter array, so x gets true and y gets no
    // entry.
    EXPECT_EQ(bb->boolParams.entries().size(), 1u);
    EXPECT_EQ(*bb->floatParams.Find("f"), 0.5f);
}

// --- Conditions -------------------------------------------------------------------------------

BBCondition Cnd(const char* var, ValueType type, Cond c, int i = 0, float f = 0, bool b = false) {
    BBCondition x;
    // Only the name is stored, so a condition can be built before its board exists. The parameter
    // tables below rely on this, as they are filled before any test body creates a board.
    x.blackBoardName = "BB";
    x.variableName = var;
    x.valueType = type;
    x.conditionType = c;
    x.intValue = i;
    x.floatValue = f;
    x.boolValue = b;
    return x;
}

struct ConditionCase {
    const char* title;
    BBCondition condition;
    bool expected;
};

class Condition : public BlackboardTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(Condition, Resolves) {
    Board();
    // Works on a copy because the parameter is const, while resolving may overwrite the
    // condition's own constant.
    BBCondition c = GetParam().condition;
    EXPECT_EQ(c.Resolve(), GetParam().expected) << GetParam().title;
}

// The order comparisons are strict, so 3 is not GREATER than 3. The last two cases compare with 0
// on purpose: if a variable absent from the int table were read as 0, they would wrongly hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, Condition,
    ::testing::Values(
        ConditionCase{"int 3 GREATER 2", Cnd("levers", ValueType::INT, Cond::GREATER, 2), true},
        ConditionCase{"int 3 GREATER 3", Cnd("levers", ValueType::INT, Cond::GREATER, 3), false},
        ConditionCase{"int 3 SMALLER 4", Cnd("levers", ValueType::INT, Cond::SMALLER, 4), true},
        ConditionCase{"int 3 IS_NOT_EQUAL 3", Cnd("levers", ValueType::INT, Cond::IS_NOT_EQUAL, 3), false},
        ConditionCase{"float 1.5 IS_EQUAL 1.5", Cnd("speed", ValueType::FLOAT, Cond::IS_EQUAL, 0, 1.5f), true},
        ConditionCase{"float 1.5 GREATER 1.5", Cnd("speed", ValueType::FLOAT, Cond::GREATER, 0, 1.5f), false},
        ConditionCase{"bool true IS_EQUAL true", Cnd("open", ValueType::BOOL, Cond::IS_EQUAL, 0, 0, true), true},
        ConditionCase{"bool GREATER is always false", Cnd("open", ValueType::BOOL, Cond::GREATER, 0, 0, false), false},
        ConditionCase{"NOT_SET is false", Cnd("levers", ValueType::NOT_SET, Cond::IS_EQUAL, 3), false},
        ConditionCase{"int read from the int table only", Cnd("speed", ValueType::INT, Cond::IS_EQUAL, 0), false},
        ConditionCase{"missing variable", Cnd("ghost", ValueType::INT, Cond::IS_EQUAL, 0), false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(BlackboardTest, ComparingToAnotherVariableCopiesItOrFailsLoudly) {
    Board();
    auto* other = GameObject::Create("Other")->AddComponent<Blackboard>();
    other->intParams.Add("goal", 3);
    other->floatParams.Add("rate", 2.f);
    // The constant 99 differs from levers, which is 3, so the first resolve can hold only if
    // goal's value replaces it.
    BBCondition c = Cnd("levers", ValueType::INT, Cond::IS_EQUAL, 99);
    c.compareToOtherValue = true;
    c.BBToCompare = "Other";
    c.ValueToCompare = "goal";
    EXPECT_TRUE(c.Resolve());
    EXPECT_EQ(c.intValue, 3);  // the constant stays overwritten

    LogCapture log;
    // The constant is still 3 from the resolve above and would match levers. A false result thus
    // shows that a failed copy ends the check instead of falling back on the old constant.
    c.ValueToCompare = "rate";
    EXPECT_FALSE(c.Resolve());
    EXPECT_TRUE(log.Contains(LogType::Error, "The object and the comparision fails to be the same type"));
    c.BBToCompare = "Nowhere";
    EXPECT_FALSE(c.Resolve());
    EXPECT_TRUE(log.Contains(LogType::Error, "Getting the blackboard BB failed! "));
    c.BBToCompare = "";
    EXPECT_FALSE(c.Resolve());
}

// One group to resolve: the outcome wanted from each condition in order, the group's result, and
// how many conditions may be evaluated before it is settled.
struct GroupCase {
    const char* title;
    ConditionGroup::Logic logic;
    std::vector<bool> conditions;  // true: a holding condition
    bool expected;
    int resolved;                  // conditions looked at
};

class Group : public BlackboardTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(Group, Resolves) {
    Blackboard* bb = Board();
    const GroupCase& g = GetParam();
    ConditionGroup group;
    group.groupLogic = g.logic;
    for (size_t i = 0; i < g.conditions.size(); ++i) {
        // Each condition compares with another variable, so looking at it leaves a trace in
        // its constant.
        BBCondition c = Cnd("levers", ValueType::INT, Cond::IS_EQUAL, -1);
        c.compareToOtherValue = true;
        c.BBToCompare = "BB";
        // A holding condition compares levers with itself, 3 with 3; a failing one compares it
        // with a variable set to 100.
        c.ValueToCompare = g.conditions[i] ? "levers" : "other" + std::to_string(i);
        bb->intParams.Add("other" + std::to_string(i), 100);
        group.condition.push_back(c);
    }
    EXPECT_EQ(group.ResolveGroup(), g.expected) << g.title;
    int looked = 0;
    // The constant starts at -1 and becomes 3 or 100 once its condition is resolved. For OR with
    // true, false, the first turns to 3 and the second stays -1, so one was looked at.
    for (auto& c : group.condition) looked += c.intValue != -1;
    EXPECT_EQ(looked, g.resolved) << g.title;
}

using L = ConditionGroup::Logic;
// An empty group is false under AND as well as OR, so a group without conditions does not fire.
// Otherwise OR stops at the first true and AND at the first false.
INSTANTIATE_TEST_SUITE_P(Cases, Group,
                         ::testing::Values(GroupCase{"empty AND", L::AND, {}, false, 0},
                                           GroupCase{"empty OR", L::OR, {}, false, 0},
                                           GroupCase{"OR false true", L::OR, {false, true}, true, 2},
                                           GroupCase{"OR true false stops at the first", L::OR, {true, false}, true, 1},
                                           GroupCase{"OR false false", L::OR, {false, false}, false, 2},
                                           GroupCase{"AND true false", L::AND, {true, false}, false, 2},
                                           GroupCase{"AND false true stops at the first", L::AND, {false, true}, false, 1},
                                           GroupCase{"AND true true", L::AND, {true, true}, true, 2}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// --- BlackboardCase ---------------------------------------------------------------------------

TEST_F(BlackboardTest, CaseFiresEveryHoldingGroupOrElse) {
    Blackboard* bb = Board();
    auto* bcase = GameObject::Create("Case")->AddComponent<BlackboardCase>();
    ConditionGroup g1, g2, g3;
    g1.condition = {Cnd("levers", ValueType::INT, Cond::GREATER, 2)};
    g1.ifTrue = Probe("first");
    g2.condition = {Cnd("levers", ValueType::INT, Cond::IS_EQUAL, 3)};
    g2.ifTrue = Probe("second");
    g3.condition = {Cnd("open", ValueType::BOOL, Cond::IS_EQUAL, 0, 0, false)};
    g3.ifTrue = Probe("third");
    bcase->cases = {g1, g2, g3};
    bcase->elseAction = Probe("else");
    bcase->Action(child);
    // Groups run in list order and a holding one does not stop the rest. The third fails because
    // open is true, and the else action stays out once any group has held.
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
    // The caller is handed on to the group's action as its user.
    EXPECT_EQ(bcase->cases[0].ifTrue->objectUsing.get(), child);
    trace.clear();
    bb->SetValue("levers", 0);  // checkEveryChange is clear: nothing
    EXPECT_TRUE(trace.empty());
    // With levers at 0 neither int condition holds and open is still true, so no group fires and
    // the else action runs.
    bcase->Action(child);
    EXPECT_EQ(trace, (std::vector<std::string>{"else"}));
}

TEST_F(BlackboardTest, CheckEveryChangeEvaluatesEvenADisabledOrUsedCase) {
    Blackboard* bb = Board();
    auto* bcase = GameObject::Create("Case")->AddComponent<BlackboardCase>();
    ConditionGroup g;
    g.condition = {Cnd("levers", ValueType::INT, Cond::IS_EQUAL, 4)};
    g.ifTrue = Probe("gate");
    bcase->cases = {g};
    // The case is made to listen, yet is also one-time, already used and disabled. A check started
    // by a change heeds none of these three.
    bcase->checkEveryChange = true;
    bcase->oneTime = true;
    bcase->used = true;
    bcase->SetEnabled(false);
    bb->SetValue("levers", 4);
    // A delta of 0 leaves levers at 4 but still raises the event, hence the second gate in the
    // trace.
    bb->DeltaToValue("levers", 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"gate", "gate"}));
    EXPECT_EQ(bcase->timesUsed, 0);  // past the base: no use counted
    // Since the event is static and outlives the component, destruction has to end the
    // subscription. The write below would satisfy the condition, so an unchanged trace shows that
    // it did.
    engine::DestroyNow(bcase);
    bb->SetValue("levers", 4);
    EXPECT_EQ(trace.size(), 2u);
}

}  // namespace
}  // namespace tavlin
