#pragma once
// LocaleManager: the language in play and its translation table. The first one registers,
// reads the stored language (or, on a first run, the system language when it has a table,
// else English) and loads its table; a later one removes itself (the component only). Texts
// look up through the static GetTranslation, which shows the key itself without a manager or
// table.
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/text/language_asset.h"
#include "game/text/languages.h"

namespace tavlin {

class LocaleManager : public engine::Behaviour {
public:
    static constexpr int kEnglish = Languages::kEnglish;
    static constexpr int kHebrew = Languages::kHebrew;
    static constexpr const char* kLocaleKey = "localeName";
    static constexpr auto& AvailableLanguages = Languages::AvailableLanguages;

    static LocaleManager* localeManager() { return instance_.get(); }
    // The language in play: the manager's, English without one.
    static int currentLocale() { return instance_ ? instance_->localeName() : kEnglish; }

    int localeName() const { return localeName_; }
    // Logs "Setting locale name to <name>".
    void SetLocaleName(int number);
    bool initialized = false;
    std::shared_ptr<LanguageAsset> currentTranslations;

    static std::string GetTranslation(std::string_view text);
    static bool IsRightToLeftText(std::string_view text);

    // Loads the language's table and stores the choice; false (logged, nothing stored, the old
    // table kept, the new number kept) when the language has no table.
    bool ChangeLocale(int number);
    void LoadCurrentLocale();

    void Awake() override;
    void OnDestroy() override;

    // The table of a language, or null (logged by the resources).
    static std::shared_ptr<LanguageAsset> LoadTable(int number);

private:
    int localeName_ = kEnglish;
    static inline engine::Ref<LocaleManager> instance_;
};

}  // namespace tavlin
