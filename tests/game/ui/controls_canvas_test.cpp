// The controls screen: rows show the bindings when it opens, a chosen key reaches the screen,
// a key already used asks first, revert goes back to the table the screen opened with.
#include "game/ui/controls_canvas.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"

#include "engine/ui/image.h"

#include "engine/input/key_code.h"
#include "engine/io/prefs.h"
#include "tests/game/ui/menus_fixture.h"

namespace tavlin::test {
namespace {

using engine::KeyCode;
using K = GameKeyTypes;

// Builds the screen by hand with three rows, a hidden prompt and an options canvas to go back to.
// Bindings without a row, such as Steal, still exist in the table.
class ControlsScreen : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        options = AddCanvas("OptionsCanvas");
        canvas = AddCanvas("ControlsCanvas");
        screen = canvas->AddComponent<ControlsCanvas>();
        // Each row is a child of the canvas with a button and a chooser, and the order here gives
        // the indexes used by Row().
        for (K key : {K::Action, K::Switch, K::Light}) {
            engine::GameObject* row = engine::GameObject::Create(std::string(GameKeyTypesName(key)));
            row->transform()->SetParent(canvas->transform(), false);
            row->AddComponent<engine::Button>();
            auto* chooser = row->AddComponent<InputChooser>();
            chooser->keyType = key;
            screen->choosers.emplace_back(chooser);
        }
        engine::GameObject* prompt = engine::GameObject::Create("Prompt");
        prompt->transform()->SetParent(canvas->transform(), false);
        auto* confirm = prompt->AddComponent<ConfirmPrompt>();
        // The loop goes over the addresses of the two fields, so that each new button is written
        // back into the prompt.
        for (auto* slot : {&confirm->yesButton, &confirm->noButton}) {
            engine::GameObject* b = engine::GameObject::Create("Answer");
            b->transform()->SetParent(prompt->transform(), false);
            *slot = b->AddComponent<engine::Button>();
        }
        auto* title = prompt->AddComponent<TavlinUIText>();
        title->txt = prompt->AddComponent<engine::Text>();
        confirm->title = title;
        prompt->SetActive(false);
        screen->confirmPrompt = confirm;
        // Opened only when everything is attached, since the screen copies the bindings into its
        // rows when it opens. The frame lets that happen.
        switcher->SwitchCanvas("ControlsCanvas");
        Frame({});
    }
    InputChooser* Row(int i) const { return screen->choosers[static_cast<size_t>(i)].get(); }
    // This is the live table and not a copy, so a check sees changes made since the last call.
    KeyboardBindings& Table() const { return *input->inputKeyData()->keyBoardBindings; }
    // Selects the row and opens it with Return, as its button would be pressed.
    void OpenRow(int i) {
        // Selected first, because focus comes back to the row after a prompt is answered.
        engine::EventSystem::current()->SetSelectedGameObject(Row(i)->gameObject());
        Frame({KeyCode::Return});
        Row(i)->OpenForEditing();  // the button's handler, in the frame of the press
    }
    // Clears all the keys, holds this one for a frame and then runs a frame with none, so each
    // call counts as a new press. It takes a plain number so that codes outside the allowed list
    // can be sent too.
    void Press(int code) {
        devices->state().keys.reset();
        devices->SetKey(code, true);
        Step();
        Frame({});
    }
    bool PromptShown() const { return screen->confirmPrompt->shown(); }

    engine::GameObject* options = nullptr;
    engine::GameObject* canvas = nullptr;
    ControlsCanvas* screen = nullptr;
};

TEST_F(ControlsScreen, OpeningTakesTheTableIntoTheRowsAndTheRevertCopy) {
    EXPECT_EQ(Row(0)->chosenKeyCode, 32);
    EXPECT_EQ(Row(1)->chosenKeyCode, 'x');
    EXPECT_EQ(Row(2)->chosenKeyCode, 'c');
    // The copy for the revert equals the table at this point, so nothing counts as changed yet.
    EXPECT_EQ(screen->initialBindings, Table());
    EXPECT_FALSE(screen->isInputChanged());
}

// Without a picture of the key (the built-in data has none) the row names its key.
TEST_F(ControlsScreen, ARowWithoutAKeyPictureShowsTheKeysName) {
    struct Case {
        int code;
        const char* shown;
    };
    InputChooser* row = Row(0);
    auto* text = engine::GameObject::Create("KeyName")->AddComponent<engine::Text>();
    auto* picture = engine::GameObject::Create("Key")->AddComponent<engine::Image>();
    row->display = text;
    row->displayImage = picture;
    // Named keys are written out in capitals and letters are raised to capitals. Code 0 means no
    // key and shows a dash.
    for (Case c : {Case{32, "SPACE"}, Case{276, "LEFT ARROW"}, Case{'x', "X"}, Case{306, "LEFT CONTROL"}, Case{0, "-"}}) {
        row->chosenKeyCode = c.code;
        row->RefreshUI();
        EXPECT_EQ(text->text(), c.shown) << c.code;
        EXPECT_FALSE(picture->enabled()) << "no empty box beside the name";
    }
}

// Return both opens a row and is a key that could be bound, so a row must ignore it until it is
// pressed anew.
TEST_F(ControlsScreen, TheKeyThatOpenedARowIsNeverItsNewKey) {
    OpenRow(0);
    EXPECT_TRUE(Row(0)->editable);
    Frame({KeyCode::Return});  // still held: no new press
    Step();
    EXPECT_TRUE(Row(0)->editable);
    EXPECT_EQ(Table().Get(K::Action), 32);
    Press('e');
    EXPECT_FALSE(Row(0)->editable);
    EXPECT_EQ(Row(0)->chosenKeyCode, 'e');
    EXPECT_EQ(Table().Get(K::Action), 'e');
    EXPECT_TRUE(screen->isInputChanged());
}

TEST_F(ControlsScreen, KeysOutsideTheAllowedListAreIgnored) {
    OpenRow(0);
    for (int code : {ToInt(KeyCode::F11), ToInt(KeyCode::RightShift), ToInt(KeyCode::RightControl), 256}) {
        // The row stays open after each refused key, so the loop goes on without opening it again.
        Press(code);
        EXPECT_TRUE(Row(0)->editable) << code;
    }
    EXPECT_EQ(Table().Get(K::Action), 32);
}

TEST_F(ControlsScreen, AKeyUsedByAnotherRowAsksAndNoChangesNothing) {
    OpenRow(0);
    Press('x');
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(screen->confirmPrompt->title->txt->text(), "CONTROLS_DOUBLE_INPUT");
    // The prompt takes the focus when it opens, with Yes selected.
    EXPECT_EQ(Selected(), screen->confirmPrompt->yesButton->gameObject());
    screen->confirmPrompt->noButton->Press();
    EXPECT_FALSE(PromptShown());
    // The table is not touched until the question is answered, so No has nothing to undo there,
    // and the row goes back to showing 32.
    EXPECT_EQ(Table().Get(K::Action), 32);
    EXPECT_EQ(Table().Get(K::Switch), 'x');
    EXPECT_EQ(Row(0)->chosenKeyCode, 32);
    EXPECT_EQ(Row(1)->chosenKeyCode, 'x');
    EXPECT_EQ(Selected(), Row(0)->gameObject());
}

TEST_F(ControlsScreen, YesMovesTheKeyAndLeavesTheOtherRowEmpty) {
    OpenRow(0);
    Press('x');
    screen->confirmPrompt->yesButton->Press();
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(Table().Get(K::Action), 'x');
    // Accepts either a missing entry or a stored 0, as both mean that the action has no key.
    EXPECT_EQ(Table().Get(K::Switch).value_or(0), 0);
    EXPECT_EQ(Row(0)->chosenKeyCode, 'x');
    EXPECT_EQ(Row(1)->chosenKeyCode, 0);
}

TEST_F(ControlsScreen, RevertRestoresTheOpeningTableStoresItAndGoesBack) {
    OpenRow(0);
    Press('e');
    screen->RevertChanges();
    EXPECT_EQ(Table().Get(K::Action), 32);
    // Action and Steal both start on 32. Changing or restoring one must not clear the other, and
    // no prompt is shown for a key shared with an action that has no row.
    EXPECT_EQ(Table().Get(K::Steal), 32) << "a key no row shows keeps its shared key";
    EXPECT_EQ(engine::Prefs::GetString(InputKeyData::PLAYER_PREFS_KEY), kDefaultInputData);
    EXPECT_TRUE(options->activeSelf());
    EXPECT_FALSE(canvas->activeSelf());
}

TEST_F(ControlsScreen, ConfirmStoresTheChangedTable) {
    OpenRow(2);
    Press('v');
    screen->ConfirmChanges();
    // Only the entry of the changed row differs from the default text: 'c' is 99 and 'v' is 118.
    EXPECT_EQ(engine::Prefs::GetString(InputKeyData::PLAYER_PREFS_KEY),
              DefaultWith(R"({"t1":15,"t2":99})", R"({"t1":15,"t2":118})"));
    EXPECT_TRUE(options->activeSelf());
}

// Escape is also the key that leaves the screen. While a row is open it is taken as the new key
// (27), and only the next press, with no row open, goes back to the options.
TEST_F(ControlsScreen, BackWhileARowIsOpenBecomesItsKeyAndStays) {
    OpenRow(0);
    Press(ToInt(KeyCode::Escape));
    EXPECT_EQ(Table().Get(K::Action), 27);
    EXPECT_TRUE(canvas->activeSelf()) << "the Escape that chose the key did not leave the screen";
    Press(ToInt(KeyCode::Escape));
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_TRUE(options->activeSelf());
}

}  // namespace
}  // namespace tavlin::test
