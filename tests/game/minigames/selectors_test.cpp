// The little box, the robot radio and the belly lock on small fixtures: one open door at a
// time, the box's taps, the radio's path and judgement as a table, its taps, its switch-off
// without a child, the belly's mirrored stick, total fails, taps ignored during a light-up, and
// the solve states brought back without their game.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "game/actions/minigame_starters.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_solve_belly.h"
#include "game/minigames/robot_belly.h"
#include "game/minigames/robot_programming_radio.h"
#include "game/minigames/skrzyneczka_minigame.h"
#include "game/minigames/state_solve_phone.h"
#include "game/minigames/state_solve_walizka.h"
#include "tests/game/counting_action.h"
#include "tests/game/minigames/pad_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

// Base for the box, radio and belly tests. RadioTest and BellyTest derive from it for the children
// and input helpers; the two helpers below serve the box's door lists.
class SelectorsTest : public PadTest {
protected:
    // Builds ten children of the parent, name0 to name9, all starting shown or all hidden. Index i
    // in the returned list is door number i, so the three lists of a box can be compared index by
    // index.
    static std::vector<engine::Ref<engine::Transform>> Looks(GameObject* parent, const std::string& name, bool shown) {
        std::vector<engine::Ref<engine::Transform>> list;
        for (int i = 0; i < 10; ++i) list.emplace_back(Child(parent, name + std::to_string(i), shown)->transform());
        return list;
    }
    // Reads the object's own flag, so the answer does not depend on whether a parent such as the
    // box is active.
    static bool Shown(const engine::Ref<engine::Transform>& t) { return t->gameObject()->activeSelf(); }
};

TEST_F(SelectorsTest, TheBoxKeepsOneDoorOpenAndShutsEveryDoorOnClosing) {
    GameObject* o = GameObject::Create("Box");
    auto* box = o->AddComponent<SkrzyneczkaMinigame>();
    Child(o, "Canvas", false)->AddComponent<engine::Canvas>();
    box->highlightButtons = Looks(o, "Highlight", false);
    box->closedDoors = Looks(o, "Closed", true);
    box->openedDoors = Looks(o, "Open", false);
    Step();
    auto* use = GameObject::Create("Use")->AddComponent<GA_Use_Skrzyneczka>();
    use->target = box;
    use->Action(boy->gameObject());
    EXPECT_EQ(StateOf(boy), "State_Using_Pad");
    EXPECT_EQ(StateOf(girl), "State_Wait");
    EXPECT_TRUE(Shown(box->highlightButtons[0]));
    Step(16);
    Push(box, {0, 1});  // up from the bottom door: door 8
    EXPECT_EQ(box->currentInt, 8);
    Push(box, {0, -1});  // and down again
    EXPECT_EQ(box->currentInt, 0);
    // Two doors are opened one after the other without shutting the first. Opening 5 has to put
    // door 2 back completely: opened look hidden, closed look shown, highlight out.
    box->sendInt(2);
    box->sendInt(5);
    EXPECT_FALSE(Shown(box->openedDoors[2]));
    EXPECT_TRUE(Shown(box->closedDoors[2]));
    EXPECT_FALSE(Shown(box->highlightButtons[2]));
    EXPECT_TRUE(Shown(box->openedDoors[5]));
    box->sendInt(5);  // shuts it; again opens it
    EXPECT_FALSE(Shown(box->openedDoors[5]));
    // Door 5 is left open on purpose. Without an open door the check after closing would pass even
    // if closing shut nothing.
    box->sendInt(5);
    EXPECT_TRUE(Shown(box->openedDoors[5]));
    Frame(box, {.specialActionDown = true});
    EXPECT_FALSE(box->on);
    // Both looks are checked per door, because a door with its two looks shown together, or with
    // neither, would be just as wrong as an open one. The index is printed on a failure.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Shown(box->closedDoors[i]) && !Shown(box->openedDoors[i])) << i;
    EXPECT_EQ(StateOf(boy), "State_WaitAndExecute");
    EXPECT_EQ(StateOf(girl), "State_WaitAndExecute");
}

// Only a tap posts the choice sound; a tap off the touch path does nothing.
TEST_F(SelectorsTest, ABoxDoorTappedOpensAndPostsTheChoice) {
    GameObject* o = GameObject::Create("Box");
    auto* box = o->AddComponent<SkrzyneczkaMinigame>();
    box->closedDoors = Looks(o, "Closed", true);
    box->openedDoors = Looks(o, "Open", false);
    box->highlightButtons = Looks(o, "Highlight", false);
    GameObject* panel = Child(o, "Triggers");
    box->triggersPanel = panel->transform();
    std::vector<SkrzyneczkaItem*> doors;
    // The test gives the items no number and no box, yet a tap on doors[7] must enter 7. They are
    // therefore made in door order under the panel that the box was given, and before the first
    // frame runs.
    for (int i = 0; i < 10; ++i) doors.push_back(Child(panel, "Door" + std::to_string(i))->AddComponent<SkrzyneczkaItem>());
    Step();
    auto* use = GameObject::Create("Use")->AddComponent<GA_Use_Skrzyneczka>();
    use->target = box;
    use->Action(boy->gameObject());
    Step(16);
    // Sounds posted while the box was opening are dropped, so the counts below cover the press and
    // the taps alone.
    engine::SoundEngine::recorder()->Clear();
    Action(box);  // the pad's press opens the highlighted door without the choice sound
    EXPECT_TRUE(Shown(box->openedDoors[0]));
    EXPECT_EQ(Posts(box->wwiseEventOnKeySelected), 0);
    doors[7]->OnMouseDown();  // not on the touch path
    EXPECT_FALSE(Shown(box->openedDoors[7]));
    // The same tap that was just ignored is repeated with touch on, so the touch path is the one
    // thing that differs. Door 0, opened by the pad, must shut as door 7 opens.
    UseTouch(true);
    doors[7]->OnMouseDown();
    EXPECT_TRUE(Shown(box->openedDoors[7]));
    EXPECT_FALSE(Shown(box->openedDoors[0]));
    EXPECT_EQ(box->enteredNumber, 7);
    EXPECT_EQ(Posts(box->wwiseEventOnKeySelected), 1);
    // EXPECT does not stop a test when it fails, so touch is switched off again even after a
    // failed check above.
    UseTouch(false);
}

// The objective and the four counters are members that MakeRadio fills anew on every call. A test
// that makes several radios reads the counters of the latest one.
class RadioTest : public SelectorsTest {
protected:
    RobotProgrammingRadio* MakeRadio(std::vector<int> values, int skull, int power, bool goBack = false) {
        GameObject* o = GameObject::Create("Radio");
        // The object stays inactive until its fields are set, so that whatever runs on activation
        // finds the short times and the rotations instead of the defaults.
        o->SetActive(false);
        auto* radio = o->AddComponent<RobotProgrammingRadio>();
        radio->tickTime = 0.01f;
        radio->delayBetweenTicks = 0.01f;
        radio->goBackTime = 0.01f;
        radio->shouldGoBackToInitial = goBack;
        radio->wwiseOnFail = "Fail";
        radio->arrow = Child(o, "Arrow");
        // Twelve dial positions 30 degrees apart: position 3 is at -90 and position 11 at -330.
        // One step further is position 0 again.
        for (int i = 0; i < 12; ++i) radio->rotations[i] = -30.f * i;
        o->SetActive(true);
        objective.availableButtons = std::move(values);
        objective.positionSkull = skull;
        objective.positionPower = power;
        // New counters start at zero, so runs counted for an earlier radio cannot leak into the
        // next expectation.
        skullOn = GameObject::Create("SkullOn")->AddComponent<CountingAction>();
        skullOff = GameObject::Create("SkullOff")->AddComponent<CountingAction>();
        powerOn = GameObject::Create("PowerOn")->AddComponent<CountingAction>();
        powerOff = GameObject::Create("PowerOff")->AddComponent<CountingAction>();
        objective.onSkullPowerOn = skullOn;
        objective.onSkullPowerOff = skullOff;
        objective.onPowerPowerOn = powerOn;
        objective.onPowerPowerOff = powerOff;
        return radio;
    }
    // Chooses three buttons by index and lets the sequence run.
    void Run(RobotProgrammingRadio* radio, std::vector<int> buttons) {
        // Writing currentInt puts the highlight on a button without stick input. The third choice
        // starts the arrow's walk.
        for (int b : buttons) {
            radio->currentInt = b;
            radio->SelectButton();
        }
        // Stops as soon as the walk is over. The limit of 90 frames keeps a walk that never ends
        // from hanging the test; the caller then sees animating still true.
        for (int i = 0; i < 90 && radio->animating; ++i) Step();
    }
    RadioObjective objective;
    CountingAction *skullOn = nullptr, *skullOff = nullptr, *powerOn = nullptr, *powerOff = nullptr;
};

TEST_F(RadioTest, TheArrowWalksEachChoiceWithAPauseBetweenAndEndsWhereTheStepsAddUp) {
    RobotProgrammingRadio* radio = MakeRadio({3, -5, 2, 1, 1, 1, 1, 1, 1}, 5, 6);
    radio->turnOn(objective, nullptr);
    radio->currentInt = 0;
    radio->SelectButton();
    radio->currentInt = 1;
    radio->SelectButton();
    radio->currentInt = 1;  // a button is chosen only once per sequence
    radio->SelectButton();
    EXPECT_EQ(radio->numberOfSelectedButtons, 2);
    // The third choice starts the walk. Positions wrap at twelve: 0 + 3 = 3, then 3 - 5 = -2,
    // which is 10, then 10 + 2 = 12, which is 0. In the list below 777 stands for the pause
    // between two choices.
    radio->currentInt = 2;
    radio->SelectButton();
    // 1, 2, 3, pause, 2, 1, 0, 11, 10, pause, 11, 0 (the first step is already under way).
    EXPECT_EQ(std::vector<int>(radio->steps.begin(), radio->steps.end()),
              (std::vector<int>{2, 3, 777, 2, 1, 0, 11, 10, 777, 11, 0}));
    for (int i = 0; i < 90 && radio->animating; ++i) Step();
    EXPECT_EQ(radio->currentArrowPosition, 0);
    // The walk ends on 0, while the skull is at 5 and the power at 6. No mark went on, so the fail
    // sound is posted, and just once for the whole sequence.
    EXPECT_EQ(Posts("Fail"), 1);
}

TEST_F(RadioTest, JudgingSwitchesTheMarksOnAndOffAndPostsTheFailWhenNothingWentOn) {
    // Skull at 2, power at 4; the buttons hold +1, +2, -1, -2, +3, +4, -3, +6, -6.
    struct Run3 {
        const char* name;
        int start;
        bool goBack;
        std::vector<int> buttons;
        int end;
        int skullOn, skullOff, powerOn, powerOff, fails;
    };
    // The end position is what counts, not the path. "past both marks" goes 0, 6, 0, 4 and crosses
    // the skull at 2 without switching it. "off the skull" goes 2, 3, 6, 5: the skull goes off and
    // the fail is posted too, as nothing went on. Returning to a mark that was already on runs no
    // action and is also a fail.
    const std::vector<Run3> runs = {
        {"onto the skull", 0, false, {0, 2, 1}, 2, 1, 0, 0, 0, 0},              // +1 -1 +2
        {"onto the power", 0, false, {0, 2, 5}, 4, 0, 0, 1, 0, 0},              // +1 -1 +4
        {"past both marks", 0, false, {7, 8, 5}, 4, 0, 0, 1, 0, 0},             // +6 -6 +4
        {"nowhere", 0, false, {0, 1, 3}, 1, 0, 0, 0, 0, 1},                     // +1 +2 -2
        {"off the skull", 2, false, {0, 4, 2}, 5, 0, 1, 0, 0, 1},               // +1 +3 -1
        {"onto the skull already on", 2, false, {0, 1, 6}, 2, 0, 0, 0, 0, 1},   // +1 +2 -3
        {"back to the start", 0, true, {0, 1, 3}, 0, 0, 0, 0, 0, 1},            // ends on 1, turned back
    };
    for (const Run3& r : runs) {
        SCOPED_TRACE(r.name);
        RobotProgrammingRadio* radio = MakeRadio({1, 2, -1, -2, 3, 4, -3, 6, -6}, 2, 4, r.goBack);
        // The start has to be set before turnOn. A start of 2 is the skull's own position, so in
        // those rows the skull counts as on from the beginning.
        radio->initialArrowPosition = r.start;
        radio->turnOn(objective, nullptr);
        // Cleared after turnOn and before the choices, so that a fail posted in an earlier row or
        // a sound from opening is not counted here.
        engine::SoundEngine::recorder()->Clear();
        Run(radio, r.buttons);
        EXPECT_FALSE(radio->animating);
        EXPECT_EQ(radio->currentArrowPosition, r.end);
        EXPECT_EQ(skullOn->runs, r.skullOn);
        EXPECT_EQ(skullOff->runs, r.skullOff);
        EXPECT_EQ(powerOn->runs, r.powerOn);
        EXPECT_EQ(powerOff->runs, r.powerOff);
        EXPECT_EQ(Posts("Fail"), r.fails);
        // The old radio is not destroyed, so it is made inactive to keep it from running alongside
        // the one of the next row.
        radio->gameObject()->SetActive(false);
    }
}

TEST_F(RadioTest, ABadButtonValueShowsNoFaceAndASwitchOffWithoutAChildOnlyHides) {
    RobotProgrammingRadio* radio = MakeRadio({0, 7, 1, 1, 1, 1, 1, 1, 1}, 2, 4);
    GameObject* canvas = Child(radio->gameObject(), "Canvas");
    radio->robotCanvas = canvas->AddComponent<engine::Canvas>();
    // Capturing starts after the set-up, so the count of two errors below belongs to the two
    // rejected values, 0 and -7.
    engine::LogCapture log;
    EXPECT_EQ(radio->ChooseButtonSprite(0, false), nullptr);
    EXPECT_EQ(radio->ChooseButtonSprite(-7, true), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    const std::string boyBefore = StateOf(boy);
    auto* stop = GameObject::Create("Stop")->AddComponent<GA_Stop_RobotProgramingRadio>();
    stop->target = radio;
    // The radio was never opened with a child and its object is now inactive. The stop action must
    // activate the object again, because hiding the canvas takes frames that an inactive object
    // would not get.
    radio->gameObject()->SetActive(false);
    stop->Action(nullptr);
    EXPECT_TRUE(radio->gameObject()->activeSelf());
    Step(70);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_EQ(StateOf(boy), boyBefore);
    // Brought back switched on, it takes no input until it is opened.
    radio->RestoreFromSave(R"({"on":true})");
    // The flag comes back as saved, and still the press below chooses nothing. Being on is
    // therefore not enough to accept input, and code that reads input must not rely on this flag
    // alone.
    EXPECT_TRUE(radio->on);
    Frame(radio, {.actionButtonDown = true});
    EXPECT_EQ(radio->numberOfSelectedButtons, 0);
    EXPECT_EQ(radio->ProcessSave(), R"({"on":true})");
}

// A tap on another button moves the highlight there and chooses it; a tap on the highlighted
// one chooses nothing.
TEST_F(RadioTest, ATapChoosesTheButtonTappedUnlessItIsHighlighted) {
    RobotProgrammingRadio* radio = MakeRadio({1, 2, 3, 1, 1, 1, 1, 1, 1}, 5, 6);
    std::vector<ProgrammingDice*> dice;
    for (int i = 0; i < 9; ++i) {
        auto* d = Child(radio->gameObject(), "Dice" + std::to_string(i))->AddComponent<ProgrammingDice>();
        d->game = radio;
        d->index = i;
        dice.push_back(d);
    }
    radio->turnOn(objective, nullptr);
    Step(8);
    UseTouch(true);
    // The highlight starts on button 0, so this first tap hits the highlighted button.
    dice[0]->OnMouseDown();
    EXPECT_EQ(radio->numberOfSelectedButtons, 0);
    // Button 4 of the 3 x 3 block is row 4 / 3 = 1 and column 4 % 3 = 1. The tap must update row
    // and column along with currentInt, or the next stick move would start from the wrong cell.
    dice[4]->OnMouseDown();
    EXPECT_EQ(radio->currentInt, 4);
    EXPECT_EQ(radio->row, 1);
    EXPECT_EQ(radio->column, 1);
    EXPECT_EQ(radio->numberOfSelectedButtons, 1);
    EXPECT_EQ(radio->currentlySelectedButtons[0], 4);
    dice[4]->OnMouseDown();  // highlighted now: nothing
    EXPECT_EQ(radio->numberOfSelectedButtons, 1);
    UseTouch(false);
    // Button 2 is neither highlighted nor chosen yet, so touch being off is the one reason left
    // for the tap to do nothing.
    dice[2]->OnMouseDown();  // off the touch path
    EXPECT_EQ(radio->numberOfSelectedButtons, 1);
}

class BellyTest : public SelectorsTest {
protected:
    // Keys are laid out row by row in 2 rows of 3, so a key's id is row * 3 + column: key 4 is row
    // 1, column 1. The boy opens the lock before the belly is returned.
    RobotBelly* MakeBelly(const std::vector<std::string>& types, std::vector<std::string> combination, int fails) {
        GameObject* o = GameObject::Create("Belly");
        o->SetActive(false);
        auto* belly = o->AddComponent<RobotBelly>();
        belly->rows = 2;
        belly->columns = 3;
        // No wait between moves: the tests call Select several times in a row without a frame
        // passing, and each call has to count.
        belly->switchingDeltaTime = 0;
        belly->failsBeforeReset = fails;
        belly->combination = std::move(combination);
        for (size_t i = 0; i < types.size(); ++i) {
            auto* key = Child(o, "Key" + std::to_string(i))->AddComponent<BellyKey>();
            key->keyType = types[i];
            key->selection = Child(key->gameObject(), "Ring", false)->AddComponent<engine::SpriteRenderer>();
            belly->keys.emplace_back(key);
        }
        o->SetActive(true);
        solvedAction = GameObject::Create("Solved")->AddComponent<CountingAction>();
        start = GameObject::Create("Start")->AddComponent<GA_Start_Belly>();
        start->belly = belly;
        start->onSolved = solvedAction;
        start->Action(boy->gameObject());
        return belly;
    }
    // A press of the selected key, its light-up played to the end.
    static void Press(RobotBelly* belly, bool right) {
        // Turn starts the light-up and the matching end call is made by hand instead of playing
        // the animation. The caller must pass the verdict that fits the selected key, since it is
        // not checked here.
        belly->Turn();
        BellyKey* key = belly->keys[belly->currentlySelectedID].get();
        if (right) key->LightupRightEnd();
        else key->LightupWrongEnd();
    }
    CountingAction* solvedAction = nullptr;
    GA_Start_Belly* start = nullptr;
};

TEST_F(BellyTest, TheStickIsMirroredAndWrapsAlongTheRow) {
    RobotBelly* belly = MakeBelly({"a", "b", "c", "d", "e", "f"}, {"a"}, 3);
    EXPECT_EQ(StateOf(boy), "State_SolveBelly");
    EXPECT_FALSE(girl->canChangeTo);
    belly->Select(engine::Vector2{1, 0});  // right goes one column left: wraps to the last
    EXPECT_EQ(belly->currentlySelectedID, 2);
    belly->Select(engine::Vector2{-1, 0});
    EXPECT_EQ(belly->currentlySelectedID, 0);
    // The vertical axis is not mirrored: down leads from row 0 to row 1 in the same column, 0 + 3
    // = 3. The ring must move along with the selection.
    belly->Select(engine::Vector2{0, -1});
    EXPECT_EQ(belly->currentlySelectedID, 3);
    EXPECT_TRUE(belly->keys[3]->selection->gameObject()->activeSelf());
    EXPECT_FALSE(belly->keys[0]->selection->gameObject()->activeSelf());
}

TEST_F(BellyTest, FailsCountInTotalALitKeyNeitherCountsNorFailsAndTheWinRunsTheSolvedAction) {
    // The combination holds "a" twice. A lit key does not count again, so the second "a" needs
    // another key of that type: key 0 serves the first and key 2 the second.
    RobotBelly* belly = MakeBelly({"a", "b", "a", "c", "d", "e"}, {"a", "b", "a"}, 3);
    Press(belly, true);   // key 0: a
    EXPECT_EQ(belly->numberOfSolvedKeys, 1);
    belly->Turn();        // key 0 again: lit, nothing happens
    EXPECT_EQ(belly->numberOfSolvedKeys, 1);
    EXPECT_EQ(belly->currentFails, 0);
    belly->Select(engine::Vector2{0, -1});  // key 3: c, wrong
    Press(belly, false);
    belly->Select(engine::Vector2{-1, 0});  // key 4: d, wrong
    Press(belly, false);
    // The two fails came from different keys and are added together; one more would reach the
    // limit of 3.
    EXPECT_EQ(belly->currentFails, 2);
    EXPECT_TRUE(belly->keys[0]->solved);  // wrong presses below the limit leave the lit keys
    belly->Select(engine::Vector2{0, 1});   // key 1: b
    Press(belly, true);
    // A tap while a key lights up is ignored.
    belly->Select(engine::Vector2{-1, 0});  // key 2
    // The light-up of key 2 is left unfinished here, unlike in Press, so that the tap on key 5
    // falls into it. Ending it afterwards gives the third right key and the win.
    belly->Turn();
    belly->Select(belly->keys[5].get());
    EXPECT_EQ(belly->currentlySelectedID, 2);
    belly->keys[2]->LightupRightEnd();
    EXPECT_TRUE(belly->solved);
    belly->Select(belly->keys[5].get());  // nor after the win
    EXPECT_EQ(belly->currentlySelectedID, 2);
    engine::LogCapture log;
    belly->OnWinAnimationEnd();
    // The win is logged at error level, so an error entry at this point is expected and does not
    // mean a failure.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "WIN"));
    EXPECT_EQ(solvedAction->runs, 1);
    EXPECT_EQ(solvedAction->lastCaller, boy->gameObject());
    EXPECT_EQ(StateOf(boy), "State_FreeMove");
    EXPECT_TRUE(girl->canChangeTo);
}

TEST_F(BellyTest, TheThirdFailResetsTheLock) {
    RobotBelly* belly = MakeBelly({"a", "b", "c", "d", "e", "f"}, {"a", "b"}, 3);
    Press(belly, true);
    belly->Select(engine::Vector2{-1, 0});
    belly->Select(engine::Vector2{-1, 0});  // key 2: c
    // The same wrong key is pressed three times, which works because a wrong key does not stay
    // lit. The fails reach the limit of 3 and the reset clears the fail count, the solved count
    // and the light of key 0.
    for (int i = 0; i < 3; ++i) Press(belly, false);
    EXPECT_EQ(belly->currentFails, 0);
    EXPECT_EQ(belly->numberOfSolvedKeys, 0);
    EXPECT_FALSE(belly->keys[0]->solved);
}

TEST_F(SelectorsTest, SolveStatesBroughtBackWithoutTheirGameLeaveAtTheFirstStep) {
    // The states are built directly, with no belly, phone or walizka set, as they would be after a
    // restore that found no game. One frame must be enough to free the boy, or he would stay stuck
    // in a puzzle that is not there.
    for (ChildStatePtr state : {ChildStatePtr(std::make_shared<State_SolveBelly>()),
                                ChildStatePtr(std::make_shared<State_SolvePhone>()),
                                ChildStatePtr(std::make_shared<State_SolveWalizka>())}) {
        boy->stateMachine->ForceState(state);
        Step();
        // The class of the forced state is printed, since the loop checks three of them with the
        // same line.
        EXPECT_EQ(StateOf(boy), "State_FreeMove") << StateClassOf(state.get());
    }
}

}  // namespace
}  // namespace tavlin::test
