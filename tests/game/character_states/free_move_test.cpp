// Free movement: standing against moving, sneaking and running only while the special-action
// key is held, the release damping, the rule against two free children, the transitions out of
// it through the prompts, and its save record.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/character_states/ladder.h"
#include "game/character_states/prompt_objects.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_get_on_ladder.h"
#include "game/character_states/state_get_to_box.h"
#include "game/character_states/state_go_to_change_wait.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_place_enter.h"
#include "game/character_states/state_running_jump.h"
#include "game/characters/running_jump.h"
#include "game/enemies/hiding_place.h"
#include "game/character_states/state_push_pull_ladder.h"
#include "game/character_states/state_teleport.h"
#include "game/character_states/state_teleport_simplified.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/mechanisms/chest.h"
#include "game/mechanisms/entry_point.h"
#include "game/mechanisms/teleporter.h"
#include "game/scripting/button_messenger.h"
#include "game/scripting/gameplay_action.h"
#include "game/hud/sprite_canvas_target.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

using Role = CharacterState::Role;

// Adds two helpers to the pair: one reaches into the child's free movement state, the other reads
// which kind of animation is playing.
class FreeMoveTest : public PairTest {
protected:
    // Null when the child is in another state, so it also serves as a check.
    State_FreeMove* FreeMoveOf(CharacterControler* c) {
        return dynamic_cast<State_FreeMove*>(c->currentState().get());
    }
    // Asks by tag and not by animation name, so the tests do not depend on which clip was picked.
    // With no request or no data the answer is simply false.
    static bool PlaysTagged(CharacterControler* c, const char* tag) {
        const AnimationRequest& r = c->animator->currentParameters;
        return r && r->currentData && r->currentData->HasTag(tag);
    }
};

TEST_F(FreeMoveTest, StandingBelowTheMoveThresholdMovingAbove) {
    MakePair(0, 5);
    State_FreeMove* state = FreeMoveOf(boy);
    ASSERT_NE(state, nullptr);
    CharacterMotor* motor = boy->movement.get();
    // The threshold is a share of the current maximum speed, so it is worked out from the motor
    // instead of being written as a number.
    const float threshold = motor->currentmaxSpeed * motor->moveThereshold;
    struct Case {
        float speed;
        const char* tag;
    };
    // The speeds lie 3 percent to either side of the threshold. The negative one checks that the
    // size of the speed counts and not its sign.
    for (Case c : {Case{threshold * 0.97f, "Idle"}, Case{threshold * 1.03f, "Walk"}, Case{-threshold * 1.03f, "Walk"},
                   Case{0, "Idle"}}) {
        SCOPED_TRACE(c.speed);
        // No frame passes between the rounds, so the flag is cleared by hand; otherwise a change
        // made in one round could carry over into the next.
        state->changeThisFrame = false;
        motor->SetCurrentSpeed(c.speed);
        // Called directly, without a step, so the motor cannot alter the speed that was just set.
        state->UpdateMovementAnimation(*boy);
        EXPECT_TRUE(PlaysTagged(boy, c.tag));
    }
}

TEST_F(FreeMoveTest, WalkingMovesTheChildAndReleasingDampsThenStops) {
    MakePair(0, 10);
    Hold({.leftStick = {1, 0}});
    Step(30);
    EXPECT_GT(X(boy), 1.5f);
    EXPECT_TRUE(PlaysTagged(boy, "Walk"));
    EXPECT_NEAR(boy->movement->currentSpeed(), 3, 0.01f);
    State_FreeMove* state = FreeMoveOf(boy);
    Hold({});
    Step();
    // Release takes off 5 per second, which is 5 / 30 = 1/6 per step: from 1 to 5/6, and then to
    // 4/6 on the next step.
    EXPECT_NEAR(state->lastX, 5.f / 6, 1e-4f);
    Step();
    EXPECT_NEAR(state->lastX, 4.f / 6, 1e-4f);
    // Four more steps would use up the remaining 4/6. The rest check that the value stops at zero
    // and does not run on into the negative.
    Step(30);
    EXPECT_EQ(boy->movement->currentSpeed(), 0);
    EXPECT_TRUE(PlaysTagged(boy, "Idle"));
}

TEST_F(FreeMoveTest, SneakAndRunOnlyWhileTheSpecialKeyIsHeld) {
    for (CharacterType type : {CharacterType::boy, CharacterType::girl}) {
        SCOPED_TRACE(static_cast<int>(type));
        SetUp();
        // The third argument hands control to the boy or the girl, so the child under test is the
        // one who receives the input.
        MakePair(0, 5, type == CharacterType::boy);
        CharacterControler* c = type == CharacterType::boy ? boy : girl;
        CharacterMotor* motor = c->movement.get();
        Hold({.leftStick = {1, 0}, .specialActionHold = true});
        Step(30);
        EXPECT_EQ(motor->sneaking, type == CharacterType::boy);
        EXPECT_EQ(motor->running, type == CharacterType::girl);
        // The same key halves the boy's top speed, 3 to 1.5, and raises the girl's by half, 3 to
        // 4.5.
        EXPECT_NEAR(motor->currentSpeed(), type == CharacterType::boy ? 1.5f : 4.5f, 0.01f);
        EXPECT_TRUE(PlaysTagged(c, "SpecialMovement"));
        Hold({.leftStick = {1, 0}});
        // One step without the key is enough to clear both flags and bring the maximum back to 3,
        // although the stick is still held.
        Step();
        EXPECT_FALSE(motor->sneaking);
        EXPECT_FALSE(motor->running);
        EXPECT_FLOAT_EQ(motor->currentmaxSpeed, 3);
    }
}

TEST_F(FreeMoveTest, BothFreeForMoreThanASecondTheBoyWaitsAndTheGirlIsSteered) {
    MakePair(0, 5);
    // Puts the girl into free movement while the boy is already in it, the situation the rule does
    // not let last.
    girl->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    // 29 steps are about 0.97 s, just under the limit of one second. Two more make 31, about 1.03
    // s, and the rule must have acted: the boy waits and control goes to the girl.
    Step(29);
    EXPECT_TRUE(boy->IsInState<State_FreeMove>());
    Step(2);
    EXPECT_TRUE(boy->IsInState<State_Wait>());
    EXPECT_EQ(CharacterControler::currentlyControlling(), girl);
    EXPECT_TRUE(girl->myState.isControlled);
}

// An interactive object with the prompt the child shows for a key.
struct Prompt {
    GameKeySprites key;
    TriggerType type;
};

// Makes the objects and prompts by hand and runs a single step of free movement, so a transition
// can be tested without walking up to anything.
class FreeMoveTransitionsTest : public FreeMoveTest {
protected:
    // Puts a component of type T on a new object and registers a prompt for it under the key, as
    // if the child were standing next to it. The prompt is marked as not done and points at the
    // object, which is how free movement finds what the key refers to.
    template <class T>
    T* Show(CharacterControler* c, Prompt p, const std::string& name = "Thing") {
        engine::GameObject* thing = engine::GameObject::Create(name);
        T* component = thing->AddComponent<T>();
        SpriteCanvasTarget* shown = engine::GameObject::Create("Prompt")->AddComponent<SpriteCanvasTarget>();
        shown->done = false;
        shown->parameters.type = p.type;
        shown->parameters.usedComponent = thing;
        c->visualButtonsInUse[p.key] = shown;
        return component;
    }
    // One step of the child's free movement with that input; the state it hands back.
    std::string StepWith(CharacterControler* c, const InputFlags& f) {
        // Calls the state directly, so the next state is only named and not entered, and the child
        // stays in free movement. The child must be in free movement when this is called. The
        // input is cleared afterwards so it cannot leak into a later step.
        Hold(f);
        ChildStatePtr next = FreeMoveOf(c)->ExecuteState(*c);
        Hold({});
        return StateClassOf(next.get());
    }
};

struct TransitionCase {
    const char* what;
    Prompt prompt;
    // "cart" and "chest" are understood as well; a name the test does not recognise makes a plain
    // passage.
    const char* object;  // "ladder", "passage", "closed passage", "closed full passage", "full passage"
    InputFlags input;
    const char* expected;  // "" for none
};

TEST_F(FreeMoveTransitionsTest, PromptAndKeyGiveTheNextState) {
    using K = GameKeySprites;
    using T = TriggerType;
    // Several rows differ in one thing only. A stick of 0.2 is enough for a passage but not for a
    // cart, which accepts 0.3. A closed plain passage still lets the child in upward but not
    // downward, while a closed full passage refuses the upward stick too. A cart can be entered, a
    // chest that is no cart cannot.
    const std::vector<TransitionCase> cases = {
        {"up at a ladder's foot", {K::TransportUp, T::LadderTrigger}, "ladder", {.leftStick = {0, 1}}, "State_GetOnLadder"},
        {"down at a ladder's top", {K::TransportDown, T::LadderTrigger}, "ladder", {.leftStick = {0, -1}}, "State_GetOnLadder"},
        {"down under an up prompt", {K::TransportUp, T::LadderTrigger}, "ladder", {.leftStick = {0, -1}}, ""},
        {"a hold at a ladder's foot", {K::TransportUp, T::LadderTrigger}, "ladder", {.holdTouchDown = true}, "State_GetOnLadder"},
        {"up into a closed plain passage", {K::TransportUp, T::Teleport}, "closed passage", {.leftStick = {0, 0.2f}}, "State_Teleport_Simplified"},
        {"up into a closed full passage", {K::TransportUp, T::Teleport}, "closed full passage", {.leftStick = {0, 1}}, ""},
        {"up into an open full passage", {K::TransportUp, T::Teleport}, "full passage", {.leftStick = {0, 1}}, "State_Teleport"},
        {"down into a closed plain passage", {K::TransportDown, T::Teleport}, "closed passage", {.leftStick = {0, -1}}, ""},
        {"down into an open plain passage", {K::TransportDown, T::Teleport}, "passage", {.leftStick = {0, -1}}, "State_Teleport_Simplified"},
        {"a prompt of another kind", {K::TransportUp, T::LedgeUp}, "ladder", {.leftStick = {0, 1}}, ""},
        {"action at a ladder to push", {K::Action, T::PushPullLadder}, "ladder", {.actionButtonDown = true}, "State_PushPullLadder"},
        {"the stick sideways", {K::TransportUp, T::LadderTrigger}, "ladder", {.leftStick = {1, 0}}, ""},
        {"up a little at a cart", {K::TransportUp, T::Chest}, "cart", {.leftStick = {0, 0.2f}}, ""},
        {"up at a cart", {K::TransportUp, T::Chest}, "cart", {.leftStick = {0, 0.3f}}, "State_GetToBox"},
        {"up at a chest that is no cart", {K::TransportUp, T::Chest}, "chest", {.leftStick = {0, 1}}, ""},
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts from a new scene, so a prompt left over from the row before cannot
        // decide the result.
        SetUp();
        MakePair(0, 5);
        const std::string object = c.object;
        if (object == "ladder") {
            auto* trigger = Show<LadderTrigger>(boy, c.prompt);
            // The trigger needs a ladder to lead to; without this link the row would test
            // something else.
            trigger->ladder = engine::GameObject::Create("Ladder")->AddComponent<Ladder>();
        } else if (object == "cart") {
            Show<Cart>(boy, c.prompt);
        } else if (object == "chest") {
            Show<Chest>(boy, c.prompt);
        } else if (object.find("full") != std::string::npos) {
            // Open unless the object's name says closed, so the table's wording alone sets up the
            // passage.
            Show<Teleporter>(boy, c.prompt)->teleporterOpen = object.find("closed") == std::string::npos;
        } else {
            Show<Teleporter_Simplified>(boy, c.prompt)->teleporterOpen = object.find("closed") == std::string::npos;
        }
        // An empty name means that the step returned no state and the child simply goes on moving.
        EXPECT_EQ(StepWith(boy, c.input), c.expected);
    }
}

TEST_F(FreeMoveTransitionsTest, GettingOnALadderLeadsToClimbingIt) {
    MakePair(0, 5);
    auto* trigger = Show<LadderTrigger>(boy, {GameKeySprites::TransportUp, TriggerType::LadderTrigger});
    trigger->ladder = engine::GameObject::Create("Ladder")->AddComponent<Ladder>();
    Hold({.leftStick = {0, 1}});
    ChildStatePtr next = FreeMoveOf(boy)->ExecuteState(*boy);
    auto* getOn = dynamic_cast<State_GetOnLadder*>(next.get());
    ASSERT_NE(getOn, nullptr);
    // Direction 1 stands for the stick held up at the ladder's foot.
    EXPECT_EQ(getOn->direction, 1);
    EXPECT_EQ(getOn->ladder.get(), trigger->ladder.get());
    // The climbing state is made in advance and carried along as the next state, already tied to
    // the same trigger.
    auto* climb = dynamic_cast<State_Ladder*>(getOn->nextState.get());
    ASSERT_NE(climb, nullptr);
    EXPECT_EQ(climb->ladderTrigger.get(), trigger);
}

TEST_F(FreeMoveTransitionsTest, AtACartTheSecondEntryIsTakenUnlessTheFirstIsStrictlyNearer) {
    struct Case { float first, second; bool second_taken; };
    // The boy stands at x 0. Entries at -1 and 1 are equally far, so the second wins the tie; at
    // -1 and 3 the first is nearer, 1 against 3; at -3 and 1 the second is.
    for (const Case& c : std::vector<Case>{{-1, 1, true}, {-1, 3, false}, {-3, 1, true}}) {
        SetUp();
        MakePair(0, 5);
        auto* cart = Show<Cart>(boy, {GameKeySprites::TransportUp, TriggerType::Chest});
        cart->pointOfEnter = {c.first, 0, 0};
        cart->pointOfEnter2 = {c.second, 0, 0};
        Hold({.leftStick = {0, 1}});
        ChildStatePtr next = FreeMoveOf(boy)->ExecuteState(*boy);
        auto* walk = dynamic_cast<State_GetToBox*>(next.get());
        ASSERT_NE(walk, nullptr);
        // The flag left records that the second entry was chosen, whichever side of the boy it
        // lies on.
        EXPECT_EQ(walk->left, c.second_taken) << c.first << " / " << c.second;
        EXPECT_EQ(walk->myChest.get(), cart);
        EXPECT_FLOAT_EQ(walk->time, 1.2f);
    }
}

TEST_F(FreeMoveTransitionsTest, TheActionKeyAtAnEntryPointGoesThroughAtOnce) {
    MakePair(0, 5);
    auto* door = engine::GameObject::Create("Door")->AddComponent<EntryPoint>();
    auto* far = engine::GameObject::Create("Far door")->AddComponent<EntryPoint>();
    far->transform()->SetPosition({12, 3, 0});
    // A layer and a sorting layer that the checks below can recognise once the boy has gone
    // through.
    far->gameObject()->SetLayer(9);
    auto* row = engine::GameObject::Create("Row")->AddComponent<engine::SpriteRenderer>();
    row->SetSortingLayerName("Back");
    door->somethingOnLayer = row;
    boy->myState.isNearEntryPoint = true;
    boy->nearbyObjects.currentEntryPoint = door;
    {
        engine::LogCapture log;
        // Without a target the step logs an error and leaves the boy where he is, instead of
        // following an empty link.
        EXPECT_EQ(StepWith(boy, {.actionButtonDown = true}), "");
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no target"));
        EXPECT_FLOAT_EQ(X(boy), 0);
    }
    door->target = far;
    // Again no state is returned: going through is a plain move made inside the step, not a state
    // of its own.
    EXPECT_EQ(StepWith(boy, {.actionButtonDown = true}), "");
    EXPECT_EQ(boy->transform()->position(), (engine::Vector3{12, 3, 0}));
    // The layer comes from the far door, whereas the sorting layer below comes from the renderer
    // linked at the door he entered by.
    EXPECT_EQ(boy->gameObject()->layer(), 9);
    EXPECT_EQ(boy->GetComponentInChildren<engine::MeshRenderer>(true)->sortingLayerName(), "Back");
}

TEST_F(FreeMoveTransitionsTest, AClosedPassageTellsTheChild) {
    MakePair(0, 5);
    auto* passage = Show<Teleporter>(boy, {GameKeySprites::TransportDown, TriggerType::Teleport});
    passage->teleporterOpen = false;
    passage->onTeleporterClosed = engine::GameObject::Create("Closed")->AddComponent<GameplayAction>();
    // With logging on, the action writes its tag to the log, which is how the test sees that it
    // ran. The tests below use the same means.
    passage->onTeleporterClosed->logging = true;
    passage->onTeleporterClosed->tag = "closed";
    engine::LogCapture log;
    EXPECT_EQ(StepWith(boy, {.leftStick = {0, -1}}), "");
    EXPECT_TRUE(log.Contains("Performing action: closed"));
}

TEST_F(FreeMoveTransitionsTest, TheDisguiseSpotTakesAPairOrFiresItsActionAlone) {
    MakePair(0, 2);
    auto* place = Show<ChangePlace>(boy, {GameKeySprites::Action, TriggerType::ChangePlace});
    place->actionOnAlone = engine::GameObject::Create("Alone")->AddComponent<GameplayAction>();
    place->actionOnAlone->logging = true;
    place->actionOnAlone->tag = "alone at the spot";
    {
        engine::LogCapture log;
        // Neither child has a role in a pair yet, so the boy counts as alone: the spot fires its
        // action and he stays in free movement.
        StepWith(boy, {.actionButtonDown = true});
        EXPECT_TRUE(log.Contains("Performing action: alone at the spot"));
        EXPECT_TRUE(boy->IsInState<State_FreeMove>());
    }
    // Setting the roles by hand makes them a pair without having to walk them together.
    boy->myState.roleInPair = Role::Lead;
    girl->myState.roleInPair = Role::Follow;
    State_FreeMove* state = FreeMoveOf(boy);
    Hold({.actionButtonDown = true});
    // The returned state is ignored, because this step switches both children itself; the checks
    // therefore look at the children and not at a result.
    state->ExecuteState(*boy);
    EXPECT_TRUE(boy->IsInState<State_GoToChangeWait>());
    EXPECT_TRUE(girl->IsInState<State_GoToChangeWait>());
}

TEST_F(FreeMoveTransitionsTest, ActionNearTwoButtonsPressesBothInOrderAndTheStepGoesOn) {
    MakePair(0, 5);
    for (const char* name : {"First", "Second"}) {
        auto* button = engine::GameObject::Create(name)->AddComponent<ButtonMessenger>();
        button->disableSafePosition = true;
        // Starts with the cooldown already run out, so the first press is accepted at once.
        button->currentTime = button->coolDownTime;
        button->onPress = engine::GameObject::Create("Pressed")->AddComponent<GameplayAction>();
        button->onPress->logging = true;
        button->onPress->tag = std::string("pressed ") + name;
        // The order in this list is the order in which the presses are expected.
        boy->nearbyObjects.currentButton.emplace_back(button);
    }
    boy->myState.isNearButton = true;
    engine::LogCapture log;
    // The stick and the action key come in the same step, to show that pressing buttons does not
    // use up the step.
    EXPECT_EQ(StepWith(boy, {.leftStick = {1, 0}, .actionButtonDown = true}), "");
    std::vector<std::string> pressed;
    // Other entries may be logged as well, so only the press messages are collected, in the order
    // they came.
    for (const auto& entry : log.entries())
        if (entry.text.find("Performing action: pressed") != std::string::npos) pressed.push_back(entry.text);
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_NE(pressed[0].find("First"), std::string::npos);
    EXPECT_NE(pressed[1].find("Second"), std::string::npos);
    EXPECT_GT(boy->movement->currentSpeed(), 0) << "the move of the same step";
}

TEST_F(FreeMoveTransitionsTest, HidingPlacesTakeTheBoyAndTellTheGirlAloneOncePerCooldown) {
    MakePair(0, 5);
    auto* place = engine::GameObject::Create("Barrel")->AddComponent<HidingPlace>();
    // Both children are told they are near the same place, so the different outcomes come from who
    // they are and not from where they stand.
    for (CharacterControler* c : {boy, girl}) {
        c->myState.isNearHidingPlace = true;
        c->nearbyObjects.currentHidingPlace = place;
    }
    auto* state = FreeMoveOf(boy);
    Hold({.actionButtonDown = true});
    // The boy's entry is only returned, not carried out, so he is still outside the place when the
    // girl tries.
    ChildStatePtr next = state->ExecuteState(*boy);
    auto* enter = dynamic_cast<State_PlaceEnter*>(next.get());
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->hidingPlace.get(), place);
    EXPECT_TRUE(enter->enter);

    // The girl alone at a place for one cannot enter; she says so at most once per cooldown.
    girl->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    place->onGirlWithoutBoyCooldownTime = 1;
    place->onGirlEntryWithoutBoy = engine::GameObject::Create("Alone")->AddComponent<GameplayAction>();
    place->onGirlEntryWithoutBoy->logging = true;
    place->onGirlEntryWithoutBoy->tag = "too small";
    // The place's last firing counts from game time 0: the first attempt must wait out a cooldown.
    Hold({});
    // 21 steps of 0.05 s make 1.05 s, just past the cooldown of 1 s.
    Step(21, 0.05f);
    engine::LogCapture log;
    // No game time passes between the three attempts, so the first one starts the cooldown and the
    // other two fall inside it.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(StepWith(girl, {.actionButtonDown = true}), "");
    int told = 0;
    // Each matching entry adds one, so told ends up as the number of times the action fired.
    for (const auto& entry : log.entries()) told += entry.text.find("Performing action: too small") != std::string::npos;
    EXPECT_EQ(told, 1);
}

TEST_F(FreeMoveTransitionsTest, TheRunningGirlJumpsOnlyTowardTheSpot) {
    MakePair(0, 5, false);
    auto* spot = engine::GameObject::Create("Jump")->AddComponent<RunningJump>();
    girl->myState.isNearJumpLedge = true;
    girl->nearbyObjects.currentJumpLedge = spot;
    // The girl stands at x 5, so the spot at -2 lies to her left and gives no jump, while the one
    // at 7 lies to her right and does.
    for (float spotX : {-2.f, 7.f}) {
        SCOPED_TRACE(spotX);
        spot->transform()->SetPosition({spotX, 0, 0});
        // Set by hand in each round, together with the held key, so she counts as running without
        // having to build up speed first.
        girl->movement->running = true;
        const std::string next = StepWith(girl, {.specialActionHold = true});
        EXPECT_EQ(next, spotX > X(girl) ? "State_RunningJump" : "");
    }
}

TEST_F(FreeMoveTest, TheSaveRecordKeepsEveryFieldButTimeMin) {
    // The fields are given recognisable values before saving, so one that was dropped or mixed up
    // with another would show in the text.
    State_FreeMove a;
    a.lastMain = true;
    a.idle = false;
    a.lastIdleTime = 2.5f;
    a.releaseMoveDump = 4;
    a.timeCurrent = 0.1f;
    a.lastX = -0.5f;
    a.move = true;
    a.changeThisFrame = true;
    a.safeToStop = true;
    const std::string text = a.ProcessSave();
    EXPECT_EQ(text,
              R"({"lastMain":true,"idle":false,"lastIdleTime":2.5,"releaseMoveDump":4.0,"timeMin":0.0,"timeCurrent":0.1,)"
              R"("lastX":-0.5,"move":true,"changeThisFrame":true,"safeToStop":true})");
    // Saving the restored state again and comparing the texts checks every field in the record at
    // once.
    State_FreeMove b;
    b.RestoreFromSave(text);
    EXPECT_EQ(b.ProcessSave(), text);

    engine::LogCapture log;
    // Given no state, the record logs an error and falls back to the starting values, idle and a
    // release rate of 5, instead of failing.
    RecoverFreeMove fresh = RecoverFreeMove::Create(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "State is null!"));
    EXPECT_TRUE(fresh.values.idle);
    EXPECT_FLOAT_EQ(fresh.values.releaseMoveDump, 5);
}

}  // namespace
}  // namespace tavlin::test
