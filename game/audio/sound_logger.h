#pragma once
// SoundLogger: a debug record of the sounds each animation has posted, kept by the one
// logger of the run. SaveToFile writes it to "~/Documents/UnitLogs" and works in debug builds
// only (release builds leave the user's folders alone and warn).
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace tavlin {

struct LogData {
    std::string animName;
    std::vector<std::string> soundPlayed;
};

class SoundLogger : public engine::Behaviour {
public:
    static SoundLogger* soundLogger() { return soundLogger_.get(); }
    static inline std::vector<LogData> loggedSession;

    static void LogSound(std::string_view animName, std::string_view soundPlayed);
    static void LogSound(const LogData&, std::string_view) {}  // kept empty
    // The text SaveToFile writes.
    static std::string SessionText();
    static void SaveToFile();

    void Awake() override;
    void Start() override { loggedSession.clear(); }

private:
    static inline engine::Ref<SoundLogger> soundLogger_;
};

}  // namespace tavlin
