/*
 * Exercises the actions that steer a chain: fan-outs, checks over other actions, waits for a
 * position, zone tests, yes/no branches and blackboard setters. Probes serve as next actions and
 * branches and write their names into a trace. A test fires an action, steps frames where the
 * action has to wait, and reads the trace to see which branch ran and in what order. The probe's
 * objectUsing then tells which caller was handed on.
 */
#include "game/scripting/flow_actions.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/test_input_backend.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/core/update_manager.h"
#include "game/mechanisms/sling_shot.h"
#include "game/scripting/blackboard_actions.h"
#include "game/scripting/condition_actions.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace tavlin {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using test::ProbeAction;

class FlowActionTest : public test::ScriptingTest {};

TEST_F(FlowActionTest, MultipleOutputsRunsEachListedActionWithTheCaller) {
    auto* fan = GameObject::Create("Fan")->AddComponent<GA_Multiple_Outputs>();
    // The null entry must be skipped without ending the loop: "b" still runs, and the ordinary
    // next action follows after the outputs.
    fan->outPuts = {Probe("a"), nullptr, Probe("b")};
    fan->nextAction = Probe("next");
    fan->Action(child);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "next"}));
    EXPECT_EQ(fan->outPuts[2]->objectUsing.get(), child);
}

struct TriggerCheckCase {
    const char* title;
    std::vector<std::pair<bool, bool>> targets;  // (useNext, has run)
    bool passes;
};

class TriggerCheck : public FlowActionTest, public ::testing::WithParamInterface<TriggerCheckCase> {};

TEST_P(TriggerCheck, PassesWhenEveryTargetRanAndPassed) {
    auto* check = GameObject::Create("Check")->AddComponent<GA_Multiple_Trigger_Check>();
    for (auto [useNext, ran] : GetParam().targets) {
        ProbeAction* t = Probe("t");
        // The flags are written by hand and the targets are not fired, so the trace can hold
        // nothing but "next": one entry for a pass, none for a refusal.
        t->useNext = useNext;
        t->usedAtleastOnce = ran;
        check->targets.emplace_back(t);
    }
    check->nextAction = Probe("next");
    LogCapture log;
    check->Action(child);
    EXPECT_EQ(trace.size(), GetParam().passes ? 1u : 0u) << GetParam().title;
    // Two lines per target and the outcome.
    EXPECT_EQ(log.Count(LogType::Log), static_cast<int>(2 * GetParam().targets.size() + 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerCheck,
                         ::testing::Values(TriggerCheckCase{"empty list passes", {}, true},
                                           TriggerCheckCase{"ran and failed keeps it shut", {{false, true}}, false},
                                           TriggerCheckCase{"never ran", {{true, false}}, false},
                                           TriggerCheckCase{"all passed", {{true, true}, {true, true}}, true},
                                           TriggerCheckCase{"one of two failed", {{true, true}, {false, true}}, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(FlowActionTest, TriggerCheckOneTimeAfterSuccessNeverRunsAgain) {
    auto* check = GameObject::Create("Check")->AddComponent<GA_Multiple_Trigger_Check>();
    ProbeAction* t = Probe("t");
    t->useNext = false;
    t->usedAtleastOnce = true;
    check->targets.emplace_back(t);
    check->nextActionOneTimeAfterSuccess = true;
    check->nextAction = Probe("next");
    check->Action(child);
    // A failed check must not spend the single use, so oneTime stays false until a call passes.
    EXPECT_FALSE(check->oneTime);
    t->useNext = true;
    check->Action(child);
    EXPECT_TRUE(check->used);
    t->useNext = false;
    check->Action(child);
    EXPECT_EQ(trace, (std::vector<std::string>{"next"}));
    // The target fails again before the third call, so the trace alone couldn't tell a refused run
    // from a failed check. The count of 2 shows that the third call was not a use at all.
    EXPECT_EQ(check->timesUsed, 2);
}

// --- Waiting for a position --------------------------------------------------------------------

class PositionMatchTest : public FlowActionTest {
protected:
    void SetUp() override {
        FlowActionTest::SetUp();
        mover = GameObject::Create("Mover");
        wait = GameObject::Create("Wait")->AddComponent<GA_WhenPositionMatch>();
        // The mover is left where it was created, which isn't (5, 0), so a test that doesn't move
        // it starts out waiting. The match and the chain have a probe each to tell them apart in
        // the trace.
        wait->target = mover->transform();
        wait->position = {5, 0};
        wait->onPositionMatch = Probe("arrived");
        wait->nextAction = Probe("next");
    }
    GameObject* mover = nullptr;
    GA_WhenPositionMatch* wait = nullptr;
};

TEST_F(PositionMatchTest, AlreadyThereRunsTheMatchBeforeTheChainWithNoCaller) {
    // 0.005 off in x is within the tolerance, and z is 3 while the goal has no z, so only x and y
    // are compared.
    mover->transform()->SetPosition({5.005f, 0, 3});
    wait->Action(child);
    EXPECT_EQ(trace, (std::vector<std::string>{"arrived", "next"}));
    EXPECT_EQ(wait->onPositionMatch->objectUsing.get(), nullptr);
    // A match found at once needs no coroutine, so the handle stays empty.
    EXPECT_FALSE(wait->routine);
}

TEST_F(PositionMatchTest, WaitsFrameByFrameAndOnlyOnce) {
    mover->transform()->SetPosition({5.01f, 0, 0});  // exactly 0.01 away: still waiting
    wait->Action(child);
    // The chain doesn't wait for the match: "next" is already there, and "arrived" follows on its
    // own once the mover gets to the goal.
    EXPECT_EQ(trace, (std::vector<std::string>{"next"}));
    EXPECT_TRUE(wait->routine);
    auto* goal = GameObject::Create("Goal");
    goal->transform()->SetPosition({7, 1, 0});
    wait->targetTransformPosition = goal->transform();
    wait->Action(child);  // a second run moves the goal only
    // Firing copies the goal transform's position over the authored (5, 0). The wait already
    // running reads the new value, so no second routine is needed and "arrived" is traced once.
    EXPECT_EQ(wait->position.x, 7);
    // The mover is still at 5.01 in this frame and the goal is now (7, 1), so the wait has to
    // survive the step.
    Step();
    mover->transform()->SetPosition({7, 1, 0});
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"next", "next", "arrived"}));
    EXPECT_FALSE(wait->routine);
}

TEST_F(PositionMatchTest, DeactivatedWhileWaitingItWaitsAgainLater) {
    wait->Action(child);
    ASSERT_TRUE(wait->routine);
    wait->gameObject()->SetActive(false);
    // The handle has to be empty here. A run that finds a wait pending only moves the goal, so a
    // handle left over from the stopped routine would keep the later call from starting a new one.
    EXPECT_FALSE(wait->routine);
    wait->gameObject()->SetActive(true);
    wait->Action(child);
    EXPECT_TRUE(wait->routine.running());
    mover->transform()->SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(trace.back(), "arrived");
}

TEST_F(PositionMatchTest, AutoActivationStartsTheWaitWithoutUsingTheAction) {
    // The flag is set before the first step, and the wait starts there without a call to Action.
    // That is why neither "next" nor a use shows up below.
    wait->autoActivation = true;
    mover->transform()->SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"arrived"}));
    EXPECT_EQ(wait->timesUsed, 0);
}

// --- Inside a zone ------------------------------------------------------------------------------

class InsideTest : public FlowActionTest {
protected:
    void SetUp() override {
        FlowActionTest::SetUp();
        GameObject* zone = GameObject::Create("Zone");
        zone->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        inside = zone->AddComponent<GA_Player_Check_Inside>();
        inside->onYes = Probe("yes");
        inside->onNo = Probe("no");
        // Both walkers start at x 20, outside the zone, which was left where it was created.
        boy = Walker("Boy", 20);
        girl = Walker("Girl", 20);
    }
    GameObject* Walker(const char* name, float x) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition({x, 0, 0});
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        // Gravity doesn't move a kinematic body, so a walker stays where it is put, yet it still
        // enters and leaves triggers.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        o->AddComponent<engine::BoxCollider2D>();
        return o;
    }
    void Move(GameObject* o, float x) {
        o->transform()->SetPosition({x, 0, 0});
        // The zone learns of a walker through physics contacts, so the steps must come before the
        // action is asked.
        Step(2);
    }
    GA_Player_Check_Inside* inside = nullptr;
    GameObject* boy = nullptr;
    GameObject* girl = nullptr;
};

TEST_F(InsideTest, CallerJoinsTheTargetsAndEveryTargetMustBeInside) {
    inside->useUsingCharacterAsTarget = true;
    Move(boy, 0);
    inside->Action(boy);  // tests the boy only
    inside->Action(girl);  // now both
    Move(girl, 0);
    inside->Action(girl);
    EXPECT_EQ(trace, (std::vector<std::string>{"yes", "no", "yes"}));
    // Three calls leave two targets: the girl fired twice but was added once. Her first call
    // answered "no" because she joined while still at x 20.
    EXPECT_EQ(inside->target.size(), 2u);
    Move(boy, 20);
    // A null caller adds no target. The boy is outside again, and one missing target is enough for
    // "no" although the girl is still inside.
    inside->Action(nullptr);
    EXPECT_EQ(trace.back(), "no");
}

TEST_F(InsideTest, EmptyTargetsPassAndTwoCollidersCountOnce) {
    // With no targets nobody can be missing, so the answer is "yes" whoever is in the zone.
    inside->Action(child);
    EXPECT_EQ(trace, (std::vector<std::string>{"yes"}));
    auto* second = boy->AddComponent<engine::BoxCollider2D>();
    Move(boy, 0);
    // Both colliders enter but the object is listed once and no count is kept, so the first exit
    // removes it even though the other collider still overlaps.
    EXPECT_EQ(inside->inside.size(), 1u);
    second->SetOffset({30, 0});  // one collider leaves: the object is gone
    Step(2);
    EXPECT_TRUE(inside->inside.empty());
}

TEST_F(FlowActionTest, WithoutSlingshotOrTrolleyMechanicsTheBranchesAnswerNo) {
    auto* bullet = GameObject::Create("Bullet")->AddComponent<GA_Is_Bullet_Flying>();
    bullet->onBulletFlying = Probe("flying");
    bullet->onNoBullet = Probe("no bullet");
    bullet->Action(child);
    GameObject* trolley = GameObject::Create("Trolley");
    auto* feed = GameObject::Create("Feed")->AddComponent<GA_Locomotive_Feed_Trolley>();
    feed->trolley = trolley->transform();
    feed->onDynamiteInside = Probe("dynamite");
    feed->onNoDynamiteInside = Probe("empty");
    feed->Action(child);
    EXPECT_EQ(trace, (std::vector<std::string>{"no bullet", "empty"}));
    EXPECT_EQ(bullet->onNoBullet->objectUsing.get(), child);
    EXPECT_EQ(feed->onNoDynamiteInside->objectUsing.get(), trolley);  // the trolley is the caller
    // The slingshot's stone in flight answers yes.
    auto* sling = GameObject::Create("Sling")->AddComponent<SlingShot>();
    sling->bulletShot = GameObject::Create("Stone");
    // The slingshot was made after this action and is not wired to it, so the action has to find
    // it when it fires.
    bullet->Action(child);
    EXPECT_EQ(trace.back(), "flying");
}

// --- Blackboard setters --------------------------------------------------------------------------

class SetterTest : public FlowActionTest {
protected:
    void SetUp() override {
        FlowActionTest::SetUp();
        bb = GameObject::Create("Vars")->AddComponent<Blackboard>();
        bb->intParams.Add("count", 1);
        bb->floatParams.Add("level", 0.5f);
        bb->boolParams.Add("lit", false);
    }
    Blackboard* bb = nullptr;
};

TEST_F(SetterTest, SetAndChangeLogAndWriteTheTypedValue) {
    auto* set = GameObject::Create("Set")->AddComponent<GA_SetBlackboardVariable>();
    set->bb = bb;
    set->variableName = "level";
    // valueToSet is a variant, so the literal decides which type it holds: 2.5f a float here, 2 an
    // int for the change below. Each matches the valueType set before the action fires.
    set->valueToSet = 2.5f;
    auto* change = GameObject::Create("Change")->AddComponent<GA_ChangeBlackboardVariable>();
    change->bb = bb;
    change->variableName = "count";
    change->valueToSet = 2;
    auto* toggle = GameObject::Create("Toggle")->AddComponent<GA_ChangeBlackboardVariable>();
    toggle->bb = bb;
    toggle->variableName = "lit";
    toggle->valueType = BBCondition::ValueType::BOOL;
    LogCapture log;
    set->valueType = BBCondition::ValueType::FLOAT;
    set->Action(child);
    change->valueType = BBCondition::ValueType::INT;
    change->Action(child);
    toggle->Action(child);
    EXPECT_EQ(*bb->floatParams.Find("level"), 2.5f);
    // Change adds to the stored number, 1 + 2 = 3, whereas set replaced 0.5 with 2.5.
    EXPECT_EQ(*bb->intParams.Find("count"), 3);
    // For a bool, change flips the stored value, so the toggle needs no valueToSet.
    EXPECT_TRUE(*bb->boolParams.Find("lit"));
    EXPECT_TRUE(log.Contains(LogType::Log, "Setting blackboard variable: level on BB: Vars Value 2.5"));
    EXPECT_TRUE(log.Contains(LogType::Log, "Changing blackboard variable: count on BB: Vars Value 2"));
}

TEST_F(SetterTest, AuthoredTypedFieldBecomesTheValueAndNoBoardOnlyChains) {
    auto data = engine::SceneData::Parse(R"({"name": "s", "objects": [{"name": "Set", "components": [
        {"type": "GA_SetBlackboardVariable", "fields": {"variableName": "lit", "valueType": 3, "boolVal": true,
         "intVal": 9}}]}]})",
                                         "s.json");
    engine::BuildScene(*data);
    auto* set = GameObject::Find("Set")->GetComponent<GA_SetBlackboardVariable>();
    // The authored valueType selects boolVal as the value, and the intVal of 9 beside it is
    // ignored.
    EXPECT_EQ(std::get<bool>(set->valueToSet), true);
    set->nextAction = Probe("next");
    set->Action(child);  // no board: nothing but the chain
    EXPECT_EQ(trace, (std::vector<std::string>{"next"}));
    set->bb = bb;
    set->Action(child);
    EXPECT_TRUE(*bb->boolParams.Find("lit"));
}

TEST_F(SetterTest, PageDownRunsEverySetterAlsoWhilePaused) {
    auto backend = std::make_unique<engine::TestInputBackend>();
    // Input takes ownership of the backend, so this pointer is good only until the backend is
    // replaced at the end of the test.
    engine::TestInputBackend* keys = backend.get();
    engine::Input::SetBackend(std::move(backend));
    auto* set = GameObject::Create("Set")->AddComponent<GA_SetBlackboardVariable>();
    set->bb = bb;
    set->variableName = "count";
    set->valueType = BBCondition::ValueType::INT;
    set->valueToSet = 7;
    set->nextAction = Probe("next");
    TavlinGame::SetPause(true);
    keys->SetKey(engine::KeyCode::PageDown, true);
    Step();
    // The key is released before the second step, so one press gives one use, which timesUsed
    // confirms below.
    keys->SetKey(engine::KeyCode::PageDown, false);
    Step();
    TavlinGame::SetPause(false);
    engine::Input::SetBackend(nullptr);
    EXPECT_EQ(*bb->intParams.Find("count"), 7);
    EXPECT_EQ(set->timesUsed, 1);
    // A key press has no caller to pass on.
    EXPECT_EQ(set->objectUsing.get(), nullptr);
}

// --- The update-slot refusal ---------------------------------------------------------------------

TEST_F(FlowActionTest, RefusedUpdateSlotLogsTheObjectNameBeforeTheOverflow) {
    UpdateManager* manager = UpdateManager::instance();
    struct Filler : IManualUpdate {
        void ExecuteStep(float) override {}
    } filler;
    while (manager->slots().freeCount() > 0) manager->Register(&filler, true);
    // The capture starts after the slots are filled, so the two entries belong to the new action
    // alone and can be checked by position.
    LogCapture log;
    auto* a = GameObject::Create("Lever 7")->AddComponent<GameplayAction>();
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].type, LogType::Error);
    EXPECT_EQ(log.entries()[0].text, "Lever 7");
    EXPECT_EQ(log.entries()[1].text, "Attempt to push too many objects to update manager");
    // The refused action still exists; -1 marks that it holds no slot.
    EXPECT_EQ(a->managerId, -1);
}

}  // namespace
}  // namespace tavlin
