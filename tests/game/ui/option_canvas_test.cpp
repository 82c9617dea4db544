/*
 * Drives the options screen through its sliders, choosers and buttons, and checks what reaches the
 * preferences, the sound engine, the display and the language. The fixture wires the whole screen
 * while it is inactive, and opening it loads the stored settings and captures them for comparison.
 * Changes take effect at once; leaving with a difference opens a prompt that keeps them or puts
 * the captured values back. The remaining tests cover the chooser by itself and the resolution
 * manager, which stores the screen mode and applies it again. Preferences have to be set before
 * the screen is opened, because that is when they are read.
 */
#include "game/ui/option_canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/render/display.h"
#include "engine/scene/build_settings.h"
#include "engine/sound/sound_engine.h"
#include "game/audio/music_emiter.h"
#include "game/text/locale_manager.h"
#include "game/ui/resolution_manager.h"
#include "tests/game/ui/menus_fixture.h"

namespace tavlin {
namespace {

using engine::Display;
using engine::GameObject;
using engine::Prefs;

class OptionCanvasTest : public test::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // Four modes but three sizes, since 1920x1080 comes at two refresh rates. The current size
        // is then the second entry of the chooser, index 1.
        Display::SetAvailableResolutions({{1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 50}, {800, 600, 60}});
        Display::SetCurrentSize(1920, 1080, 60);
        // The interface sounds go out on the emitter's click object.
        engine::GameObject* music = engine::GameObject::Create("Music");
        music->AddComponent<MusicEmiter>()->clickEmiterObject = music;
        // Comes after the display is set up, because on a first run the manager stores the screen
        // it finds when it is created.
        GameObject::Create("Resolutions")->AddComponent<ResolutionManager>();
        // AddCanvas leaves the canvas inactive, so all the references below are set before Open
        // shows it.
        canvas = AddCanvas("OptionsCanvas");
        options = canvas->AddComponent<OptionCanvas>();
        auto slider = [&](const char* name) {
            GameObject* o = GameObject::Create(name);
            o->transform()->SetParent(canvas->transform(), false);
            return o->AddComponent<engine::Slider>();
        };
        options->sfxSlider = slider("Effects");
        options->musicSlider = slider("Music");
        // Builds a chooser with its own label, since the chooser writes the shown value through
        // that text. An empty list of values is meant for choosers the screen fills when it opens.
        auto chooser = [&](const char* name, std::vector<std::string> values) {
            GameObject* o = GameObject::Create(name);
            o->transform()->SetParent(canvas->transform(), false);
            auto* c = o->AddComponent<Chooser>();
            c->values = std::move(values);
            auto* label = o->AddComponent<TavlinUIText>();
            label->txt = o->AddComponent<engine::Text>();
            c->text = label;
            return c;
        };
        options->languageChooser = chooser("Language", {});
        options->resolutionChooser = chooser("Resolution", {});
        options->fullScreenChooser = chooser("FullScreen", {"FULL_SCREEN", "WINDOWED"});
        // Index 0 means on and 1 means off, and the preferences store the index. A stored 0 for
        // show_subs therefore means that subtitles are shown.
        options->subtitlesChooser = chooser("Subtitles", {"ON", "OFF"});
        options->postProcessChooser = chooser("PostProcess", {"ON", "OFF"});
        GameObject* prompt = GameObject::Create("KeepSettings");
        prompt->transform()->SetParent(canvas->transform(), false);
        GameObject* yes = GameObject::Create("Yes");
        yes->transform()->SetParent(prompt->transform(), false);
        options->keepSettingsObject = prompt;
        options->keepSettingsYesButton = yes->AddComponent<engine::Button>();
        // The prompt counts as open while its object is active, so it starts hidden.
        prompt->SetActive(false);
        GameObject* pad = GameObject::Create("PadControls");
        pad->transform()->SetParent(canvas->transform(), false);
        options->showPadControlsButton = pad;
        GameObject::Create("Languages")->AddComponent<LocaleManager>();
    }
    void TearDown() override {
        Display::Reset();
        MenusTest::TearDown();
    }
    void Open() {
        menu->ShowOptions();
        Step();
    }
    // A value that was never set reads as -1, which no volume between 0 and 1 can be mistaken for.
    static float Rtpc(const char* name) { return engine::SoundEngine::GetRTPCValue(name).value_or(-1); }
    // The word post in front of the name leaves out log lines that mention the event for another
    // reason.
    static int Posts(const std::string& event) {
        int n = 0;
        for (const std::string& l : engine::SoundEngine::LogLines()) n += l.find("post " + event) != std::string::npos;
        return n;
    }
    // English and Hebrew tables in a data folder of the test's own.
    void WriteLanguage() {
        // Two languages have tables here, so a test can also choose one that has none.
        const std::string data = folder.path() + "/data";
        std::filesystem::create_directories(data + "/resources/Translations");
        std::ofstream(data + "/build.json") << R"({"scenes": []})";
        std::ofstream(data + "/resources/Translations/English.json")
            << R"({"type": "LanguageAsset", "fields": {"arrayKeys": [{"key": "MENU_BACK", "value": "Back"}]}})";
        std::ofstream(data + "/resources/Translations/Hebrew.json")
            << R"({"type": "LanguageAsset", "fields": {"arrayKeys": [{"key": "MENU_BACK", "value": "חזור"}]}})";
        // Load reads build.json from the folder, so the files have to be written first.
        ASSERT_TRUE(engine::BuildSettings::Load(data));
    }
    // Compares by name, so a test has to add a canvas called DavezMainMenu before leaving the
    // options can end there.
    bool OnMainScreen() const { return switcher->currentCanvas && switcher->currentCanvas->name() == "DavezMainMenu"; }

    GameObject* canvas = nullptr;
    OptionCanvas* options = nullptr;
};

TEST_F(OptionCanvasTest, OpeningFillsTheChoosersCapturesAndLeavesAtOnceWhenNothingChanged) {
    AddCanvas("DavezMainMenu");
    Prefs::SetFloat("menu_volume_sfx", 0.3f);
    Prefs::SetFloat("menu_volume_music", 0.8f);
    Open();
    EXPECT_FALSE(options->showPadControlsButton->activeSelf());
    EXPECT_EQ(options->languageChooser->values.size(), 16u);
    EXPECT_EQ(options->languageChooser->values[15], "Hebrew");
    EXPECT_EQ(options->languageChooser->currentValue, 0);
    EXPECT_EQ(options->resolutionChooser->values, (std::vector<std::string>{"1280x720", "1920x1080", "800x600"}))
        << "refresh rates of one size give one entry";
    EXPECT_EQ(options->resolutionChooser->currentValue, 1);
    EXPECT_FLOAT_EQ(options->sfxSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(Rtpc("menu_volume_music"), 0.8f);
    EXPECT_FALSE(options->isInputChanged());
    // Sounds are compared with a count taken just before, because the log also holds whatever was
    // posted earlier.
    const int backs = Posts("Play_menu_button_click_back");
    options->BackToMenu();
    // Nothing differs from the captured values, so back leaves without a prompt.
    EXPECT_FALSE(options->promptOpen());
    EXPECT_EQ(Posts("Play_menu_button_click_back"), backs + 1);
    EXPECT_TRUE(OnMainScreen());
}

// A twelfth is about 0.083, measured from the last click and not from the last move. From 0.5, the
// moves to 0.55 and 0.58 stay below it and 0.6 passes it. From 0.6, the move to 0.65 is again too
// small. Reaching 1 or 0 clicks as well, and 0.05 is too close to the click at 0.
TEST_F(OptionCanvasTest, TheEffectsSliderClicksAtTheEndsAndPastATwelfth) {
    Prefs::SetFloat("menu_volume_sfx", 0.5f);
    Prefs::SetFloat("menu_volume_music", 0.2f);
    Open();
    struct Move {
        float to;
        bool clicks;
    };
    for (const Move& m : {Move{0.55f, false}, Move{0.58f, false}, Move{0.6f, true}, Move{0.65f, false},
                          Move{1.0f, true}, Move{0.0f, true}, Move{0.05f, false}}) {
        Step(3);  // past the interface sounds' interval
        const int before = Posts("Play_menu_button_click_confirm");
        options->sfxSlider->SetValue(m.to);
        EXPECT_EQ(Posts("Play_menu_button_click_confirm") - before, m.clicks ? 1 : 0) << m.to;
    }
    EXPECT_FLOAT_EQ(Rtpc("menu_volume_movies"), 0.2f) << "the larger of 0.05 and 0.2";
    // With effects at 0.3 and music at 0.8 the movie volume follows the music, so either slider
    // can set it.
    options->sfxSlider->SetValue(0.3f);
    options->musicSlider->SetValue(0.8f);
    EXPECT_FLOAT_EQ(Rtpc("menu_volume_movies"), 0.8f);
    // The slider writes the preference as it moves, before the screen is left.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("menu_volume_music"), 0.8f);
}

// The seven are both volumes, language, resolution, full screen, subtitles and post processing.
// All of them are changed at once, so one left out of the restore would show.
TEST_F(OptionCanvasTest, AChangeAsksYesKeepsItNoPutsAllSevenBackAndBackWhilePromptingStays) {
    AddCanvas("DavezMainMenu");
    WriteLanguage();
    Open();
    GameObject* selected = options->sfxSlider->gameObject();
    // Remembered so the test can see the focus return here once the prompt closes.
    engine::EventSystem::current()->SetSelectedGameObject(selected);
    options->musicSlider->SetValue(0.4f);
    options->sfxSlider->SetValue(0.2f);
    // Left from index 0 wraps to the last entry, 15. The index is not the locale number: entry 0
    // is locale 10 and entry 15 is locale 17.
    options->languageChooser->OnLeftButtonClicked();  // Hebrew
    options->resolutionChooser->OnLeftButtonClicked();  // 1280x720
    // The list has two entries, so one step flips the mode whichever one the screen began in.
    options->fullScreenChooser->OnRightButtonClicked();
    options->subtitlesChooser->OnRightButtonClicked();
    options->postProcessChooser->OnRightButtonClicked();
    // The changes are live before the prompt has been answered, so refusing them means undoing
    // real state.
    EXPECT_EQ(LocaleManager::currentLocale(), 17);
    EXPECT_EQ(Display::currentResolution().width, 1280);
    EXPECT_NE(options->currentFullScreen, options->previousFullScreen);
    EXPECT_FALSE(OptionCanvas::shouldShowSubs());

    options->BackToMenu();
    ASSERT_TRUE(options->promptOpen());
    EXPECT_EQ(Selected(), options->keepSettingsYesButton->gameObject());
    // Back on the open prompt is not an answer: it closes the prompt, keeps the changes pending
    // and stays on the screen.
    options->BackToMenu();
    EXPECT_FALSE(options->promptOpen()) << "back closes the prompt";
    EXPECT_EQ(Selected(), selected);
    EXPECT_FALSE(OnMainScreen());

    // The changes still differ from the captured values, so the prompt opens again and can now be
    // refused.
    options->BackToMenu();
    options->CancelPressed();
    EXPECT_TRUE(OnMainScreen());
    // No volumes were stored before opening, so the captured value is the default of 1. The
    // restore has to reach the sound engine as well as the preferences.
    EXPECT_FLOAT_EQ(Rtpc("menu_volume_music"), 1);
    EXPECT_FLOAT_EQ(Rtpc("menu_volume_sfx"), 1);
    EXPECT_FLOAT_EQ(Rtpc("menu_volume_movies"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("menu_volume_music"), 1);
    EXPECT_EQ(LocaleManager::currentLocale(), 10);
    EXPECT_EQ(Display::currentResolution().width, 1920);
    EXPECT_EQ(Prefs::GetInt("RESOLUTION_FULL_SCREEN"), Display::fullScreen() ? 1 : 0);
    EXPECT_EQ(Prefs::GetInt("show_subs"), 0);
    EXPECT_EQ(Prefs::GetInt("post_process"), 0);

    // Opening again captures the restored values, so the new music volume is the one difference
    // that yes keeps.
    menu->ShowOptions();
    Step();
    options->musicSlider->SetValue(0.4f);
    options->BackToMenu();
    options->ApplyPressed();
    EXPECT_TRUE(OnMainScreen());
    EXPECT_FLOAT_EQ(Prefs::GetFloat("menu_volume_music"), 0.4f);
}

TEST_F(OptionCanvasTest, ANewLanguageRefreshesEveryTextUnderTheScreenInactiveOnesToo) {
    WriteLanguage();
    GameObject* hidden = GameObject::Create("HiddenLabel");
    hidden->transform()->SetParent(canvas->transform(), false);
    auto* label = hidden->AddComponent<TavlinUIText>();
    label->txt = hidden->AddComponent<engine::Text>();
    label->currentKey = "MENU_BACK";
    // Inactive while the language changes, so the label cannot refresh itself on being enabled.
    // The refresh has to look for inactive children too.
    hidden->SetActive(false);
    Open();
    options->languageChooser->SetValue(15);
    EXPECT_EQ(label->txt->text(), "חזור");
    EXPECT_TRUE(label->txt->isRightToLeftText);
}

// Stored values can be anything, so opening has to correct them, log a warning and write the
// corrected value back.
TEST_F(OptionCanvasTest, HandEditedSettingsAreClampedAndLoggedAndAnEmptyChooserIgnoresSteps) {
    WriteLanguage();
    Prefs::SetInt("show_subs", 7);
    Prefs::SetInt("post_process", -3);
    Prefs::SetFloat("menu_volume_sfx", 4);
    Prefs::SetFloat("menu_volume_music", -1);
    LocaleManager::localeManager()->SetLocaleName(16);  // stored by hand, no table
    engine::LogCapture log;
    Open();
    EXPECT_EQ(options->subtitlesChooser->currentValue, 1);
    // Anything but 0 or 1 counts as off. Clamping -3 to the nearest bound would give 0, which
    // means on.
    EXPECT_EQ(options->postProcessChooser->currentValue, 1);
    EXPECT_EQ(Prefs::GetInt("show_subs"), 1);
    EXPECT_FLOAT_EQ(options->sfxSlider->value(), 1);
    // Volumes do go to the nearest bound: 4 becomes 1 and -1 becomes 0.
    EXPECT_FLOAT_EQ(options->musicSlider->value(), 0);
    // Locale 16 is not in the list, so the first entry is both shown and loaded. Otherwise the
    // label would name one language while the texts used another.
    EXPECT_EQ(options->languageChooser->currentValue, 0);
    EXPECT_EQ(LocaleManager::currentLocale(), 10) << "English shows and loads";
    EXPECT_EQ(LocaleManager::GetTranslation("MENU_BACK"), "Back");
    for (const char* line : {"show_subs 7 counts as off", "post_process -3 counts as off", "menu_volume_sfx 4",
                             "menu_volume_music -1", "Language 16 is not among the choices"})
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, line)) << line;

    options->subtitlesChooser->SetValue(5);
    // An index outside the list is refused, not clamped or wrapped, and the old value stays.
    EXPECT_EQ(options->subtitlesChooser->currentValue, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "value 5 is outside its list"));
    Chooser* empty = options->resolutionChooser.get();
    // Wrapping needs at least one entry, so with an empty list the steps have to return before any
    // index is worked out.
    empty->values.clear();
    empty->OnLeftButtonClicked();
    empty->OnRightButtonClicked();
    empty->SetValue(0);
    EXPECT_TRUE(empty->values.empty());
}

TEST_F(OptionCanvasTest, TheResolutionManagerStoresTheScreenOnAFirstRunAndAppliesTheStoredOneLater) {
    EXPECT_EQ(Prefs::GetInt("RESOLUTION_WIDTH_NAME"), 1920) << "stored from the screen in SetUp";
    EXPECT_EQ(Prefs::GetInt("RESOLUTION_FULL_SCREEN", -1), Display::fullScreen() ? 1 : 0);
    // Written straight to the preferences, so the display still has 1920 and shows whether a
    // manager applied them.
    Prefs::SetInt("RESOLUTION_WIDTH_NAME", 1280);
    Prefs::SetInt("RESOLUTION_HEIGHT_NAME", 720);
    Prefs::SetInt("RESOLUTION_FULL_SCREEN", 0);
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<ResolutionManager>();
    EXPECT_EQ(Display::currentResolution().width, 1920) << "a second manager removes itself";
    // The first manager has to be gone before another can take its place and apply the stored
    // mode.
    engine::DestroyNow(ResolutionManager::resolutionManager());
    GameObject::Create("Later")->AddComponent<ResolutionManager>();
    EXPECT_EQ(Display::currentResolution().width, 1280);
    EXPECT_FALSE(Display::fullScreen());
}

TEST_F(OptionCanvasTest, AChooserSetFromCodeRaisesItsHandlerWrapsAndAppendsAnUnknownText) {
    Chooser* c = options->subtitlesChooser.get();
    std::vector<int> raised;
    c->OnValueChanged.AddListener([&](int i) { raised.push_back(i); });
    c->SetValue(1);
    c->OnRightButtonClicked();
    c->OnLeftButtonClicked();
    c->SetValue(std::string_view("LATER"));
    // Setting 1 raises 1, right wraps from the last entry to 0, left wraps back to 1, and the
    // unknown text is appended as index 2.
    EXPECT_EQ(raised, (std::vector<int>{1, 0, 1, 2}));
    EXPECT_EQ(c->values.back(), "LATER");
    EXPECT_EQ(c->text->txt->text(), "LATER") << "a value without a translation shows as itself";
    // A text already in the list is selected where it stands, so the list keeps its three entries.
    c->SetValue(std::string_view("ON"));
    EXPECT_EQ(c->currentValue, 0);
    EXPECT_EQ(c->values.size(), 3u);
}

TEST_F(OptionCanvasTest, TheStoredResolutionComesBackWithTheFocus) {
    // Going through the manager stores the mode. The next line changes the display directly, as
    // something outside the game might, and leaves the stored mode alone.
    ResolutionManager::resolutionManager()->SetResolution(1280, 720, false);
    Display::SetResolution(800, 600, true);
    // Losing the focus changes nothing; the stored mode is applied when the focus returns.
    ResolutionManager::resolutionManager()->OnApplicationFocus(false);
    EXPECT_EQ(Display::currentResolution().width, 800);
    ResolutionManager::resolutionManager()->OnApplicationFocus(true);
    EXPECT_EQ(Display::currentResolution().width, 1280);
    EXPECT_FALSE(Display::fullScreen());
}

}  // namespace
}  // namespace tavlin
