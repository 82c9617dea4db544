/*
 * Keeps the display and three Prefs keys in step: SetResolution writes both, while waking and
 * regaining focus read the keys back onto the display.
 */
#include "game/ui/resolution_manager.h"

#include "engine/io/prefs.h"

namespace tavlin {

using engine::Prefs;

void ResolutionManager::Awake() {
    if (instance_ && instance_.get() != this) {
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    availableResolutions = engine::Display::resolutions();
    LoadCurrentResolution();
}

void ResolutionManager::OnDestroy() {
    // A duplicate that is being destroyed must leave the registered instance in place.
    if (instance_.get() == this) instance_ = nullptr;
}

bool ResolutionManager::ApplyStored() {
    // Both size keys are required. A missing mode key counts as full screen, since its default of
    // 1 is above 0.
    if (!Prefs::HasKey(RESOLUTION_WIDTH_NAME) || !Prefs::HasKey(RESOLUTION_HEIGHT_NAME)) return false;
    fullScreen = Prefs::GetInt(FULL_SCREEN, 1) > 0;
    engine::Display::SetResolution(Prefs::GetInt(RESOLUTION_WIDTH_NAME), Prefs::GetInt(RESOLUTION_HEIGHT_NAME), fullScreen);
    return true;
}

void ResolutionManager::LoadCurrentResolution() {
    if (ApplyStored()) return;
    // First run: the present state becomes the stored one, so later focus changes have something
    // to apply.
    const engine::Resolution now = engine::Display::currentResolution();
    Prefs::SetInt(RESOLUTION_WIDTH_NAME, now.width);
    Prefs::SetInt(RESOLUTION_HEIGHT_NAME, now.height);
    Prefs::SetInt(FULL_SCREEN, engine::Display::fullScreen() ? 1 : 0);
}

void ResolutionManager::OnApplicationFocus(bool focused) {
    if (focused) ApplyStored();
}

void ResolutionManager::SetResolution(int width, int height, bool full) {
    engine::Display::SetResolution(width, height, full);
    Prefs::SetInt(RESOLUTION_WIDTH_NAME, width);
    Prefs::SetInt(RESOLUTION_HEIGHT_NAME, height);
    Prefs::SetInt(FULL_SCREEN, full ? 1 : 0);
    Prefs::Save();
}

}  // namespace tavlin
