/*
 * Checks how the game picks, loads, stores and looks up a language, and how that choice steers
 * text direction, fonts and the import of credit texts. Each test starts with three small tables
 * (English, Polish, Hebrew) in its own folder, so any other language is one without a table. The
 * locale variables have to be set before the manager is created, because it chooses its language
 * while it is being added, and the tests read the result without running a frame. The manager and
 * the font picker are both reached through static calls, so rounds inside one test reset the
 * engine or share one manager.
 */
#include "game/text/locale_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/object/world.h"
#include "game/text/locale_font_picker.h"
#include "tests/game/text/text_fixture.h"

namespace tavlin {
namespace {

using engine::LogType;
using engine::Prefs;

// Sets the locale variables for one test and puts them back after.
class LocaleEnvironment {
public:
    // All three variables are cleared first because LC_ALL and LC_MESSAGES take precedence over
    // LANG. One left over from the machine running the tests would otherwise decide the language
    // in place of the argument.
    explicit LocaleEnvironment(const char* lang) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(name);
            // The value is copied into a string at once, since the pointer from getenv may not
            // survive the unsetenv and setenv calls that follow. An unset variable is kept as
            // nullopt, which differs from one set to an empty string.
            kept_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
            ::unsetenv(name);
        }
        ::setenv("LANG", lang, 1);
    }
    // A variable that was unset before is unset again rather than set to an empty string. This
    // runs at the end of each scope, so in a loop every round starts from the real environment.
    ~LocaleEnvironment() {
        for (auto& [name, value] : kept_) {
            if (value) ::setenv(name, value->c_str(), 1);
            else ::unsetenv(name);
        }
    }

private:
    // The names point at string literals, which outlive this object. Only the values need to be
    // owned.
    std::vector<std::pair<const char*, std::optional<std::string>>> kept_;
};

class LocaleManagerTest : public test::TextTest {
protected:
    // The base class goes first because it creates the folder that WriteTable writes into. The
    // tables must exist before a manager is made, since it looks for one as it is added.
    void SetUp() override {
        TextTest::SetUp();
        // EMPTY has an entry without text and TWICE has two entries, for the lookup test. English
        // is also the table that first runs fall back to.
        WriteTable("English", {{"MENU_START", "Start"}, {"EMPTY", ""}, {"TWICE", "first"}, {"TWICE", "second"}});
        WriteTable("Polish", {{"MENU_START", "Zacznij"}});
        WriteTable("Hebrew", {{"MENU_START", "התחל"}});
    }
    LocaleManager* MakeManager() { return engine::GameObject::Create("Languages")->AddComponent<LocaleManager>(); }
    // The stored file as the next run reads it.
    std::optional<int> StoredLocale() {
        Prefs::Load(dir.string());
        // The check keeps "nothing stored" apart from a stored number, which GetInt alone could
        // not do.
        if (!Prefs::HasKey("localeName")) return std::nullopt;
        return Prefs::GetInt("localeName");
    }
};

TEST_F(LocaleManagerTest, LookupsWithAndWithoutATable) {
    struct Case {
        const char* key;
        const char* expected;
    };
    // No manager: the key itself.
    EXPECT_EQ(LocaleManager::GetTranslation("MENU_START"), "MENU_START");
    // Declared before the manager is made, so that the manager sees English as the system
    // language.
    LocaleEnvironment env("en_GB.UTF-8");
    MakeManager();
    // A missing key comes back as it is, while a key whose entry is empty comes back with a "!" in
    // front, so the two can be told apart on screen. The empty key gives an empty string.
    for (const Case& c : {Case{"MENU_START", "Start"}, Case{"", ""}, Case{"NOT_THERE", "NOT_THERE"},
                          Case{"EMPTY", "!EMPTY"}, Case{"TWICE", "second"}})
        EXPECT_EQ(LocaleManager::GetTranslation(c.key), c.expected) << c.key;
    // The repeated key is kept once, its last entry.
    const auto& pairs = LocaleManager::localeManager()->currentTranslations->arrayKeys;
    // Four entries were written and two share the key TWICE, so three remain. This is an ASSERT
    // because the lines below index the third one.
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[2].key, "TWICE");
    EXPECT_EQ(pairs[2].value, "second");
}

TEST_F(LocaleManagerTest, FirstRunTakesTheSystemLanguageWithATableElseEnglishAndStoresIt) {
    struct Case {
        const char* lang;
        int expected;
        const char* start;
    };
    // Polish has a table and is taken. Greek has none, so English (10) is used and stored instead.
    // "he_IL" shows that a name without an encoding suffix is understood too.
    for (const Case& c : {Case{"pl_PL.UTF-8", 27, "Zacznij"}, Case{"el_GR.UTF-8", 10, "Start"},
                          Case{"he_IL", 17, "התחל"}}) {
        // Each round has to be a first run. The reset drops the previous manager, and DeleteAll
        // drops the language it stored; otherwise the Greek round would simply take up the 27 left
        // by the Polish one.
        engine::Engine::Reset();
        Prefs::DeleteAll();
        LocaleEnvironment env(c.lang);
        // Capturing starts before the manager exists, because the message is logged while it is
        // being added.
        engine::LogCapture log;
        LocaleManager* manager = MakeManager();
        EXPECT_TRUE(manager->initialized);
        EXPECT_EQ(manager->localeName(), c.expected) << c.lang;
        EXPECT_EQ(LocaleManager::GetTranslation("MENU_START"), c.start) << c.lang;
        EXPECT_TRUE(log.Contains(LogType::Log, "Setting locale name to " + Languages::Name(c.expected)));
        EXPECT_EQ(StoredLocale(), c.expected) << c.lang;
    }
}

TEST_F(LocaleManagerTest, AStoredLanguageIsTakenAsItIsAndOneWithoutATableWritesNothing) {
    LocaleEnvironment env("pl_PL.UTF-8");
    // The stored number wins over the system language: Polish has a table here, yet Greek is taken
    // and the lookups go without a table. There is no fallback to English as on a first run.
    Prefs::SetInt("localeName", 16);  // Greek, written by hand
    Prefs::Save();
    engine::LogCapture log;
    LocaleManager* manager = MakeManager();
    EXPECT_EQ(manager->localeName(), 16);
    EXPECT_TRUE(log.Contains(LogType::Error, "Could not find the translation for Greek"));
    EXPECT_EQ(manager->currentTranslations, nullptr);
    EXPECT_EQ(LocaleManager::GetTranslation("MENU_START"), "MENU_START");

    // A language that loads, then one that does not: the number moves, the table and the stored
    // choice stay with the last that loaded.
    EXPECT_TRUE(manager->ChangeLocale(27));
    EXPECT_EQ(StoredLocale(), 27);
    // 34 has no table in this folder, so the change reports false. A caller can't read the
    // language in use from localeName() alone after that, as it already says 34 while the texts
    // are still Polish.
    EXPECT_FALSE(manager->ChangeLocale(34));
    EXPECT_EQ(manager->localeName(), 34);
    EXPECT_EQ(LocaleManager::GetTranslation("MENU_START"), "Zacznij");
    EXPECT_EQ(StoredLocale(), 27);
}

TEST_F(LocaleManagerTest, ASecondManagerRemovesOnlyItself) {
    LocaleEnvironment env("en_GB");
    LocaleManager* first = MakeManager();
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<LocaleManager>();
    // The frame gives the removal of the second component time to be carried out before it is
    // looked for.
    Step();
    EXPECT_EQ(LocaleManager::localeManager(), first);
    EXPECT_EQ(other->GetComponent<LocaleManager>(), nullptr);
    // Only the component goes and its object stays, unlike the font picker, where a second one
    // takes its whole object with it.
    EXPECT_FALSE(other->IsDestroyPending());
}

TEST_F(LocaleManagerTest, RightToLeftOnlyInHebrewAndOnlyWithALetterOfTheSet) {
    struct Case {
        int language;
        const char* text;
        bool expected;
    };
    LocaleEnvironment env("en_GB");
    LocaleManager* manager = MakeManager();
    // Both conditions have to hold: the language is 17 and at least one character is in the set.
    // The bytes D7 90 decode to U+05D0. In the "abc" case U+05D9 does not count but the U+05D0
    // after it does, so one matching letter anywhere in the text is enough.
    for (const Case& c : {
             Case{17, "שלום", true},
             Case{17, "Start 12", false},
             Case{17, "\xD7\x90", true},          // U+05D0, the first letter
             Case{17, "\xD7\xAA", true},          // U+05EA, the last
             Case{17, "\xD7\x99", false},         // U+05D9 is not in the set
             Case{17, "abc \xD7\x99\xD7\x90", true},
             Case{17, "\xD6\xBC", true},          // the point U+05BC
             Case{17, "\xE2\x80\xAC", true},      // U+202C
             Case{17, "\xD7\xAB", false},         // U+05EB, past the letters
             Case{10, "שלום", false},
             Case{27, "שלום", false},
         }) {
        // One manager serves all the cases, since SetLocaleName moves the number without needing a
        // table for it.
        manager->SetLocaleName(c.language);
        EXPECT_EQ(LocaleManager::IsRightToLeftText(c.text), c.expected) << c.language << " " << c.text;
    }
}

TEST_F(LocaleManagerTest, FontAndOutlineOverEveryNumber) {
    LocaleEnvironment env("en_GB");
    auto* picker = engine::GameObject::Create("Fonts")->AddComponent<LocaleFontPicker>();
    // Each font is named after its slot, so the name of the picked font tells which slot was used.
    for (const char* name : {"chinese", "japanese", "korean", "european", "russian", "turkish"}) {
        auto font = engine::FontAssets::FindOrCreate(name);
        if (std::string(name) == "chinese") picker->chineseAsset = font;
        if (std::string(name) == "japanese") picker->japaneseAsset = font;
        if (std::string(name) == "korean") picker->koreanAsset = font;
        if (std::string(name) == "european") picker->europeanAsset = font;
        if (std::string(name) == "russian") picker->russianAsset = font;
        if (std::string(name) == "turkish") picker->turkishAsset = font;
    }
    // Without a manager there is no language number, and both answers fall back to the European
    // font and the wide outline.
    EXPECT_EQ(picker->PickFont()->name, "european") << "no manager";
    EXPECT_FLOAT_EQ(LocaleFontPicker::GetOutline(), 0.25f);
    LocaleManager* manager = MakeManager();
    // The range starts below zero on purpose: a number with no rule of its own must still give a
    // font and an outline.
    for (int n = -1; n <= 45; ++n) {
        manager->SetLocaleName(n);
        const char* font = (n == 6 || n == 40) ? "chinese" : n == 22 ? "japanese" : n == 23 ? "korean"
                         : n == 30 ? "russian" : n == 37 ? "turkish" : "european";
        // The thin outline does not follow the fonts exactly. Hebrew (17) has it with the European
        // font, while 30 and 37 have fonts of their own and keep 0.25.
        const float outline = (n == 6 || n == 17 || n == 22 || n == 23 || n == 40) ? 0.1f : 0.25f;
        EXPECT_EQ(picker->PickFont()->name, font) << n;
        EXPECT_FLOAT_EQ(LocaleFontPicker::GetOutline(), outline) << n;
    }
}

TEST_F(LocaleManagerTest, ALaterFontPickerDestroysItsObjectAndTheFirstOutlivesTheScene) {
    auto* first = engine::GameObject::Create("Fonts")->AddComponent<LocaleFontPicker>();
    engine::GameObject* later = engine::GameObject::Create("Fonts2");
    later->AddComponent<LocaleFontPicker>();
    // The later picker marks its object as soon as it is added, with no frame in between.
    EXPECT_TRUE(later->IsDestroyPending());
    EXPECT_EQ(LocaleFontPicker::instance(), first);
    EXPECT_EQ(first->gameObject()->sceneHandle(), engine::World::kPersistentScene);
}

TEST_F(LocaleManagerTest, ThePoImportChangesOnlyCreditKeysAlreadyThereFirstEntryWinning) {
    LanguageAsset asset;
    // The list is filled directly, so the repeated key stays in it twice, unlike in a table loaded
    // by the manager.
    asset.arrayKeys = {{"CREDITS_MUSIC", "old"}, {"MENU_START", "Start"}, {"credit_art", "same"},
                       {"CREDITS_MUSIC", "later"}};
    const auto po = dir / "credits.po";
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before it is parsed. The first msgstr runs over two quoted lines, which are joined, and
    // its escapes become a line break and plain quotes.
    std::ofstream(po) << "# comment\n"
                         "msgctxt \"CREDITS_MUSIC\"\n"
                         "msgid \"Music\"\n"
                         "msgstr \"Muzyka\\n\"\n"
                         "\"i \\\"dzwieki\\\" sa\"\n"
                         "\n"
                         "msgctxt \"MENU_START\"\n"
                         "msgid \"Start\"\n"
                         "msgstr \"Zacznij\"\n"
                         "msgctxt \"credit_art\"\n"
                         "msgid \"same\"\n"
                         "msgstr \"\"\n"
                         "msgctxt \"CREDITS_NEW\"\n"
                         "msgid \"New\"\n"
                         "msgstr \"Nowe\"\n";
    engine::LogCapture log;
    ASSERT_TRUE(asset.ParseFromExternalFile(po.string()));
    EXPECT_EQ(asset.GetTranslation("CREDITS_MUSIC"), "Muzyka\ni \"dzwieki\" sa");
    EXPECT_EQ(asset.arrayKeys[3].value, "later") << "only the first entry of the key takes the value";
    EXPECT_EQ(asset.GetTranslation("MENU_START"), "Start") << "not a credit key";
    EXPECT_EQ(asset.GetTranslation("credit_art"), "same") << "an empty msgstr gives the msgid";
    EXPECT_EQ(asset.GetTranslation("CREDITS_NEW"), "CREDITS_NEW") << "new keys are not added";
    // The import logs one error in all, and it names the repeated key. Skipping MENU_START and the
    // unknown CREDITS_NEW is not reported as an error.
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "CREDITS_MUSIC"));

    // A file that can't be opened gives false and leaves the entries from the earlier import in
    // place.
    EXPECT_FALSE(asset.ParseFromExternalFile((dir / "missing.po").string()));
    EXPECT_EQ(asset.GetTranslation("CREDITS_MUSIC"), "Muzyka\ni \"dzwieki\" sa") << "left as it was";

    TranslationKeysList list{{{"A", "1"}, {"B", "2"}}};
    EXPECT_EQ(list.GetKeys(), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace tavlin
