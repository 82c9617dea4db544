/*
 * Checks how a label turns the key it is given into the text on screen: sprite tags are rewritten
 * for the device and the bindings, the first run waits for its helpers, and a resizer adapts the
 * width. The fixture makes the input root first and then a label whose text element is attached by
 * hand. Most checks call SetText directly, while the first-run and resizer tests depend on how
 * many frames have passed. Unless a test adds a language manager there is none, so a looked-up key
 * shows as itself.
 */
#include "game/text/tavlin_ui_text.h"

#include <gtest/gtest.h>

#include "engine/input/key_code.h"
#include "engine/ui/rect_transform.h"
#include "game/input/input_manager.h"
#include "game/text/locale_font_picker.h"
#include "game/text/locale_manager.h"
#include "game/text/tavlin_ui_text_resizer.h"
#include "tests/game/input/input_fixture.h"

namespace tavlin {
namespace {

using engine::GameObject;

// A text with its element, in a scene with a ready root (keyboard in use).
class TavlinUITextTest : public test::InputTest {
protected:
    // The two frames let the input root get ready before the label exists, because SetText asks
    // the input manager which device is in use.
    void SetUp() override {
        InputTest::SetUp();
        input = MakeInputRoot();
        Step(2);
        GameObject* o = GameObject::Create("Label");
        text = o->AddComponent<TavlinUIText>();
        text->txt = o->AddComponent<engine::Text>();
    }
    InputManager* input = nullptr;
    TavlinUIText* text = nullptr;
};

// One rewrite: the situation the label is in, the key passed to SetText, and the text that should
// be shown.
struct RewriteCase {
    const char* name;
    enum Where { Stage, MainMenu, MenuString, Pad, NoInputManager } where;
    const char* key;
    const char* shown;
};

class SetTextRewrites : public TavlinUITextTest, public ::testing::WithParamInterface<RewriteCase> {};

TEST_P(SetTextRewrites, ForTheDeviceAndTheBindings) {
    const RewriteCase& c = GetParam();
    // Up and Action are bound to known keys, so the expected sprite names W and Return don't
    // depend on the default table.
    input->SetKeyboardInput(GameKeyTypes::Up, static_cast<int>(engine::KeyCode::W));
    input->SetKeyboardInput(GameKeyTypes::Action, static_cast<int>(engine::KeyCode::Return));
    ASSERT_TRUE(input->inputKeyData());
    // This flag is static and would carry over into later tests, so the last line of the test
    // clears it.
    TavlinGame::isMainMenu(c.where == RewriteCase::MainMenu);
    text->isMenuString = c.where == RewriteCase::MenuString;
    if (c.where == RewriteCase::Pad) input->isUsingMobile = false;
    // The manager goes last, after the bindings have been set through it, and the pointer must not
    // be used after this line.
    if (c.where == RewriteCase::NoInputManager) engine::DestroyNow(input);
    text->SetText(c.key);
    EXPECT_EQ(text->txt->text(), c.shown);
    // The label remembers the key as it was given, not the rewritten text, so a later refresh can
    // start from it again.
    EXPECT_EQ(text->currentKey, c.key);
    TavlinGame::isMainMenu(false);
}

// On a stage with a keyboard, tags become the bound keys, and Start shows the key of Action. In
// the main menu and in menu strings only Action changes, to a fixed Space even though it is bound
// to Return here. A pad uses fixed replacements and looks up the key with _CONSOLE added. Without
// an input manager the pad replacements apply, but the key is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetTextRewrites,
    ::testing::Values(
        RewriteCase{"StageUpIsTheBoundKey", RewriteCase::Stage, "<sprite name=\"Up\"> up", "<sprite name=\"W\"> up"},
        RewriteCase{"StageStartIsTheActionKey", RewriteCase::Stage, "<sprite name=\"Start\">",
                    "<sprite name=\"Return\">"},
        RewriteCase{"StageEveryOccurrence", RewriteCase::Stage, "<sprite name=\"Up\"><sprite name=\"Up\">",
                    "<sprite name=\"W\"><sprite name=\"W\">"},
        RewriteCase{"MainMenuOnlyActionBecomesSpace", RewriteCase::MainMenu,
                    "<sprite name=\"Action\"><sprite name=\"Up\">", "<sprite name=\"Space\"><sprite name=\"Up\">"},
        RewriteCase{"MenuStringLikeTheMainMenu", RewriteCase::MenuString, "<sprite name=\"Action\">",
                    "<sprite name=\"Space\">"},
        RewriteCase{"PadBackAndSteal", RewriteCase::Pad,
                    "<sprite name=\"Back\"><sprite name=\"Steal\"><sprite name=\"AimMirror\"><sprite name=\"Up\">",
                    "<sprite name=\"ChangeMove\"><sprite name=\"Action\"><sprite name=\"Aim\"><sprite name=\"Up\">"},
        RewriteCase{"PadKeysLookUpTheirConsoleText", RewriteCase::Pad, "SKIP_LOADING", "SKIP_LOADING_CONSOLE"},
        RewriteCase{"KeyboardKeysAsWritten", RewriteCase::Stage, "SKIP_LOADING", "SKIP_LOADING"},
        RewriteCase{"NoInputManagerLikeAPad", RewriteCase::NoInputManager, "<sprite name=\"Back\">",
                    "<sprite name=\"ChangeMove\">"},
        RewriteCase{"NoInputManagerKeepsTheKey", RewriteCase::NoInputManager, "SKIP_LOADING", "SKIP_LOADING"}),
    [](const auto& info) { return std::string(info.param.name); });

// The key comes from the text already on the element, and it stays there untouched until both
// helpers exist.
TEST_F(TavlinUITextTest, TheFirstRunWaitsForTheLanguageAndTheFontPickerThenShowsItsKey) {
    text->txt->SetText("MENU_START");
    text->outline = true;
    Step(3);
    EXPECT_EQ(text->currentKey, "") << "nothing until the language manager and font picker are there";
    GameObject* languages = GameObject::Create("Languages");
    auto* manager = languages->AddComponent<LocaleManager>();
    auto* fonts = languages->AddComponent<LocaleFontPicker>();
    fonts->europeanAsset = engine::FontAssets::FindOrCreate("european");
    manager->SetLocaleName(LocaleManager::kHebrew);
    Step(2);
    EXPECT_EQ(text->currentKey, "MENU_START");
    EXPECT_EQ(text->txt->font->name, "european");
    EXPECT_FLOAT_EQ(text->txt->outlineWidth(), 0.1f);
    EXPECT_FALSE(text->txt->isRightToLeftText) << "no table: the key shows, which is Latin";
    int changes = 0;
    // Subscribed after the first run, so that only the explicit refresh is counted.
    text->OnTextChanged.Subscribe([&] { ++changes; });
    text->RefreshText();
    EXPECT_EQ(changes, 1);
}

TEST_F(TavlinUITextTest, TheResizerWidensForMoreLinesAndGoesBackAFrameAfterEachChange) {
    GameObject* o = text->gameObject();
    // The width has to be set before the resizer is added, since the resizer reads its old size at
    // that moment.
    engine::RectTransform::Ensure(o->transform())->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 200);
    text->txt->fontSize = 20;
    auto* resizer = o->AddComponent<TavlinUITextResizer>();
    // Text that needs more than this one line gets the new width of 600; text that fits gets the
    // old 200.
    resizer->numberOfLines = 1;
    resizer->newSize = 600;
    EXPECT_FLOAT_EQ(resizer->oldSize, 200);
    auto width = [&] { return resizer->rect->rect().width; };

    // The change takes two frames: the first sets the width while the text is still hidden, and
    // the second shows it. This way the player never sees the label laid out at the wrong width.
    text->SetText("A long label that cannot fit on one line of two hundred units");
    EXPECT_EQ(text->txt->alpha(), 0) << "hidden until laid out";
    Step();
    EXPECT_FLOAT_EQ(width(), 600);
    EXPECT_EQ(text->txt->alpha(), 0);
    Step();
    EXPECT_EQ(text->txt->alpha(), 1);

    text->SetText("Short");
    Step();
    EXPECT_FLOAT_EQ(width(), 200);
    Step();
    EXPECT_EQ(text->txt->alpha(), 1);
}

}  // namespace
}  // namespace tavlin
