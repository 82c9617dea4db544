#pragma once
// DebugSettingsManager: the debugging aids of a build, off for players unless a scene object
// sets `isUsable`. Two stored switches ("showStates": the version label and the registered
// debug drawings; "showLog": the log console), three keys (Tab, BackQuote, F12 unlocks every
// extra), and the registry of debug drawings other components add.
#include <string>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class DebugSettingsManager : public engine::Behaviour {
public:
    bool isUsable = false;
    engine::Event<> OnGUIFunctions;
    std::string versionString;

    static DebugSettingsManager* debugSettingsManager() { return instance_.get(); }
    static void debugSettingsManager(DebugSettingsManager* m) { instance_ = m; }

    bool showStates() const { return showStates_; }
    void showStates(bool value);
    bool showLog() const { return showLog_; }
    void showLog(bool value);

    // The immediate-mode pass: the console, then (with showStates) the label and drawings.
    void OnGUI();

    template <class V>
    void Fields(V& v) {
        v("isUsable", isUsable);
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadSettings();
    void UnlockAllExtras();
    bool showStates_ = false;
    bool showLog_ = false;
    int guiToken_ = 0;
    static inline engine::Ref<DebugSettingsManager> instance_;
};

}  // namespace tavlin
