// A pair on a ladder (the follower's start, its distance, the leader's wait at the end) and
// pushing a ladder (what moves it, what holds it, letting go).
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "game/character_states/ladder_pair_states.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_get_off_ladder.h"
#include "game/character_states/state_get_on_ladder.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_push_pull_ladder.h"
#include "game/character_states/state_wait.h"
#include "game/character_states/state_wait_for_partner_ladder.h"
#include "game/characters/character_motor.h"
#include "tests/game/character_states/ladder_fixture.h"

namespace tavlin::test {
namespace {

using Role = CharacterState::Role;

// Covers a pair sharing a ladder and the boy pushing one. The pair tests place the children by
// hand, then call EnterState and ExecuteState on a state of their own, so one decision is seen
// without frames moving anybody. The partner is put into a real state through its state machine,
// because the decision depends on what the partner is doing. The push tests run whole frames with
// held input instead. PairOnLadder or Grab comes first in a test, since they fill the pointers the
// rest relies on.
class LadderPairTest : public LadderTest {
protected:
    void PairOnLadder() {
        MakePair(0, 1);
        MakeLadder(0);
        boy->myState.roleInPair = Role::Lead;
        girl->myState.roleInPair = Role::Follow;
    }
    void At(CharacterControler* c, float x, float y) { c->transform()->SetPosition({x, y, 0}); }
};

TEST_F(LadderPairTest, TheFollowerGetsOnOnceTheLeaderIsThreeUnitsAway) {
    PairOnLadder();
    boy->stateMachine->SwitchState(std::make_shared<State_Ladder>(ladder, ladder->lowTrigger.get()));
    struct Case {
        float leaderY;
        bool getsOn;
    };
    // The follower is at -0.4, so a leader at 2.5 is 2.9 away and she waits, while at 2.6 he is
    // exactly 3 away and she goes. The limit itself counts as far enough.
    for (Case c : {Case{2.5f, false}, Case{2.6f, true}, Case{4, true}}) {
        SCOPED_TRACE(c.leaderY);
        At(boy, 0, c.leaderY);
        // She already stands on the low entry point, (0 + 1, -0.4), so no walk is left and the
        // first ExecuteState decides by the leader's distance.
        At(girl, 1, -0.4f);
        State_FollowToTheLadder follow(girl, ladder, ladder->lowTrigger.get());
        follow.EnterState(*girl);
        EXPECT_FLOAT_EQ(follow.goPos, -0.4f);
        ChildStatePtr next = follow.ExecuteState(*girl);
        auto* on = dynamic_cast<State_GetOnLadder*>(next.get());
        EXPECT_EQ(on != nullptr, c.getsOn);
        // From the low end she gets on upwards, and the state that follows is carried inside the
        // one for getting on.
        if (on) {
            EXPECT_EQ(on->direction, 1);
            EXPECT_NE(dynamic_cast<State_Ladder_Follow*>(on->nextState.get()), nullptr);
        }
    }
    // The leader has left the ladder: back to following.
    boy->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    // The children still stand as in the last case, 4.4 apart in height, so only the leader's
    // change of state can alter the answer.
    State_FollowToTheLadder follow(girl, ladder, ladder->lowTrigger.get());
    follow.EnterState(*girl);
    EXPECT_NE(dynamic_cast<State_MoveAfter*>(follow.ExecuteState(*girl).get()), nullptr);
}

TEST_F(LadderPairTest, TheFollowerKeepsTheSmallerOfItsGapAndFour) {
    PairOnLadder();
    boy->stateMachine->SwitchState(std::make_shared<State_Ladder>(ladder, ladder->lowTrigger.get()));
    struct Case {
        float gap;
        float kept;
    };
    for (Case c : {Case{2, 2}, Case{6, 4}}) {
        SCOPED_TRACE(c.gap);
        At(girl, 0, -0.4f);
        At(boy, 0, -0.4f + c.gap);
        // The distance to keep is measured on entering: a gap of 2 is kept as it is, a gap of 6 is
        // cut down to 4.
        State_Ladder_Follow follow(girl, ladder);
        follow.EnterState(*girl);
        EXPECT_FLOAT_EQ(follow.playerDistance, c.kept);
        EXPECT_TRUE(follow.lowStart);
        // Within the band nothing moves; the leader climbing on pulls the follower after it.
        At(girl, 0, -0.4f + c.gap - c.kept);
        follow.ExecuteState(*girl);
        EXPECT_NEAR(girl->transform()->position().y, -0.4f + c.gap - c.kept, 1e-4f);
        // The leader is now one unit beyond the kept distance, and a single ExecuteState has to
        // start her upwards.
        At(boy, 0, -0.4f + c.gap + 1);
        follow.ExecuteState(*girl);
        EXPECT_GT(girl->transform()->position().y, -0.4f + c.gap - c.kept);
        EXPECT_TRUE(follow.lastMoveUp);
    }
}

TEST_F(LadderPairTest, TheLeaderAtTheTopFetchesALevelFollowerOrOrdersItOff) {
    PairOnLadder();
    struct Case {
        float followerY;
        bool level;
    };
    // The top entry is at 3.6. A follower at 3.56 is 0.04 short of it and counts as level; at 3.0
    // she is 0.6 short and has to climb the rest.
    for (Case c : {Case{3.56f, true}, Case{3.0f, false}}) {
        SCOPED_TRACE(c.followerY);
        At(girl, 0, c.followerY);
        At(boy, 1, 3.6f);
        auto follow = std::make_shared<State_Ladder_Follow>(girl, ladder);
        girl->stateMachine->SwitchState(follow);
        State_Wait_For_Partner_Ladder wait(boy, ladder, true);
        wait.EnterState(*boy);
        // Both outcomes come from EnterState alone, with no frame between. The level follower is
        // set on the top entry point and gets off. The lower one stays in her own state, which is
        // told to move up.
        if (c.level) {
            EXPECT_TRUE(girl->IsInState<State_GetOffLadder>());
            EXPECT_EQ(girl->transform()->position(), (engine::Vector3{1, 3.6f, 0}));
        } else {
            EXPECT_TRUE(girl->IsInState<State_Ladder_Follow>());
            EXPECT_TRUE(follow->forceMovement);
            EXPECT_EQ(follow->forceMovementDirection, 1);
            EXPECT_TRUE(follow->lowStart);
            EXPECT_EQ(wait.ExecuteState(*boy), nullptr) << "the leader waits while the follower climbs";
        }
    }
    // Nobody on the ladder behind the leader: it goes on at once.
    girl->stateMachine->SwitchState(std::make_shared<State_Wait>());
    State_Wait_For_Partner_Ladder wait(boy, ladder, true);
    wait.EnterState(*boy);
    EXPECT_NE(dynamic_cast<State_FreeMove*>(wait.ExecuteState(*boy).get()), nullptr);
}

class PushLadderTest : public LadderTest {
protected:
    // Gives each case a fresh ladder with the boy holding its left side. At x -1.3 he is inside
    // the left grab zone, which spans -1.5 to -0.9. The old ladder is switched off before the
    // crate pointer is replaced, or it would stay in his way. The returned pointer is good only
    // while the state machine keeps the state.
    State_PushPullLadder* Grab() {
        if (!boy) MakePair(-1.3f, -20);
        boy->transform()->SetPosition({-1.3f, -0.4f, 0});
        if (crate) crate->SetActive(false);  // the last case's ladder
        MakePushLadder(0);
        Step();
        auto state = std::make_shared<State_PushPullLadder>(pullPush->leftCollider.get(), 0.f);
        boy->stateMachine->SwitchState(state);
        return state.get();
    }
    float LadderX() const { return crate->transform()->position().x; }
};

TEST_F(PushLadderTest, TheStickMovesTheLadderUnlessSomethingHoldsIt) {
    struct Case {
        const char* what;
        std::function<void()> hold;
        bool moves;
    };
    const std::vector<Case> cases = {
        {"free", [] {}, true},
        {"a blocker on the right", [this] {
             // The wall stands at (5, 5), clear of the ladder, so no contact reports it. The
             // blocker, its side and the flag are therefore filled in together by hand.
             auto* push = crate->GetComponent<LadderPush>();
             push->blockers.emplace_back(Box("Wall", {5, 5}, {1, 1}, "Block")->GetComponent<engine::BoxCollider2D>());
             push->hitDirection.push_back(1);
             push->isNearBlock = true;
         }, false},
        {"the partner climbs it", [this] {
             girl->stateMachine->SwitchState(std::make_shared<State_Ladder>(ladder, ladder->lowTrigger.get()));
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grab();
        // This has to follow Grab: the case reads crate and ladder when it runs, and Grab has just
        // replaced them.
        c.hold();
        const float before = LadderX();
        Hold({.leftStick = {1, 0}, .actionButtonHold = true});
        Step(10);
        EXPECT_TRUE(boy->IsInState<State_PushPullLadder>());
        // More than 0.05 units in ten frames counts as moving, so a tiny shift does not pass for a
        // push.
        EXPECT_EQ(LadderX() > before + 0.05f, c.moves);
        EXPECT_FLOAT_EQ(boy->movement->speedMultiplier, 0.5f);
        // Takes the girl off the ladder, so that her climbing cannot hold a later case.
        girl->stateMachine->SwitchState(std::make_shared<State_Wait>());
    }
}

TEST_F(PushLadderTest, LettingGoOrLosingControlEndsTheHoldWithGravityBack) {
    Grab();
    Hold({.leftStick = {1, 0}, .actionButtonHold = true});
    Step(3);
    // Opened after the pushing, so the message looked for comes from letting go.
    engine::LogCapture log;
    Hold({});
    Step();
    EXPECT_TRUE(boy->IsInState<State_FreeMove>());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "111"));
    EXPECT_FLOAT_EQ(boy->movement->speedMultiplier, 1);

    boy->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    Grab();
    Hold({.actionButtonHold = true});
    Step(2);
    // The action button is still held here. Losing control alone ends the hold, and it ends in
    // waiting, not in free movement.
    boy->myState.isControlled = false;
    Step();
    EXPECT_TRUE(boy->IsInState<State_Wait>());
    EXPECT_EQ(boy->movement->mode(), CharacterMotor::MovementMode::Standard);
}

}  // namespace
}  // namespace tavlin::test
