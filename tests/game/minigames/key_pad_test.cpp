// The keypads on a small fixture: the stick's walk and auto-repeat, a zero entered, the
// highlight on the handle column after a wrong code, a finished pad, the touch hint on the
// first try only, both children handed back on closing; the card keypad's power, card blinks
// and its record.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "game/actions/mechanism_command_actions.h"
#include "game/actions/minigame_starters.h"
#include "game/actions/screen_actions.h"
#include "game/hud/tutorial_text.h"
#include "game/mechanisms/auto_door.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/item_manager.h"
#include "game/minigames/key_pad.h"
#include "tests/game/counting_action.h"
#include "tests/game/minigames/pad_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

class KeyPadTest : public PadTest {
protected:
    // A keypad with ten keys (touch keys on request), their highlights, three slots and a
    // handle; its door and its opening action.
    template <class T = KeyPad>
    T* MakePad(int code, bool touchKeys = false) {
        GameObject* o = GameObject::Create("Pad");
        o->SetActive(false);
        T* pad = o->AddComponent<T>();
        GameObject* canvas = Child(o, "Canvas", false);
        canvas->AddComponent<engine::Canvas>();
        for (int i = 0; i < 10; ++i) {
            GameObject* key = Child(canvas, "Key" + std::to_string(i == 9 ? 0 : i + 1));
            key->AddComponent<engine::SpriteRenderer>();
            if (touchKeys) key->AddComponent<KeyPadNumberItem>();
            pad->unUsedButtons.emplace_back(key->transform());
            pad->highlightButtons.emplace_back(Child(canvas, "Highlight" + std::to_string(i), false)->transform());
        }
        for (auto* slot : {&pad->slot1, &pad->slot2, &pad->slot3}) {
            GameObject* s = Child(canvas, "Slot");
            Child(s, "?");
            for (int d = 0; d < 10; ++d) Child(s, std::to_string(d), false);
            *slot = s->transform();
        }
        pad->handle = Child(Child(canvas, "HandleBase"), "Handle", false);
        pad->number = code;
        pad->myDoor = GameObject::Create("Door")->AddComponent<AutoDoor>();
        opened = GameObject::Create("Opened")->AddComponent<CountingAction>();
        pad->actionOnOpen = opened;
        o->SetActive(true);
        Step();
        return pad;
    }
    // Opens the pad and waits until it takes input.
    void Open(KeyPad* pad) {
        auto* use = GameObject::Create("Use")->AddComponent<GA_Use_Pad>();
        use->target = pad;
        use->Action(boy->gameObject());
        Step(16);
    }
    static std::string Code(const KeyPad* p) {
        return std::to_string(p->enteredNumber1) + std::to_string(p->enteredNumber2) + std::to_string(p->enteredNumber3);
    }
    static bool Shown(const engine::Ref<engine::Transform>& t) { return t->gameObject()->activeSelf(); }

    CountingAction* opened = nullptr;
};

TEST_F(KeyPadTest, AZeroCodeOnThePadPathOpensTheDoorAndGivesBothChildrenBack) {
    KeyPad* pad = MakePad(402);
    const std::string boyBefore = StateOf(boy), girlBefore = StateOf(girl);
    Open(pad);
    EXPECT_EQ(StateOf(boy), "State_Using_Pad");
    EXPECT_EQ(StateOf(girl), "State_Wait");
    EXPECT_TRUE(pad->on);
    Push(pad, {0, -1});  // 4
    Action(pad);
    Push(pad, {0, -1});  // 7
    Push(pad, {0, -1});  // the zero row
    EXPECT_EQ(pad->currentInt, 10);
    Action(pad);
    EXPECT_EQ(Code(pad), "40-1");
    // The zero cell stays available after a zero: the highlight can rest on it again, and
    // pressing it enters nothing.
    Push(pad, {1, 0});
    EXPECT_EQ(pad->currentInt, 10);
    Action(pad);
    EXPECT_EQ(pad->currentNumber, 3);
    Push(pad, {-1, 0});  // the zero row's first cell
    Push(pad, {0, 1});   // 7
    Push(pad, {0, 1});   // passes over the entered 4
    EXPECT_EQ(pad->currentInt, 1);
    Push(pad, {1, 0});   // 2
    Action(pad);
    EXPECT_EQ(Code(pad), "402");
    EXPECT_EQ(pad->currentInt, -1);
    EXPECT_TRUE(pad->handle->activeSelf());
    Action(pad);          // takes the handle
    engine::LogCapture log;
    Push(pad, {0, -1});   // pulls it
    EXPECT_TRUE(log.Contains("yay good code"));
    EXPECT_TRUE(pad->finished);
    EXPECT_TRUE(pad->myDoor->currentlyOpen);
    EXPECT_EQ(opened->runs, 1);
    EXPECT_EQ(opened->lastCaller, pad->gameObject());
    EXPECT_EQ(StateOf(boy), "State_WaitAndExecute");
    EXPECT_EQ(StateOf(girl), "State_WaitAndExecute");
    EXPECT_TRUE(boy->myState.isControlled);
    Step(8);
    EXPECT_EQ(StateOf(boy), boyBefore);
    EXPECT_EQ(StateOf(girl), girlBefore);
    // A finished keypad never opens again.
    Open(pad);
    EXPECT_FALSE(pad->on);
    EXPECT_EQ(StateOf(boy), boyBefore);
}

TEST_F(KeyPadTest, AfterAWrongCodeTheHighlightSitsOnTheHandleColumn) {
    KeyPad* pad = MakePad(123);
    Open(pad);
    engine::LogCapture log;
    Action(pad);          // 1
    Push(pad, {1, 0});    // 2
    Action(pad);
    Push(pad, {0, -1});   // 5
    Action(pad);
    Action(pad);
    Push(pad, {0, -1});
    EXPECT_TRUE(log.Contains("buu wrong code"));
    EXPECT_TRUE(log.Contains("Current code: 125"));
    EXPECT_EQ(Code(pad), "-1-1-1");
    EXPECT_EQ(pad->currentInt, -1);
    EXPECT_EQ(pad->column, 3);
    for (const auto& key : pad->unUsedButtons) EXPECT_TRUE(Shown(key));
    EXPECT_TRUE(pad->slot1->Find("?")->gameObject()->activeSelf());
    // Up and down only show the handle again; left reaches 3, right 1.
    Push(pad, {0, 1});
    EXPECT_EQ(pad->currentInt, -1);
    EXPECT_TRUE(pad->handle->activeSelf());
    Push(pad, {-1, 0});
    EXPECT_EQ(pad->currentInt, 3);
    Push(pad, {1, 0});   // over the handle column again, to 1
    EXPECT_EQ(pad->currentInt, 1);
}

TEST_F(KeyPadTest, AHeldStickRepeatsAfterTheIntervalAndPassesOverEnteredDigits) {
    KeyPad* pad = MakePad(999);
    Open(pad);
    Push(pad, {1, 0});    // 2
    Action(pad);
    Push(pad, {-1, 0});   // 1
    engine::SoundEngine::recorder()->Clear();
    // Held right: 3 at once (2 is entered), then nothing until the interval has run.
    int moves = 0;
    for (int i = 0; i < 9; ++i) {
        Frame(pad, {.leftStick = {1, 0}});
        moves = Posts("Play_140_panel_move_clicks");
        if (i == 0) {
            EXPECT_EQ(pad->currentInt, 3);
        }
    }
    EXPECT_EQ(moves, 1);
    Frame(pad, {.leftStick = {1, 0}});
    Frame(pad, {.leftStick = {1, 0}});
    EXPECT_EQ(Posts("Play_140_panel_move_clicks"), 2);
    EXPECT_EQ(pad->currentInt, 1);  // over the handle column and round to 1
}

TEST_F(KeyPadTest, TheTouchHintShowsAfterTheThirdDigitOfTheFirstTryOnly) {
    KeyPad* pad = MakePad(456, true);
    GameObject* caption = GameObject::Create("Caption");
    auto* hint = GameObject::Create("Hint")->AddComponent<GA_Change_Tutorial_Text>();
    hint->target = caption->AddComponent<TutorialText>();
    hint->turnOn = true;
    pad->actionOnConfirm = hint;
    Open(pad);
    UseTouch(true);
    auto tap = [&](int digit) { pad->_numberItems[digit == 0 ? 9 : digit - 1]->OnMouseDown(); };
    tap(1);
    tap(2);
    EXPECT_FALSE(pad->isOpen);
    tap(3);
    EXPECT_TRUE(pad->isOpen);
    EXPECT_FALSE(hint->turnOn);  // its next run hides the hint
    EXPECT_TRUE(pad->_canDragHandler);
    tap(4);                      // taps wait while the handle is ready
    EXPECT_EQ(pad->currentNumber, 4);
    Frame(pad, {}, true);
    Frame(pad, {.leftStick = {0, -1}}, true);
    EXPECT_FALSE(pad->isFirstTrying);
    EXPECT_FALSE(pad->isOpen);
    EXPECT_EQ(pad->currentNumber, 1);
    hint->turnOn = true;
    tap(4);
    tap(5);
    tap(6);
    EXPECT_FALSE(pad->isOpen);
    EXPECT_TRUE(hint->turnOn);   // no hint on a later try
    Frame(pad, {}, true);
    Frame(pad, {.leftStick = {0, -1}}, true);
    EXPECT_TRUE(pad->finished);
}

TEST_F(KeyPadTest, BoundControlNamesThatAreNoNumberCountAsNotEntered) {
    KeyPad* pad = MakePad(123);
    Open(pad);
    Action(pad);  // 1
    GameObject* named = GameObject::Create("1");
    GameObject* odd = GameObject::Create("Key one");
    pad->ChangeEnable(named->transform());
    EXPECT_TRUE(named->activeSelf());  // an entered digit is left alone
    pad->ChangeEnable(odd->transform());
    EXPECT_FALSE(odd->activeSelf());
    EXPECT_FALSE(pad->canChange);
}

class CardKeyPadTest : public KeyPadTest {
protected:
    KeyPadWithCard* MakeCardPad(int code) {
        KeyPadWithCard* pad = MakePad<KeyPadWithCard>(code, true);
        pad->itemId = 7;
        GameObject* light = GameObject::Create("CardLight");
        pad->cardLight = light->AddComponent<engine::SpriteRenderer>();
        light->SetActive(false);
        pad->correctLight = GameObject::Create("Correct")->AddComponent<engine::SpriteRenderer>();
        pad->cardSprite = GameObject::Create("CardSprite")->AddComponent<engine::SpriteRenderer>();
        noCard = GameObject::Create("NoCard")->AddComponent<CountingAction>();
        pad->ActionOnTryUseWithoutCard = noCard;
        return pad;
    }
    void HoldCard(int id) {
        auto* holder = boy->gameObject()->AddComponent<itemManager>();
        GameObject* card = GameObject::Create("Card");
        card->AddComponent<ItemBehavior>()->itemId = id;
        holder->heldItem = card;
    }
    // Counts the card light's flips over the next frames.
    int Flips(KeyPadWithCard* pad, int frames) {
        int flips = 0;
        bool last = pad->cardLight->gameObject()->activeSelf();
        for (int i = 0; i < frames; ++i) {
            Step();
            const bool now = pad->cardLight->gameObject()->activeSelf();
            flips += now != last;
            last = now;
        }
        return flips;
    }
    CountingAction* noCard = nullptr;
};

TEST_F(CardKeyPadTest, WithoutPowerNothingIsEnteredAndWithoutTheCardTheReaderBlinks) {
    KeyPadWithCard* pad = MakeCardPad(123);
    pad->powered = false;
    HoldCard(7);
    Open(pad);
    EXPECT_TRUE(pad->isCardIn);
    EXPECT_FALSE(pad->cardLight->gameObject()->activeSelf());
    Action(pad);
    UseTouch(true);
    pad->_numberItems[0]->OnMouseDown();
    EXPECT_EQ(pad->currentNumber, 1);
    Frame(pad, {.specialActionDown = true});
    Step(8);

    // Powered, without the card: each press blinks; the action runs only for a blink that
    // starts when none runs.
    boy->gameObject()->GetComponent<itemManager>()->heldItem = nullptr;
    pad->powered = true;
    Open(pad);
    EXPECT_FALSE(pad->isCardIn);
    Frame(pad, {.actionButtonDown = true});
    EXPECT_EQ(noCard->runs, 1);
    Frame(pad, {});
    Frame(pad, {.actionButtonDown = true});  // restarts the running blink
    EXPECT_EQ(noCard->runs, 1);
    EXPECT_EQ(Flips(pad, 20), 4);
    EXPECT_FALSE(pad->cardLight->gameObject()->activeSelf());
    Frame(pad, {.actionButtonDown = true});
    EXPECT_EQ(noCard->runs, 2);
    EXPECT_EQ(pad->currentNumber, 1);
}

TEST_F(CardKeyPadTest, AWrongCodeLeavesTheHighlightOnTheHandleAndARightOneSolves) {
    KeyPadWithCard* pad = MakeCardPad(159);
    HoldCard(7);
    Open(pad);
    Action(pad);             // 1
    Push(pad, {1, 0});       // 2
    Action(pad);
    Push(pad, {1, 0});       // 3
    Action(pad);
    EXPECT_EQ(pad->currentInt, 0);
    engine::LogCapture log;
    Action(pad);             // judged: wrong
    EXPECT_TRUE(log.Contains("buu wrong code"));
    EXPECT_EQ(pad->currentInt, 0);
    Action(pad);             // the empty entry is judged wrong again
    int wrong = 0;
    for (const auto& line : log.entries()) wrong += line.text == "buu wrong code";
    EXPECT_EQ(wrong, 2);
    Push(pad, {0, 1});       // up from the handle row reaches 8
    EXPECT_EQ(pad->currentInt, 8);
    Push(pad, {0, 1});       // 5
    Push(pad, {0, 1});       // 2
    Push(pad, {-1, 0});      // 1
    Action(pad);
    Push(pad, {0, -1});      // 4
    Push(pad, {1, 0});       // 5
    Action(pad);
    Push(pad, {0, -1});      // 8
    Push(pad, {1, 0});       // 9
    Action(pad);
    Action(pad);
    EXPECT_TRUE(pad->solved);
    EXPECT_TRUE(pad->finished);
    EXPECT_TRUE(pad->correctLight->gameObject()->activeSelf());
}

TEST_F(CardKeyPadTest, TheRecordHoldsThePowerAndAnEmptyTextChangesNothing) {
    KeyPadWithCard* pad = MakeCardPad(123);
    EXPECT_TRUE(pad->powered);
    auto* off = GameObject::Create("PowerOff")->AddComponent<GA_PowerPad>();
    off->pad = pad;
    off->powered = false;
    off->Action(nullptr);
    EXPECT_EQ(pad->ProcessSave(), R"({"powered":false})");
    pad->RestoreFromSave(R"({"powered":true})");
    EXPECT_TRUE(pad->powered);
    pad->RestoreFromSave("");
    EXPECT_TRUE(pad->powered);
    engine::LogCapture log;
    pad->RestoreFromSave(R"({"powered":3})");
    EXPECT_TRUE(pad->powered);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

}  // namespace
}  // namespace tavlin::test
