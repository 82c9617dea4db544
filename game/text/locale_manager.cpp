/*
 * Keeps the number of the language in play together with its translation table, and serves lookups
 * through the registered instance. Awake first settles the number from the preferences or the
 * system, then ChangeLocale loads the table and saves the choice. Texts wait for the initialized
 * flag before their first lookup.
 */
#include "game/text/locale_manager.h"

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/io/system_language.h"
#include "engine/scene/resources.h"

namespace tavlin {

// Changes the number and logs it, but loads no table; ChangeLocale does both.
void LocaleManager::SetLocaleName(int number) {
    localeName_ = number;
    engine::Log::Info("Setting locale name to " + Languages::Name(number));
}

std::shared_ptr<LanguageAsset> LocaleManager::LoadTable(int number) {
    auto table = engine::Resources::Load<LanguageAsset>("Translations/" + Languages::Name(number), "LanguageAsset");
    // Lookups need a built table, so one that arrives unbuilt is built here.
    if (table && !table->built()) table->OnEnable();
    return table;
}

void LocaleManager::Awake() {
    if (instance_ && instance_.get() != this) {
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    LoadCurrentLocale();
    ChangeLocale(localeName_);
    // Set even when no table was found, so waiting texts go on and show their keys.
    initialized = true;
}

void LocaleManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void LocaleManager::LoadCurrentLocale() {
    using engine::Prefs;
    if (Prefs::HasKey(kLocaleKey)) {
        // A stored number is taken as it is, without a check against AvailableLanguages.
        localeName_ = Prefs::GetInt(kLocaleKey);
        return;
    }
    const int system = engine::GetSystemLanguage();
    // Polish (27) is in the list and stays; Dutch (9) is not, so it becomes English (10).
    localeName_ = Languages::PositionOf(system) >= 0 ? system : kEnglish;
    Prefs::SetInt(kLocaleKey, localeName_);
}

bool LocaleManager::ChangeLocale(int number) {
    SetLocaleName(number);
    auto table = LoadTable(number);
    if (!table) {
        engine::Log::Error("Could not find the translation for " + Languages::Name(number));
        return false;
    }
    currentTranslations = std::move(table);
    engine::Prefs::SetInt(kLocaleKey, number);
    engine::Prefs::Save();
    return true;
}

std::string LocaleManager::GetTranslation(std::string_view text) {
    LocaleManager* manager = instance_.get();
    if (!manager || !manager->currentTranslations) return std::string(text);
    return manager->currentTranslations->GetTranslation(text);
}

bool LocaleManager::IsRightToLeftText(std::string_view text) {
    LocaleManager* manager = instance_.get();
    // In Hebrew play a text without a Hebrew letter, such as a bare number, still runs left to
    // right.
    return manager && manager->localeName_ == kHebrew && Languages::HoldsHebrewLetter(text);
}

}  // namespace tavlin
