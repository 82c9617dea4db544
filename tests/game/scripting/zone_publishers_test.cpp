/*
 * Checks the publishing side of the trigger bus: contact zones, action-button zones and stealth
 * zones, driven by moving two children or by calling a zone directly. ZoneTest subscribes its own
 * recorder to the bus, so what a zone publishes lands in events, while the probes it runs write to
 * the inherited trace; several tests compare both. Zones are configured and then given a Step,
 * after which they hold the dispatcher. Place moves a child and lets contacts happen by itself,
 * whereas SetPosition followed by Step leaves the number of frames to the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/character_states/state_blocked.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/character_states/state_stay_in_place.h"
#include "game/character_states/state_wait.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/characters/character_motor.h"
#include "game/core/state_registry.h"
#include "game/enemies/enemy_controller.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/scripting/button_messenger.h"
#include "game/scripting/stealth_trigger.h"
#include "game/scripting/trigger_event_listener.h"
#include "game/scripting/trigger_messenger.h"
#include "tests/game/scripting/bus_children_fixture.h"

namespace tavlin {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using Role = CharacterState::Role;
using Type = TriggerEventType;

class ZoneTest : public test::BusChildrenTest {
protected:
    void SetUp() override {
        BusChildrenTest::SetUp();
        // The bus is static, so this one subscription hears whichever zone publishes. An entry
        // reads name:type:object, for example Gate:0:Boy when the boy enters Gate, with - in place
        // of the object when none was passed.
        TriggerEventsDispatcher::OnTriggerEvent.Subscribe(
            [this](const std::string& name, Type type, engine::Object* sender, GameObject* g) {
                // The expected strings rely on the enum's numbers: 0 enter, 1 stay, 2 exit, 3
                // button, 4 off. Reordering TriggerEventType would break them.
                events.push_back(name + ":" + std::to_string(static_cast<int>(type)) + ":" + (g ? g->name() : "-"));
                senders.push_back(sender);
            });
    }
    std::vector<std::string> events;
    // Filled alongside events, but tests clear only events, so the two match by index only until
    // then.
    std::vector<engine::Object*> senders;
};

// --- Trigger zones ----------------------------------------------------------------------------

struct ReactCase {
    const char* title;
    // Either set-up may be nullptr, which leaves the zone or the children as the fixture made
    // them. The test checks before calling, since calling an empty std::function throws.
    std::function<void(TriggerMessenger&)> zone;
    std::function<void(CharacterControler& boy, CharacterControler& girl)> children;
    bool boyCounts;
    bool girlCounts;
};

class React : public ZoneTest, public ::testing::WithParamInterface<ReactCase> {};

TEST_P(React, DecidesWhichChildCounts) {
    const ReactCase& c = GetParam();
    auto* zone = Zone<TriggerMessenger>("Zone");
    if (c.zone) c.zone(*zone);
    if (c.children) c.children(*boy, *girl);
    // Asked directly, with no contact and no frame in between, so only the rule itself decides.
    EXPECT_EQ(zone->CanReactToObject(boy->gameObject()), c.boyCounts) << c.title;
    EXPECT_EQ(zone->CanReactToObject(girl->gameObject()), c.girlCounts) << c.title;
}

// charType matters only once reactToBothPlayers is off: its default is the boy, yet the first row
// counts both children. The row for dontReactToNonControlled needs no set-up for the children,
// because the fixture starts with the boy under control and the girl not.
INSTANTIATE_TEST_SUITE_P(
    Cases, React,
    ::testing::Values(
        ReactCase{"defaults: both children", nullptr, nullptr, true, true},
        ReactCase{"a blocked child is caught", nullptr,
                  [](auto& b, auto&) { test::ForceInto<State_Blocked>(&b); }, false, true},
        ReactCase{"a child ending the game is caught", nullptr,
                  [](auto&, auto& g) {
                      GameOverParameters alone;
                      alone.shouldBlockOtherPlayer = false;
                      test::ForceInto<State_ResponsibleForGameEnd>(&g, alone);
                  }, true, false},
        ReactCase{"caught children count when not ignored",
                  [](auto& z) { z.ignoreArrestedCharacter = false; },
                  [](auto& b, auto&) { test::ForceInto<State_Blocked>(&b); }, true, true},
        ReactCase{"girl only", [](auto& z) {
                      z.reactToBothPlayers = false;
                      z.charType = CharacterType::girl;
                  }, nullptr, false, true},
        ReactCase{"wearing red", [](auto& z) { z.wearingRed = true; },
                  [](auto& b, auto&) { b.myState.isRed = true; }, true, false},
        ReactCase{"not the follower", [](auto& z) { z.dontReactToFollowCharacter = true; },
                  [](auto& b, auto& g) {
                      b.myState.roleInPair = Role::Lead;
                      g.myState.roleInPair = Role::Follow;
                  }, true, false},
        ReactCase{"not the child out of control", [](auto& z) { z.dontReactToNonControlled = true; }, nullptr, true,
                  false},
        ReactCase{"another tag", [](auto& z) { z.ReactToTag = "Enemy"; }, nullptr, false, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ZoneTest, TriggerZonePublishesContactsOfCountingChildrenOnly) {
    auto* zone = Zone<TriggerMessenger>("Zone");
    zone->triggerName = "Gate";
    zone->reactToBothPlayers = false;  // the boy only
    Step();
    EXPECT_TRUE(zone->GetComponent<engine::Collider2D>()->isTrigger());
    EXPECT_EQ(zone->dispatcher.get(), dispatcher);
    Place(girl, 0);
    EXPECT_TRUE(events.empty());
    Place(boy, 0);
    Place(boy, 20);
    // How many stay events arrive depends on the physics steps run while he is inside, so the
    // count has only a lower bound, and just the first, second and last entries are compared.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "Gate:0:Boy");
    EXPECT_EQ(events[1], "Gate:1:Boy");
    EXPECT_EQ(events.back(), "Gate:2:Boy");
    EXPECT_EQ(senders.front(), zone);
    events.clear();
    zone->SetEnabled(false);  // contacts still arrive; nothing is published
    Place(boy, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(ZoneTest, ZonesWarnAboutADuplicateNameAndAMissingDispatcherButTheFirstStillPublishes) {
    auto* first = Zone<TriggerMessenger>("First");
    first->triggerName = "Gate";
    auto* second = Zone<ButtonMessenger>("Second");
    // The clash is between a trigger zone and a button zone: both kinds share one set of names.
    // The warning names the object that came second.
    second->triggerName = "Gate";
    LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains(LogType::Warning, "ATTEMPTING TO NAME 2 MESSENGERS WITH SAME NAME: Gate IN OBJECT: Second !"));
    engine::DestroyNow(dispatcher);
    // This zone starts when no dispatcher is left, which brings the second warning.
    auto* late = Zone<TriggerMessenger>("Late");
    late->triggerName = "Late";
    Step();
    EXPECT_TRUE(log.Contains(LogType::Warning, " There is no event dispatcher on the scene! Triggers won't work."));
    // Added only after the late zone has started, so the empty list below also shows that zones do
    // not look for a dispatcher again.
    GameObject::Create("Dispatcher 2")->AddComponent<TriggerEventsDispatcher>();
    Place(boy, 0);
    EXPECT_TRUE(events.empty());  // the first zone's dispatcher is gone; the late zone never had one
}

// A zone for enemies and a guard in the state named, by its registered class name.
struct EnemyCase {
    const char* state;
    bool ignoreState;
    const char* stateToIgnore;
    bool counts;
};

TEST_F(ZoneTest, EnemyZoneRefusesAnEnemyInTheStateItIgnores) {
    GameObject* guard = GameObject::Create("Guard");
    guard->SetTag("Enemy");
    auto* enemy = guard->AddComponent<EnemyController>();
    auto* zone = Zone<TriggerMessenger>("Zone");
    zone->ReactToTag = "Enemy";
    for (const EnemyCase& c : {EnemyCase{"AI_State_Chase", true, "AI_State_Chase", false},
                               EnemyCase{"AI_State_Chase", false, "AI_State_Chase", true},
                               EnemyCase{"AI_State_Idle", true, "AI_State_Chase", true},
                               // exact class only: a kind of AI_State_Fallback is not it
                               EnemyCase{"AI_State_Success", true, "AI_State_Fallback", true},
                               EnemyCase{"AI_State_Fallback", true, "AI_State_Fallback", false}}) {
        SCOPED_TRACE(std::string(c.state) + " ignoring " + c.stateToIgnore);
        // Building the state from its registered class name lets a row give both the actual and
        // the ignored state in the same form.
        enemy->stateMachine->ForceState(DeserializeState<EnemyController>(c.state, ""));
        zone->ignoreState = c.ignoreState;
        zone->stateToIgnore = c.stateToIgnore;
        EXPECT_EQ(zone->CanReactToObject(guard), c.counts);
    }
    // An enemy with no state yet, or not tagged as one, is not judged by its state.
    enemy->stateMachine->ForceState(nullptr);
    // The last row left the rule switched on for AI_State_Fallback, so the guard counts here with
    // the rule active and no state to compare.
    EXPECT_TRUE(zone->CanReactToObject(guard));
}

TEST_F(ZoneTest, TriggerZoneRecordTakesBackAllButTheEnemyRule) {
    auto* zone = Zone<TriggerMessenger>("Zone");
    zone->charType = CharacterType::girl;
    zone->wearingRed = true;
    zone->ignoreState = true;
    zone->stateToIgnore = "Enemy_State_Chase";
    const std::string saved = zone->ProcessSave();
    EXPECT_EQ(saved,
              R"({"charType":1,"wearingRed":true,"reactToBothPlayers":true,"ignoreState":true,)"
              R"("stateToIgnore":"Enemy_State_Chase","g":{"t1":"00000000-0000-0000-0000-000000000000",)"
              R"("t2":"00000000-0000-0000-0000-000000000000"}})");
    // These fields are moved away from their saved values, so one that comes back can only have
    // come from the record. ignoreState stays false afterwards although the record says true: it
    // is written but not read back.
    zone->charType = CharacterType::boy;
    zone->wearingRed = false;
    zone->ignoreState = false;
    // The trigger flag is not part of the record; restoring turns it on regardless.
    zone->GetComponent<engine::Collider2D>()->SetIsTrigger(false);
    zone->RestoreFromSave(saved);
    EXPECT_EQ(zone->charType, CharacterType::girl);
    EXPECT_TRUE(zone->wearingRed);
    EXPECT_FALSE(zone->ignoreState);
    EXPECT_TRUE(zone->GetComponent<engine::Collider2D>()->isTrigger());
    // A key the record lacks takes the record's default, not what the zone holds now.
    zone->reactToBothPlayers = false;
    // wearingRed is still true from the previous restore and reactToBothPlayers was just set to
    // false. Both end up at the defaults instead, false and true.
    zone->RestoreFromSave(R"({"charType":1})");
    EXPECT_FALSE(zone->wearingRed);
    EXPECT_TRUE(zone->reactToBothPlayers);
    zone->RestoreFromSave("{}");
    EXPECT_EQ(zone->charType, CharacterType::boy);
    LogCapture log;
    // The previous restore left the default, the boy. Starting from the girl tells the outcomes
    // apart: the refused value 7 is not stored, and it does not fall back to the default either.
    zone->charType = CharacterType::girl;
    zone->RestoreFromSave(R"({"charType":7})");
    EXPECT_EQ(zone->charType, CharacterType::girl);
}

// --- Action-button zones -----------------------------------------------------------------------

class ButtonTest : public ZoneTest {
protected:
    // The name and both actions are filled in before Step, so the zone starts complete. Tests
    // still change the cool-down, the safe place or the press action afterwards, which works
    // because the zone reads them when the button is used.
    void SetUp() override {
        ZoneTest::SetUp();
        button = Zone<ButtonMessenger>("Button");
        button->triggerName = "Lever";
        button->onPress = Probe("press");
        button->onRelease = Probe("release");
        Step();
    }
    // Runs frames of 0.25 s (exact in binary) until `seconds` have passed since the zone began.
    void Until(float seconds) {
        while (button->currentTime + 0.125f < seconds) Step(1, 0.25f);
    }
    ButtonMessenger* button = nullptr;
};

struct CoolDownCase {
    const char* title;
    float coolDown;
    std::vector<float> pressesAt;  // seconds after the zone started counting
    int accepted;
};

class CoolDown : public ButtonTest, public ::testing::WithParamInterface<CoolDownCase> {};

TEST_P(CoolDown, IgnoresPressesTooSoonEntirely) {
    const CoolDownCase& c = GetParam();
    button->coolDownTime = c.coolDown;
    // The set-up has already run a frame, so the zone's clock is put back to 0 to start level with
    // elapsed.
    button->currentTime = 0;
    Place(girl, 0);  // waiting inside: an accepted press sends her away
    float elapsed = 0;
    int sentAway = 0;
    for (float at : c.pressesAt) {
        // Half a frame of tolerance keeps the comparison away from equality. For a press at 1 it
        // runs four frames, elapsed going 0.25, 0.5, 0.75, 1, and stops because 1.125 is not below
        // 1. elapsed carries over, so the times count from the start and not from the previous
        // press.
        while (elapsed + 0.125f < at) {
            Step(1, 0.25f);
            elapsed += 0.25f;
        }
        // An accepted press leaves her walking. Unless she is put back to waiting, an ignored
        // press after it would still be counted as sending her away.
        test::ForceInto<State_Wait>(girl);
        button->PressButton(boy->gameObject());
        sentAway += dynamic_cast<State_GoToPoint*>(girl->currentState().get()) != nullptr;
    }
    // The action, the event and the send-away must agree: an ignored press causes none of the
    // three. The girl's own contact with the zone adds no event, or the second count would be too
    // high.
    EXPECT_EQ(static_cast<int>(trace.size()), c.accepted) << c.title;
    EXPECT_EQ(static_cast<int>(events.size()), c.accepted) << c.title;
    EXPECT_EQ(sentAway, c.accepted) << c.title;
}

// The cool-down also runs from the zone's start, so with 2 s a press at 1 is refused although
// nothing was pressed before it. In the last row the press at 3 is ignored and does not restart
// the wait: 4 is 2 s after the accepted press at 2, so two presses count.
INSTANTIATE_TEST_SUITE_P(Cases, CoolDown,
                         ::testing::Values(CoolDownCase{"no cool-down", 0, {0, 0, 0}, 3},
                                           CoolDownCase{"2 s: too soon after the start", 2, {1}, 0},
                                           CoolDownCase{"2 s: 1 s after an accepted press is ignored", 2, {2, 3}, 1},
                                           CoolDownCase{"2 s: 2 s after is accepted", 2, {2, 3, 4}, 2}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ButtonTest, PressPublishesThenFiresThenSendsTheWaitingChildToTheSafePlace) {
    button->otherPlayerSafePosition = {-3, 0, 0};
    auto* prompt = button->gameObject()->AddComponent<VisualButton>();
    button->disactivateVisualButtonAfterFirstUse = true;
    EXPECT_TRUE(button->CompareTag("Button"));
    Place(girl, 0);
    // Kept for a comparison by identity: after the walk she must return to this very state object,
    // not to a new one of the same kind.
    ChildStatePtr waiting = girl->currentState();
    button->PressButton(boy->gameObject());
    EXPECT_EQ(events, (std::vector<std::string>{"Lever:3:Boy"}));
    EXPECT_EQ(trace, (std::vector<std::string>{"press"}));
    EXPECT_FALSE(prompt->enabled());
    auto* walk = dynamic_cast<State_GoToPoint*>(girl->currentState().get());
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->movingSpeed, 10);
    EXPECT_EQ(walk->position.x, -3);
    EXPECT_EQ(walk->nextState, waiting);
    EXPECT_EQ(walk->tagsWalk, (std::vector<std::string>{"Walk", "Alone", "Fast"}));
}

TEST_F(ButtonTest, FollowingChildWalksAwayWaitsAndComesBackFacingAsBefore) {
    button->otherPlayerSafePosition = {4, 1, 0};
    button->backFromSafePositionTime = 1.5f;
    Place(girl, 0.5f);
    test::ForceInto<State_MoveAfter>(girl);
    ChildStatePtr following = girl->currentState();
    girl->transform()->SetLocalScale({-1, 1, 1});  // facing left
    button->PressButton(boy->gameObject());
    // Following the nextState links reads the whole plan without running it: out to x 4, a wait of
    // 1.5, back to x 0.5 where she stood, and then the state object she held before the press.
    auto* out = dynamic_cast<State_GoToPoint*>(girl->currentState().get());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->position.x, 4);
    EXPECT_FALSE(out->changeRight);
    auto* wait = dynamic_cast<State_WaitAndExecute*>(out->nextState.get());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->time, 1.5f);
    auto* back = dynamic_cast<State_GoToPoint*>(wait->nextState.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->position.x, 0.5f);
    // changeRight is on only for the way back, where turnright false matches the left-facing scale
    // of -1 she had at the press.
    EXPECT_TRUE(back->changeRight);
    EXPECT_FALSE(back->turnright);
    EXPECT_EQ(back->nextState, following);
}

TEST_F(ButtonTest, OtherChildStaysWhenOutsideOrBusyOrWhenTheZoneSaysSo) {
    // Each of the three presses leaves a different reason for her to stay. The final trace size of
    // 3 shows that the press itself still goes through each time.
    button->PressButton(boy->gameObject());  // girl far away
    EXPECT_NE(dynamic_cast<State_Wait*>(girl->currentState().get()), nullptr);
    Place(girl, 0);
    button->disableSafePosition = true;
    button->PressButton(boy->gameObject());
    EXPECT_NE(dynamic_cast<State_Wait*>(girl->currentState().get()), nullptr);
    // Switched back so that the blocked state alone holds her in the last press.
    button->disableSafePosition = false;
    test::ForceInto<State_Blocked>(girl);
    button->PressButton(boy->gameObject());
    EXPECT_NE(dynamic_cast<State_Blocked*>(girl->currentState().get()), nullptr);
    EXPECT_EQ(trace.size(), 3u);
}

TEST_F(ButtonTest, DisablingTheZoneTakesItOutOfTheChildrensReach) {
    Place(boy, 0);
    ASSERT_EQ(boy->nearbyObjects.currentButton.size(), 1u);
    EXPECT_TRUE(boy->myState.isNearButton);
    // No Step follows, so the zone has to remove itself from the boy's list and clear his flag
    // while it is being disabled, without waiting for an exit contact.
    button->SetEnabled(false);
    EXPECT_TRUE(boy->nearbyObjects.currentButton.empty());
    EXPECT_FALSE(boy->myState.isNearButton);
}

TEST_F(ButtonTest, ReleaseFiresOffButtonWithoutCoolDownEvenWithNoPressAction) {
    button->onPress = nullptr;
    // A cool-down this long would refuse a second press, but both releases go through, and the
    // girl was never placed in the zone. A release depends on who lets go, as the last part shows,
    // not on when or where.
    button->coolDownTime = 100;
    button->UnPressButton(girl->gameObject());
    button->UnPressButton(girl->gameObject());
    EXPECT_EQ(events, (std::vector<std::string>{"Lever:4:Girl", "Lever:4:Girl"}));
    EXPECT_EQ(trace, (std::vector<std::string>{"release", "release"}));
    button->reactToBothPlayers = false;  // the boy's zone: the girl's release does nothing
    button->UnPressButton(girl->gameObject());
    EXPECT_EQ(trace.size(), 2u);
}

// --- Stealth zones ------------------------------------------------------------------------------

class StealthTest : public ZoneTest {
protected:
    void SetUp() override {
        ZoneTest::SetUp();
        zone = Zone<StealthTrigger>("Stealth");
        zone->GetComponent<engine::Collider2D>()->SetIsTrigger(true);
        zone->triggerName = "Shadows";
        // The two probes tell the outcomes apart in the trace: stealth for sneaking, loud for not
        // sneaking. On the bus the same split appears as types 3 and 4.
        zone->actionOnStealth = Probe("stealth");
        zone->actionOnNotStealth = Probe("loud");
        Step();
    }
    StealthTrigger* zone = nullptr;
};

struct StealthCase {
    const char* title;
    bool dontUseWithGirl;
    Role boyRole, girlRole;
    bool boyEnters, girlEnters;
    int frames;            // frames spent inside after entering
    int loud;              // "not sneaking" actions
    int offButtons;        // OffButton events
};

class Stealth : public StealthTest, public ::testing::WithParamInterface<StealthCase> {};

TEST_P(Stealth, FiresOnEntryAndRepeatsForTheGirlAlone) {
    const StealthCase& c = GetParam();
    zone->dontUseWithGirl = c.dontUseWithGirl;
    boy->myState.roleInPair = c.boyRole;
    girl->myState.roleInPair = c.girlRole;
    // SetPosition and not Place, because Place runs frames of its own and the exact number of
    // frames is what this test measures.
    if (c.boyEnters) boy->transform()->SetPosition({0, 0, 0});
    if (c.girlEnters) girl->transform()->SetPosition({0.2f, 0, 0});
    Step(1);  // the physics step of this frame reports the entries
    // What the entry frame produced is dropped, so only the repeats are counted: 5 further frames
    // give the girl alone 5 actions and 5 events.
    trace.clear();
    events.clear();
    Step(c.frames);
    int loud = static_cast<int>(std::count(trace.begin(), trace.end(), "loud"));
    // rfind with position 0 can match only at the start of the string, so this counts the zone's
    // type 4 events whichever child they name.
    int off = static_cast<int>(std::count_if(events.begin(), events.end(),
                                             [](const std::string& e) { return e.rfind("Shadows:4:", 0) == 0; }));
    EXPECT_EQ(loud, c.loud) << c.title;
    EXPECT_EQ(off, c.offButtons) << c.title;
    // A zone that does not serve the girl does not even record her as inside.
    EXPECT_EQ(zone->girlIn, c.girlEnters && !c.dontUseWithGirl) << c.title;
}

// The repeating belongs to the girl: the boy alone gets nothing after his entry. With both inside
// the count is still one per frame, 3 for 3 frames, not one per child.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stealth,
    ::testing::Values(
        StealthCase{"girl alone: every frame", false, Role::Alone, Role::Alone, false, true, 5, 5, 5},
        StealthCase{"boy alone, not sneaking: nothing after entry", false, Role::Alone, Role::Alone, true, false, 5, 0,
                    0},
        StealthCase{"girl following a boy who does not sneak: still every frame", false, Role::Lead, Role::Follow,
                    true, true, 3, 3, 3},
        StealthCase{"zone for the boy only: the girl is ignored", true, Role::Alone, Role::Alone, false, true, 4, 0,
                    0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(StealthTest, BoyAloneSneakingFiresOnceOnEntryAndOnceWhenHeStandsUp) {
    CharacterMotor* motor = boy->gameObject()->AddComponent<CharacterMotor>();
    boy->movement = motor;
    // Held still, so that only the test sets the sneaking flag (free movement clears it while
    // the special-action key is up).
    boy->stateMachine->SwitchState(std::make_shared<State_StayInPlace>());
    // Set before he moves in, so that the entry already finds him sneaking.
    motor->sneaking = true;
    boy->transform()->SetPosition({0, 0, 0});
    Step(1);
    Step(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"stealth"}));
    // The entry runs its action without publishing, and the five frames inside add no repeat for
    // him.
    EXPECT_TRUE(events.empty());
    motor->sneaking = false;
    // Only the change fires: three frames after he stands up there is one loud action and one type
    // 4 event.
    Step(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"stealth", "loud"}));
    EXPECT_EQ(events, (std::vector<std::string>{"Shadows:4:Boy"}));
    motor->sneaking = true;
    Step(1);
    // Sneaking again publishes type 3. The last entry is read because the earlier type 4 event is
    // still in the list.
    EXPECT_EQ(events.back(), "Shadows:3:Boy");
}

TEST_F(StealthTest, GirlFollowingTheSneakingBoyCountsAsSneakingAndStopsRepeating) {
    CharacterMotor* motor = boy->gameObject()->AddComponent<CharacterMotor>();
    boy->movement = motor;
    // Held still, so that only the test sets the sneaking flag (free movement clears it while
    // the special-action key is up).
    boy->stateMachine->SwitchState(std::make_shared<State_StayInPlace>());
    // The roles are the link: she follows him, so his sneaking flag decides for her. The test
    // never moves him into the zone.
    boy->myState.roleInPair = Role::Lead;
    girl->myState.roleInPair = Role::Follow;
    girl->transform()->SetPosition({0, 0, 0});
    Step(3);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "loud"), 3);  // every frame before he sneaks
    motor->sneaking = true;
    Step(1);
    EXPECT_TRUE(zone->girlStealth);
    // Removes the loud entries gathered so far, so the next three frames have to be silent on
    // their own.
    trace.clear();
    Step(3);
    EXPECT_TRUE(trace.empty());
    motor->sneaking = false;  // she stops counting; as a follower nothing fires this frame
    Step(1);
    EXPECT_FALSE(zone->girlStealth);
    EXPECT_TRUE(trace.empty());
    // The repeat resumes one frame after the change, now that girlStealth is already false.
    Step(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"loud"}));
}

TEST_F(StealthTest, EntryFiresForAChildThatDoesNotFollow) {
    boy->myState.roleInPair = Role::Follow;
    girl->myState.roleInPair = Role::Lead;
    boy->transform()->SetPosition({0, 0, 0});
    Step(1);
    // Being inside and firing are separate: he is recorded as in the zone although his entry runs
    // no action.
    EXPECT_TRUE(zone->boyIn);
    EXPECT_TRUE(trace.empty());  // he follows the girl and the zone serves her too
    Place(boy, 20);
    EXPECT_FALSE(zone->boyIn);
    // Once the zone no longer serves the girl, his role stops holding the entry back. The trace is
    // not cleared in between, so the single loud below also shows that leaving ran nothing.
    zone->dontUseWithGirl = true;
    boy->transform()->SetPosition({0, 0, 0});
    Step(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"loud"}));  // for the boy alone even while following
    EXPECT_TRUE(events.empty());                           // entering publishes nothing
}

}  // namespace
}  // namespace tavlin
