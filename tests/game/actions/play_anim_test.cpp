// The play-animation action on a child: a state of its own with the action's settings, the
// animation layer alone when told not to change state, and a refusing state left alone.
#include <gtest/gtest.h>

#include <memory>

#include "game/actions/ga_play_anim.h"
#include "game/character_states/state_play_anim.h"
#include "tests/game/character_states/pair_fixture.h"
#include "tests/game/scripting/probe_action.h"

namespace tavlin::test {
namespace {

class PlayAnimTest : public PairTest {};

// A state that refuses to be left, like the game-over states.
struct PlayAnimLockedState : ChildState {
    PlayAnimLockedState() { canChangeFrom = false; }
};

TEST_F(PlayAnimTest, TheChildPlaysInItsOwnStateOrOnTheLayerOrNotAtAll) {
    MakePair(0, 3);
    auto* play = engine::GameObject::Create("Play")->AddComponent<GA_Play_Anim>();
    play->usePlayerThatTriggered = true;
    play->animationName = "PickUp";
    play->onEnd = MakeProbe("end");
    play->forceTurn = true;
    play->turnedRight = false;
    play->disableMovement = true;
    play->skipFinishOnInterrupt = false;
    play->Action(boy->gameObject());
    auto* state = dynamic_cast<State_Play_Anim*>(boy->stateMachine->currentMachineState().get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->animationName, "PickUp");
    EXPECT_TRUE(state->disableMovement);
    EXPECT_FALSE(state->dontCallFinishOnInterrupt);
    EXPECT_FALSE(boy->movement->isGoingRight());
    ASSERT_TRUE(state->onEnd.has_value());
    // The caller stays the target for later uses.
    EXPECT_EQ(play->target.get(), boy->gameObject());

    // On the layer only: the girl's state runs on and her facing stays.
    play->justPlayAnimWithoutChangingState = true;
    play->turnedRight = !girl->movement->isGoingRight();
    const ChildState* before = girl->stateMachine->currentMachineState().get();
    play->Action(girl->gameObject());
    EXPECT_EQ(girl->stateMachine->currentMachineState().get(), before);
    EXPECT_NE(girl->movement->isGoingRight(), play->turnedRight);

    // A state that may not be left keeps the child.
    play->justPlayAnimWithoutChangingState = false;
    girl->stateMachine->SwitchState(std::make_shared<PlayAnimLockedState>());
    play->Action(girl->gameObject());
    EXPECT_NE(dynamic_cast<PlayAnimLockedState*>(girl->stateMachine->currentMachineState().get()), nullptr);
}

}  // namespace
}  // namespace tavlin::test
