// The disguise's states: putting it on, walking with its keys, and taking it off.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/character_states/disguise_states.h"
#include "game/characters/disguise_controller.h"
#include "game/scripting/button_messenger.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

class DisguisePressLog : public GameplayAction {
public:
    static inline std::string log;
    void PerformedAction() override { log += gameObject()->name(); }
};

class DisguiseStatesTest : public PairTest {
protected:
    DisguiseController* Disguise(float x) {
        engine::GameObject* o = engine::GameObject::Create("Disguise");
        o->SetTag("Disguise");
        o->SetActive(false);
        o->transform()->SetPosition({x, -0.4f, 0});
        o->AddComponent<engine::Rigidbody2D>();
        auto* motor = o->AddComponent<CharacterMotor>();
        motor->maxSpeed = motor->startingMaxSpeed = motor->currentmaxSpeed = 3;
        o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* d = o->AddComponent<DisguiseController>();
        d->movement = motor;
        d->boyOffset = 0.5f;
        d->girlOffset = 1.5f;
        o->SetActive(true);
        return d;
    }
    // Both children inside a walking disguise at x 2.
    DisguiseController* Worn() {
        MakePair(2, 0);
        DisguiseController* d = Disguise(5);
        d->stateMachine.SwitchState(std::make_shared<Disguise_State_PutOn>(0.0f));
        return d;
    }
    static std::string Label(const DisguiseController* d) { return d->StateLabel(); }
    Disguise_State_FreeMove* Walking(DisguiseController* d) {
        return dynamic_cast<Disguise_State_FreeMove*>(d->stateMachine.currentMachineState().get());
    }
};

TEST_F(DisguiseStatesTest, PutOnTakesTheChildrenInAtTheBoyAfterItsWait) {
    for (float wait : {0.0f, 1.5f}) {
        SCOPED_TRACE(wait);
        SetUp();
        MakePair(2, 0);
        DisguiseController* d = Disguise(5);
        d->stateMachine.SwitchState(std::make_shared<Disguise_State_PutOn>(wait));
        if (wait > 0) {
            EXPECT_EQ(Label(d), "Disguise_State_PutOn");
            EXPECT_TRUE(d->preventTakeOff);
            EXPECT_FLOAT_EQ(d->transform()->position().x, 0) << "it comes at the girl";
            Step(40);  // 1.33 s
            EXPECT_TRUE(boy->gameObject()->activeSelf());
            Step(6);
        }
        EXPECT_EQ(Label(d), "Disguise_State_FreeMove");
        EXPECT_FALSE(d->preventTakeOff);
        EXPECT_FALSE(boy->gameObject()->activeSelf());
        EXPECT_FALSE(girl->gameObject()->activeSelf());
        EXPECT_EQ(boy->transform()->parent(), d->transform());
        EXPECT_EQ(girl->transform()->parent(), d->transform());
        EXPECT_NEAR(d->transform()->position().x, 2, 0.05f);
        EXPECT_EQ(boy->StateLabel(), "State_InDisguise");
        EXPECT_EQ(girl->StateLabel(), "State_InDisguise");
    }
}

TEST_F(DisguiseStatesTest, TakeOffKeyByStickAndLock) {
    struct Case {
        const char* what;
        InputFlags input;
        bool prevented;
        const char* expected;
    };
    for (const Case& c : {Case{"the key", {.specialActionDown = true}, false, "Disguise_State_Idle"},
                          Case{"the stick up drops it", {.leftStick = {0, 1}, .specialActionDown = true}, false,
                               "Disguise_State_FreeMove"},
                          Case{"prevented", {.specialActionDown = true}, true, "Disguise_State_FreeMove"}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        DisguiseController* d = Worn();
        Step();
        d->preventTakeOff = c.prevented;
        Press(c.input);
        EXPECT_EQ(Label(d), c.expected);
    }
}

TEST_F(DisguiseStatesTest, TakeOffLetsTheChildrenOutAtTheirHeightsThenTheBoyLeads) {
    DisguiseController* d = Worn();
    Step();
    const engine::Vector3 at = d->transform()->position();
    Press({.specialActionDown = true});
    EXPECT_TRUE(boy->gameObject()->activeSelf());
    EXPECT_TRUE(girl->gameObject()->activeSelf());
    EXPECT_EQ(boy->transform()->parent(), nullptr);
    EXPECT_NEAR(boy->transform()->position().y, at.y + 0.5f, 0.1f);
    EXPECT_NEAR(girl->transform()->position().y, at.y + 1.5f, 0.1f);
    EXPECT_EQ(boy->StateLabel(), "State_WaitAndExecute");
    EXPECT_EQ(CharacterControler::currentlyControlling(), boy);
    EXPECT_TRUE(boy->myState.isControlled);
    EXPECT_FALSE(girl->myState.isControlled);
    Step(47);
    EXPECT_EQ(boy->StateLabel(), "State_FreeMove");
    EXPECT_EQ(girl->StateLabel(), "State_MoveAfter");
}

TEST_F(DisguiseStatesTest, ActionKeyPressesEveryZoneFromTheLastEntered) {
    DisguiseController* d = Worn();
    Step();
    DisguisePressLog::log.clear();
    for (const char* name : {"A", "B"}) {
        engine::GameObject* zone = engine::GameObject::Create(name);
        zone->SetTag("Button");
        zone->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* button = zone->AddComponent<ButtonMessenger>();
        button->ReactToTag = "Disguise";
        button->onPress = zone->AddComponent<DisguisePressLog>();
        d->OnTriggerEnter2D(zone->GetComponent<engine::Collider2D>());
    }
    Press({.actionButtonDown = true});
    EXPECT_EQ(DisguisePressLog::log, "BA");
    ASSERT_TRUE(Walking(d));
    EXPECT_TRUE(Walking(d)->isInOrderAnimation);
}

TEST_F(DisguiseStatesTest, AReleasedStickFallsByTwoAndAQuarterPerSecond) {
    DisguiseController* d = Worn();
    Hold({.leftStick = {1, 0}});
    Step(10);
    Hold({});
    Step(10);
    ASSERT_TRUE(Walking(d));
    EXPECT_NEAR(Walking(d)->lastX, 1 - 2.25f * 10 * engine::Engine::kHeadlessFrame, 1e-3f);
    EXPECT_GT(d->movement->currentSpeed(), 0) << "the motor keeps the falling value";
}

}  // namespace
}  // namespace tavlin::test
