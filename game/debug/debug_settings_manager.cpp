/*
 * Runs the debug overlay and its hotkeys. Awake claims the single instance, restores the saved
 * switches and hooks into the debug GUI; OnDestroy undoes the hook and the claim. Update flips the
 * switches, whose setters also save them, and OnGUI reads them on each call to decide what is
 * drawn.
 */
#include "game/debug/debug_settings_manager.h"

#include <fstream>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/io/prefs.h"
#include "engine/ui/debug_gui.h"
#include "game/debug/my_log.h"
#include "game/ui/extras_manager.h"
#include "game/ui/stub_chapters_manager.h"

namespace tavlin {

void DebugSettingsManager::Awake() {
    // A duplicate leaves before it loads settings or hooks into the GUI, so nothing is drawn
    // twice.
    if (instance_) {
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    // The revision stamping of version.txt is done by the build, never by the game.
    LoadSettings();
    guiToken_ = engine::DebugGui::Add([this] { OnGUI(); });
}

void DebugSettingsManager::OnDestroy() {
    // The callback captures this object, so it must not outlive it.
    if (guiToken_) engine::DebugGui::Remove(guiToken_);
    guiToken_ = 0;
    if (instance_.get() == this) instance_ = nullptr;
}

void DebugSettingsManager::LoadSettings() {
    if (!isUsable) return;
    if (engine::Prefs::HasKey("showStates"))
        showStates_ = engine::Prefs::GetInt("showStates") != 0;
    else
        engine::Prefs::SetInt("showStates", 0);
    // This goes through the setter, unlike showStates, because a saved 1 must also subscribe the
    // console to the log.
    if (engine::Prefs::HasKey("showLog"))
        showLog(engine::Prefs::GetInt("showLog") != 0);
    else
        engine::Prefs::SetInt("showLog", 0);
    std::ifstream version(engine::Application::dataPath() + "/version.txt");
    std::string line;
    if (version && std::getline(version, line)) versionString = line;
}

void DebugSettingsManager::showStates(bool value) {
    showStates_ = value;
    engine::Prefs::SetInt("showStates", value ? 1 : 0);
}

void DebugSettingsManager::showLog(bool value) {
    // In the editor nothing changes, not even the saved preference.
    if (engine::Application::isEditor()) return;
    showLog_ = value;
    if (MyLog* console = MyLog::instance()) {
        if (value)
            console->SubscribeToLog();
        else
            console->UnsubscribeToLog();
    }
    engine::Prefs::SetInt("showLog", value ? 1 : 0);
}

void DebugSettingsManager::Update() {
    if (!isUsable) return;
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Tab)) showStates(!showStates_);
    if (Input::GetKeyDown(KeyCode::BackQuote)) showLog(!showLog_);
    if (Input::GetKeyDown(KeyCode::F12)) UnlockAllExtras();
}

void DebugSettingsManager::UnlockAllExtras() {
    auto extrasList = StubChaptersManager().GetExtras();
    ExtrasManager* extras = ExtrasManager::instance();
    if (!extras) return;
    extras->RecalcMaxLevelIndex(100);
    for (const ExtrasData& e : extrasList) extras->UnlockExtra(e.title);
}

void DebugSettingsManager::OnGUI() {
    // The log has its own switch and is drawn before the test below, so it shows even with states
    // off.
    if (showLog_)
        if (MyLog* console = MyLog::instance()) console->OnGUIFunction();
    // The editor draws the version and the subscribed functions whatever the switch says.
    if (!showStates_ && !engine::Application::isEditor()) return;
    if (!versionString.empty()) engine::DebugGui::Label({0, 0, 200, 200}, versionString);
    OnGUIFunctions.Raise();
}

}  // namespace tavlin
