/*
 * Chooses the font asset and outline width for the locale manager's current number by way of the
 * Languages tables. Texts ask again on each SetText, so nothing is cached here.
 */
#include "game/text/locale_font_picker.h"

#include "game/text/locale_manager.h"

namespace tavlin {

void LocaleFontPicker::Awake() {
    if (instance_ && instance_.get() != this) {
        // Returning before instance_ is set leaves the first picker registered.
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void LocaleFontPicker::OnDestroy() {
    // A duplicate being destroyed must not clear the registration of the first picker.
    if (instance_.get() == this) instance_ = nullptr;
}

// An unassigned font field is returned as null; there is no fallback to the European asset for it.
LocaleFontPicker::FontPtr LocaleFontPicker::PickFont() const {
    if (!LocaleManager::localeManager()) return europeanAsset;
    switch (Languages::FontOf(LocaleManager::localeManager()->localeName())) {
        case FontSlot::Chinese: return chineseAsset;
        case FontSlot::Japanese: return japaneseAsset;
        case FontSlot::Korean: return koreanAsset;
        case FontSlot::Russian: return russianAsset;
        case FontSlot::Turkish: return turkishAsset;
        case FontSlot::European: break;
    }
    return europeanAsset;
}

float LocaleFontPicker::GetOutline() {
    if (!LocaleManager::localeManager()) return EUROPEAN_OUTLINE;
    return Languages::OutlineOf(LocaleManager::localeManager()->localeName());
}

}  // namespace tavlin
