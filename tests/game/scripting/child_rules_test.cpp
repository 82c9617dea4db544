/*
 * Checks IsCaught against the state that a child's state machine is in. One child is built under a
 * ready root and forced through four states in turn: three derived from the arrest, burning and
 * blocked classes, and one straight from ChildState. The answer therefore has to follow the class
 * hierarchy and can't depend on an exact type.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/character_states/state_arrest.h"
#include "game/character_states/state_blocked.h"
#include "game/character_states/state_burning.h"
#include "game/characters/character_controler.h"
#include "game/scripting/child_rules.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin {
namespace {

class ChildRulesTest : public test::RootTest {};

// Kinds of the caught states that enter quietly: a kind counts as its class.
class ChildRulesTestArrest : public State_Arrest {
public:
    // Returning null replaces the base class's entry code, so forcing the state doesn't depend on
    // what that code needs.
    ChildStatePtr EnterState(CharacterControler&) override { return nullptr; }
};
class ChildRulesTestBurning : public State_Burning {
public:
    ChildStatePtr EnterState(CharacterControler&) override { return nullptr; }
};
class ChildRulesTestBlocked : public State_Blocked {
public:
    ChildStatePtr EnterState(CharacterControler&) override { return nullptr; }
};
class ChildRulesTestWalk : public ChildState {};

TEST_F(ChildRulesTest, ACaughtChildIsInAnArrestBurningOrBlockedStateOrAKindOfOne) {
    MakeReadyRoot();
    auto* child = engine::GameObject::Create("Child")->AddComponent<CharacterControler>();
    Step(2);
    ASSERT_TRUE(child->stateMachine);
    struct Case {
        const char* what;
        ChildStatePtr state;
        bool caught;
    };
    for (const Case& c : {Case{"arrested", std::make_shared<ChildRulesTestArrest>(), true},
                          Case{"burning", std::make_shared<ChildRulesTestBurning>(), true},
                          Case{"blocked", std::make_shared<ChildRulesTestBlocked>(), true},
                          Case{"walking", std::make_shared<ChildRulesTestWalk>(), false}}) {
        // The child is reused, so each forced state replaces the one before. Walking comes last,
        // which shows that a caught answer doesn't stick.
        child->stateMachine->ForceState(c.state);
        EXPECT_EQ(IsCaught(*child), c.caught) << c.what;
    }
}

}  // namespace
}  // namespace tavlin
