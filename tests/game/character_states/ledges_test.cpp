// Ledges: the two resolutions, the climb's slow-down and where it ends, the stop on a top
// without room, and the stops of scripted points and the dark.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/character_states/state_climb_to_target.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_help_jump_to_ledge.h"
#include "game/character_states/state_interaction_point.h"
#include "game/character_states/state_ledge_jumping.h"
#include "game/character_states/state_light_button_wait.h"
#include "game/character_states/state_light_girl.h"
#include "game/character_states/state_wait.h"
#include "game/character_states/state_wait_for_down.h"
#include "game/character_states/state_watch_window.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/mechanisms/chest.h"
#include "game/hud/sprite_canvas_target.h"
#include "tests/game/character_states/ledge_fixture.h"
#include "tests/game/scripting/probe_action.h"

namespace tavlin::test {
namespace {

// Checks which state a ledge hands to a child for a key, and how those states run and end. The
// resolution tests call ResolveDownLedge or ResolveUpLedge directly and look at the returned state
// without entering it. The climbing tests give the state to the child's state machine and step
// frames until it is left. The fixture ties edge and top together, the edge by its target and the
// top by its left ledge, and the tables change fields on both between cases, so a case has to set
// whatever it depends on.
class LedgesTest : public LedgeTest {
protected:
    // Returns both children to waiting alone, then makes the boy the played one in free movement,
    // so that a pair or a helping girl does not carry over into the next case. The ledge's own
    // fields are not touched; the caller sets those.
    void Reset() {
        for (CharacterControler* c : {boy, girl}) {
            c->myState.roleInPair = CharacterState::Role::Alone;
            c->stateMachine->SwitchState(std::make_shared<State_Wait>());
        }
        boy->myState.isControlled = true;
        boy->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    }
    // Steps until the child leaves a state of class S, at most `limit` frames; the frames taken.
    template <class S>
    int StepWhileIn(CharacterControler* c, int limit = 400) {
        int n = 0;
        // The limit stops a state that does not end from hanging the test; the caller's next check
        // then finds the child still in it. A child that is not in S costs no frame, so a stage
        // that may be skipped can be waited for too.
        while (c->IsInState<S>() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }
};

TEST_F(LedgesTest, TheLowerEdgeResolvesByHeightKeyChildAndTheGirlsReadiness) {
    // Waiting means she is not in the helping state at all, Helping that she is in it but not
    // ready, and Ready that the boy can jump from her.
    enum class Girl { Waiting, Helping, Ready };
    struct Case {
        const char* what;
        bool high, action, byGirl, leading, canHelp, walkFirst;
        Girl girlIs;
        StateClass expected;  // empty: none
        int aloneRuns;
        StateClass girlAfter;  // empty: unchanged
    };
    const StateClass climb = StateClassName<State_ClimbToTarget>(), help = StateClassName<State_HelpJumpToLedge>();
    // A low edge answers the up key and a high one the action key. On a high edge the outcome then
    // depends on who asks, whether help is allowed there, whether the boy leads a pair and how far
    // the girl has got.
    const std::vector<Case> cases = {
        {"low, up key: the climb", false, false, false, false, true, false, Girl::Waiting, climb, 0, ""},
        {"low, up key, walk first", false, false, false, false, true, true, Girl::Waiting, StateClassName<State_GoToPoint>(), 0, ""},
        {"low, action key: nothing", false, true, false, false, true, false, Girl::Waiting, "", 0, ""},
        {"high, up key: nothing", true, false, false, false, true, false, Girl::Waiting, "", 0, ""},
        {"high, the girl helps", true, true, true, false, true, false, Girl::Waiting, help, 0, ""},
        {"high, the girl may not help here", true, true, true, false, false, false, Girl::Waiting, "", 0, ""},
        {"high, the boy alone", true, true, false, false, true, false, Girl::Waiting, "", 1, ""},
        {"high, she helps but is not ready", true, true, false, false, true, false, Girl::Helping, "", 1, ""},
        {"high, she is ready: he jumps", true, true, false, false, true, false, Girl::Ready,
         StateClassName<State_LedgeJumping>(), 0, ""},
        {"high, leading: she goes to help", true, true, false, true, true, false, Girl::Waiting, "", 0, help},
    };
    MakePair(0, -0.8f);
    MakeLedge(0, {.high = true});
    ProbeAction* alone = MakeProbe("Alone");
    // The probe counts how often the boy's action for being alone runs. It runs when he tries a
    // high edge without a ready girl, but not when he leads her, since she is then sent to help.
    edge->boyAloneAction = alone;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        alone->runs = 0;
        // Only the current height changes from case to case. The edge was made high and its high
        // field stays so, yet the low cases resolve as low.
        edge->currentlyHigh = c.high;
        edge->canHelpJumpToLedge = c.canHelp;
        // The flag is the one for the top's left side, because this edge is the top's left ledge.
        top->goToPointBeforeJumpingLeft = c.walkFirst;
        boy->nearbyObjects.currentDownLedge = edge;
        if (c.leading) {
            boy->myState.roleInPair = CharacterState::Role::Lead;
            girl->myState.roleInPair = CharacterState::Role::Follow;
        }
        if (c.girlIs != Girl::Waiting) {
            auto helping = std::make_shared<State_HelpJumpToLedge>(edge);
            girl->stateMachine->SwitchState(helping);
            // Set after the switch, so that the case's value stands whatever entering the state
            // does to it.
            helping->isReady = c.girlIs == Girl::Ready;
        }
        // The second argument is true for the action key and false for the up key. With no state
        // returned the class name is empty, which is what an empty expectation matches.
        ChildStatePtr next = edge->ResolveDownLedge(c.byGirl ? girl : boy, c.action);
        EXPECT_EQ(StateClassOf(next.get()), c.expected);
        EXPECT_EQ(alone->runs, c.aloneRuns);
        if (!c.girlAfter.empty()) {
            EXPECT_TRUE(girl->IsInState(c.girlAfter));
            EXPECT_FALSE(boy->myState.inPair()) << "the pair comes apart at the lift";
        }
    }
}

TEST_F(LedgesTest, TheTopResolvesTheClimbDownOnTheSideTheChildFaces) {
    struct Case {
        const char* what;
        bool faceLeft, blockerOn, high;
        bool climbs;
    };
    const std::vector<Case> cases = {
        {"facing the edge", true, true, false, true},
        {"facing away: no edge there", false, true, false, false},
        {"the edge opened towards a neighbour: walk across", true, false, false, false},
        {"a high edge is not climbed down", true, true, true, false},
    };
    // The boy is on the ground past the shelf's right end at 5.5. The first two cases differ only
    // in the way he faces, and that alone picks the side whose edge is used.
    MakePair(5.7f, -5);
    MakeLedge(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Equal values mean he faces the wrong way: going right while the case wants left, or the
        // reverse.
        if (boy->movement->isGoingRight() == c.faceLeft) boy->movement->Flip();
        edge->upstairsMovementBlocker->SetEnabled(c.blockerOn);
        edge->currentlyHigh = c.high;
        ChildStatePtr next = top->ResolveUpLedge(boy);
        EXPECT_EQ(next != nullptr, c.climbs);
        // The prompt and the key have to agree, or the child would be offered a climb that the key
        // then refuses.
        EXPECT_EQ(top->ShouldInteract(boy->gameObject()), c.climbs) << "the down prompt shows only with a climb";
        // The climb down heads for the edge's landing spot and is marked as not going up.
        if (auto* down = dynamic_cast<State_ClimbToTarget*>(next.get())) {
            EXPECT_FALSE(down->up);
            EXPECT_EQ(down->target, edge->GetLandingSpot());
        }
    }
}

TEST_F(LedgesTest, AChestTopRefusesTheClimbDownOnlyForABlockOnThatSide) {
    MakePair(5.7f, -5);
    MakeLedge(0, {.chest = true});
    Chest* chest = top->chest.get();
    ASSERT_NE(chest, nullptr);
    // He has to face left, towards the edge. Facing away gives no climb whatever the chest
    // touches, and the cases would show nothing.
    if (boy->movement->isGoingRight()) boy->movement->Flip();
    // Builds a collider under a holder object. With parentHasLedge the holder also gets a child
    // with a DownLedge, which makes the collider part of another climbable object. That child is
    // attached first, so GetChild(0) is sure to be it and not the blocker.
    auto blocker = [](const std::string& tag, bool parentHasLedge) {
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        if (parentHasLedge) engine::GameObject::Create("OtherEdge")->transform()->SetParent(holder->transform());
        if (parentHasLedge) holder->transform()->GetChild(0)->gameObject()->AddComponent<DownLedge>();
        engine::GameObject* g = engine::GameObject::Create("Blocker");
        g->SetTag(tag);
        g->transform()->SetParent(holder->transform());
        return g->AddComponent<engine::BoxCollider2D>();
    };
    struct Case {
        const char* what;
        std::string tag;
        bool otherLedge;
        float side;
        bool climbs;
    };
    const std::vector<Case> cases = {
        {"a block on the edge's side", "Block", false, -1, false},
        {"a block on the other side", "Block", false, 1, true},
        {"a child on the edge's side", "Player", false, -1, true},
        {"a part of another climbable object", "Block", true, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists are replaced whole, one side for one blocker, so nothing stays from the case
        // before. Side -1 is the left, where the edge lies.
        chest->blockers = {engine::Ref<engine::Collider2D>(blocker(c.tag, c.otherLedge))};
        chest->hitDirection = {c.side};
        EXPECT_EQ(top->ResolveUpLedge(boy) != nullptr, c.climbs);
    }
}

TEST_F(LedgesTest, ANeighbouringChestLowersTheBlockerOnlyBetweenEqualEdges) {
    struct Case {
        const char* what;
        bool neighbour, high, neighbourHigh;
        bool blocks;
    };
    // The blocker stays up when there is no neighbour and when a high edge has a low one beside
    // it. A low edge opens towards a neighbour of either height.
    const std::vector<Case> cases = {
        {"alone", false, false, false, true},
        {"high above a low neighbour", true, true, false, true},
        {"both low", true, false, false, false},
        {"low beside a high neighbour", true, false, true, false},
    };
    MakePair(-5, -6);
    MakeLedge(0);
    DownLedge* other = engine::GameObject::Create("OtherEdge")->AddComponent<DownLedge>();
    // With no room of its own, the top can only gain some through the opened edge, so the last
    // check depends on the blocker.
    top->canMoveOnTop = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edge->high = c.high;
        other->high = c.neighbourHigh;
        edge->nearLedge = c.neighbour ? other : nullptr;
        // The edge settles its blocker before the top works out its room. The other way round, the
        // top would answer for the edge as the previous case left it.
        edge->DisableUpstairsMovementBlockerIfSameLevelAchieved();
        top->CheckMovementPossible();
        EXPECT_EQ(edge->upstairsMovementBlocker->enabled(), c.blocks);
        EXPECT_EQ(top->canCurrentlyMoveOnTop, !c.blocks) << "an opened edge gives the top room";
    }
}

TEST_F(LedgesTest, TheJumpSlowsDownOnlyPastTwentyFiveTimesItsLength) {
    // The threshold for 0.8 is 25 * 0.8 = 20. Values of 10 and 20 stay at factor 1, which is the
    // least there is, and 40 gives 40 / 20 = 2.
    EXPECT_FLOAT_EQ(State_ClimbToTarget::SlowDown(10, 0.8f), 1);
    EXPECT_FLOAT_EQ(State_ClimbToTarget::SlowDown(20, 0.8f), 1);
    EXPECT_FLOAT_EQ(State_ClimbToTarget::SlowDown(40, 0.8f), 2);
    // A length of zero would mean dividing by zero, so it has to be caught before the ratio is
    // taken.
    EXPECT_FLOAT_EQ(State_ClimbToTarget::SlowDown(5, 0), 1) << "a part without length plays at its own speed";
}

TEST_F(LedgesTest, AClimbUpEndsByTheRoomOnTopAndTheGirlEndsHigher) {
    struct Case {
        const char* what;
        bool room, controlled;
        StateClass expected;
    };
    const std::vector<Case> cases = {
        {"room, played", true, true, StateClassName<State_FreeMove>()},
        {"room, not played", true, false, StateClassName<State_Wait>()},
        {"no room", false, true, StateClassName<State_WaitForDown>()},
    };
    MakePair(0, -5);
    MakeLedge(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each climb starts at the edge's own position, because the case before left the boy up on
        // the shelf.
        boy->transform()->SetPosition({0, -0.4f, 0});
        boy->myState.isControlled = c.controlled;
        if (!boy->movement->isGoingRight()) boy->movement->Flip();
        // The end point is the top's position plus its climbEnd: (3.7, 2.4) + (0, -0.5) = (3.7,
        // 1.9). The case's room is handed to the state, so the top itself need not change.
        auto climb = std::make_shared<State_ClimbToTarget>(top->GetPlayerPositionAfterClimbing(), top, c.room, true);
        boy->stateMachine->SwitchState(climb);
        // The partner is barred as soon as the climb is entered and free again once it has been
        // left, which is checked below.
        EXPECT_FALSE(girl->canChangeTo) << "no switch to the partner during the climb";
        StepWhileIn<State_ClimbToTarget>(boy);
        EXPECT_TRUE(boy->IsInState(c.expected));
        EXPECT_NEAR(X(boy), 3.7f, 0.05f);
        EXPECT_NEAR(Y(boy), 1.9f, 0.05f);
        EXPECT_TRUE(girl->canChangeTo);
        boy->stateMachine->SwitchState(std::make_shared<State_Wait>());
    }
    auto girls = std::make_shared<State_ClimbToTarget>(top->GetPlayerPositionAfterClimbing(), top, true, true);
    girl->stateMachine->SwitchState(girls);
    // The state learns which child it moves only on being entered, so her raised target, 1.9 +
    // 0.27 = 2.17, is read after the switch.
    EXPECT_NEAR(girls->target.y, 1.9f + 0.27f, 1e-4f);
}

TEST_F(LedgesTest, TheTopWithoutRoomIsLeftOnlyByClimbingDownAgain) {
    MakePair(0, -5);
    MakeLedge(0, {.room = false});
    // Gives the edge's zone time to register the boy before the key is pressed.
    Step(2);
    Press({.leftStick = {0, 1}});
    // The up key may first walk him to the starting point. If it does not, this returns at once
    // and the climb is waited for next.
    StepWhileIn<State_GoToPoint>(boy);
    StepWhileIn<State_ClimbToTarget>(boy);
    ASSERT_TRUE(boy->IsInState<State_WaitForDown>());
    Hold({.leftStick = {1, 0}});
    Step(10);
    EXPECT_NEAR(X(boy), 3.7f, 0.05f) << "the stick only turns the child round";
    // The top offers the climb down only on the side the child faces, and its edge is on the left,
    // so he has to turn before the stick goes down.
    Press({.leftStick = {-1, 0}});
    EXPECT_FALSE(boy->movement->isGoingRight());
    Press({.leftStick = {0, -1}});
    EXPECT_TRUE(boy->IsInState<State_ClimbToTarget>());
    StepWhileIn<State_ClimbToTarget>(boy);
    EXPECT_TRUE(boy->IsInState<State_FreeMove>());
    EXPECT_NEAR(X(boy), 0, 0.05f);

    // Made without a ledge it has nothing to climb down from.
    boy->stateMachine->SwitchState(std::make_shared<State_WaitForDown>());
    // A top is at hand and he still stays: the state goes by the ledge it was made with, not by
    // the one nearby.
    boy->nearbyObjects.currentUpLedge = top;
    Press({.leftStick = {0, -1}});
    EXPECT_TRUE(boy->IsInState<State_WaitForDown>());
}

TEST_F(LedgesTest, FromATopWithoutRoomTheStickUpTakesAFurtherLedge) {
    MakePair(3.7f, -5);
    MakeLedge(0);
    // MakePair left him on the ground under the shelf, so he is lifted to the height at which
    // children stand on it.
    boy->transform()->SetPosition({3.7f, 1.9f, 0});
    boy->stateMachine->SwitchState(std::make_shared<State_WaitForDown>(top));
    boy->nearbyObjects.currentUpLedge = top;
    // The further ledge's up prompt, as the controller shows it; the child's table is cleared
    // so that the contacts of this frame do not replace it.
    SpriteCanvasTarget* shown = engine::GameObject::Create("Prompt")->AddComponent<SpriteCanvasTarget>();
    shown->done = false;
    shown->parameters.type = TriggerType::LedgeDown;
    // The prompt leads to the ledge through this object, so it has to be the one that carries the
    // DownLedge.
    shown->parameters.usedComponent = edge->gameObject();
    boy->parametersUp.entries.clear();
    boy->visualButtonsInUse[GameKeySprites::TransportUp] = shown;
    Hold({.leftStick = {0, 1}});
    // The state machine is updated directly instead of through a whole frame, so that the state
    // reads the prompt set up above.
    boy->stateMachine->Update();
    auto* climb = dynamic_cast<State_ClimbToTarget*>(boy->currentState().get());
    ASSERT_NE(climb, nullptr);
    EXPECT_TRUE(climb->up);
    // The fixture has a single edge, and its target is the very top the boy stands on. That top is
    // therefore where the further climb leads.
    EXPECT_EQ(climb->upLedge.get(), top);
}

TEST_F(LedgesTest, AnInteractionPointRunsItsActionOnceAndFacesTheSecondPoint) {
    MakePair(0, -5);
    ProbeAction* onPoint = MakeProbe("OnPoint");
    // The first point is 0.3 from the boy and the second far to his left at -4, so he has no need
    // to walk but does have to turn.
    boy->stateMachine->SwitchState(std::make_shared<State_InteractionPoint>(
        10, engine::Vector3{0.3f, 0, 0}, engine::Vector3{-4, 0, 0}, onPoint, std::vector<std::string>{"Idle", "Main", "Alone"},
        std::vector<std::string>{"Walk", "Alone", "Fast"}));
    // Twenty frames and not one, so that an action repeated from frame to frame would show in the
    // count.
    Step(20);
    EXPECT_EQ(onPoint->runs, 1);
    EXPECT_NEAR(X(boy), 0, 0.01f) << "0.3 away counts as there";
    EXPECT_FALSE(boy->movement->isGoingRight());
    // The speed is given back when the state is left, so it can be checked only after this switch.
    boy->stateMachine->SwitchState(std::make_shared<State_Wait>());
    EXPECT_FLOAT_EQ(boy->movement->maxSpeed, 3) << "the speed comes back";
}

TEST_F(LedgesTest, TheLightKeyStopCountsTheChildAsPlayedEveryFrame) {
    MakePair(0, -5);
    girl->stateMachine->SwitchState(std::make_shared<State_LightButtonWait>());
    for (int i = 0; i < 3; ++i) {
        // Cleared before each frame, so the state has to set it anew each time. Setting it once on
        // entering would already fail in the first round.
        girl->myState.isControlled = false;
        Step();
        EXPECT_TRUE(girl->myState.isControlled);
    }
}

TEST_F(LedgesTest, TheWindowShowsItsSceneAndWalksTheBoyBackOntoHisLift) {
    MakePair(0, -5);
    MakeLedge(3);
    GetOnPlatform* lift = engine::GameObject::Create("Lift")->AddComponent<GetOnPlatform>();
    lift->target = top;
    WindowItem* window = engine::GameObject::Create("Window")->AddComponent<WindowItem>();
    ProbeAction* scene = MakeProbe("Scene");
    window->sceneToShow = scene;
    // The ride is never entered here. It is only handed to the window state as the one to come
    // back to.
    auto riding = std::make_shared<State_OnPlatform>(lift);
    auto look = std::make_shared<State_WatchWindow>(riding, window);
    boy->stateMachine->SwitchState(look);
    // Entering the state is enough to run the scene, as no frame has been stepped yet.
    EXPECT_EQ(scene->runs, 1);
    look->GoBackFromWindow();
    auto* walk = dynamic_cast<State_GoToPoint*>(boy->currentState().get());
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(walk->forceNoGravity);
    // The walk goes to the standing place on the lift's target: x 3 + 3.7 = 6.7 at height 1.9. It
    // then continues with the same riding object, so the tie to the lift is kept.
    EXPECT_EQ(walk->position, top->GetPlayerPositionAfterClimbing());
    EXPECT_EQ(walk->nextState, riding);
}

TEST_F(LedgesTest, TheDarkStopKeepsItsHeldStateThroughTheRecord) {
    MakePair(0, -5);
    engine::LogCapture log;
    struct Case {
        const char* what;
        ChildStatePtr held;
        std::string name;  // written instead of the held state's, when set
        StateClass restored;
        bool error;
    };
    // The first two cases go through a full round trip, the last two put a name into the record by
    // hand. A name that cannot be used, the stop's own included, gives an error and a plain wait
    // in its place, so the stop cannot end up holding itself.
    const std::vector<Case> cases = {
        {"a held state without save text", std::make_shared<State_HelpJumpToLedge>(), "",
         StateClassName<State_HelpJumpToLedge>(), false},
        {"a held state with its own record", std::make_shared<State_FreeMove>(), "", StateClassName<State_FreeMove>(), false},
        {"an unknown name", nullptr, "State_NoSuchThing", StateClassName<State_Wait>(), true},
        {"itself again", nullptr, "State_LightGirl", StateClassName<State_Wait>(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that an earlier error is not counted against a later one.
        log.Clear();
        std::string text = State_LightGirl(c.held).ProcessSave();
        if (!c.name.empty()) text = R"({"lastStateName":")" + c.name + R"(","lastStateJson":""})";
        State_LightGirl restored;
        restored.RestoreFromSave(text);
        EXPECT_EQ(StateClassOf(restored.lastState.get()), c.restored);
        EXPECT_EQ(log.Count(engine::LogType::Error) > 0, c.error);
    }
    // A held state with nothing to save still writes its text field, as an empty string, next to
    // its class name.
    EXPECT_EQ(State_LightGirl(std::make_shared<State_HelpJumpToLedge>()).ProcessSave(),
              R"({"lastStateName":"State_HelpJumpToLedge","lastStateJson":""})");
    State_LightGirl untouched;
    // Empty text is no record at all: nothing is restored and the fallback to waiting does not
    // apply.
    untouched.RestoreFromSave("");
    EXPECT_EQ(untouched.lastState, nullptr);
}

}  // namespace
}  // namespace tavlin::test
