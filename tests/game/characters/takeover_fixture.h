#pragma once
// Two children for the takeovers of the controls: the boy steered, the girl beside him, and
// the states they stood in before, which a takeover must hand back as the same objects.
#include <gtest/gtest.h>

#include "game/character_states/state_wait.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {

class TakeoverTest : public ChildrenTest {
protected:
    void SetUp() override {
        ChildrenTest::SetUp();
        boy = Boy(true, 0);
        girl = Girl(false, 2);
        Step(2);
        CharacterControler::currentlyControlling(boy);
        boyState = boy->currentState();
        girlState = girl->currentState();
    }
    void ExpectWaiting() const {
        EXPECT_TRUE(dynamic_cast<State_Wait*>(boy->currentState().get()));
        EXPECT_TRUE(dynamic_cast<State_Wait*>(girl->currentState().get()));
        EXPECT_FALSE(boy->canChangeTo);
        EXPECT_FALSE(girl->canChangeTo);
    }
    void ExpectHandedBack() const {
        EXPECT_EQ(boy->currentState(), boyState);
        EXPECT_EQ(girl->currentState(), girlState);
        EXPECT_TRUE(girl->canChangeTo);
    }
    CharacterControler* boy = nullptr;
    CharacterControler* girl = nullptr;
    ChildStatePtr boyState, girlState;
};

}  // namespace tavlin::test
