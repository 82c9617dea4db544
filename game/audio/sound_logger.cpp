/*
 * Keeps one list for the whole run of animation names, each with the distinct sounds posted for
 * it, and turns that list into text or a file. The list and the logger reference are static, so
 * LogSound needs no object, but it records nothing until Awake has registered a logger. The first
 * logger to wake is kept and later ones destroy themselves. An engine reset hook clears both
 * pieces of shared state.
 */
#include "game/audio/sound_logger.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"

namespace tavlin {

void SoundLogger::Awake() {
    // The static initialiser runs once per process, so a second logger waking does not add the
    // hook again.
    static const bool hooked = [] {
        engine::Engine::AddResetHook("SoundLogger", [] {
            soundLogger_ = nullptr;
            loggedSession.clear();
        });
        return true;
    }();
    (void)hooked;
    if (soundLogger_) {
        engine::Destroy(this);
        return;
    }
    soundLogger_ = this;
}

void SoundLogger::LogSound(std::string_view animName, std::string_view soundPlayed) {
    if (!soundLogger_) return;
    auto entry = std::find_if(loggedSession.begin(), loggedSession.end(),
                              [&](const LogData& d) { return d.animName == animName; });
    if (entry == loggedSession.end()) {
        loggedSession.push_back({std::string(animName), {}});
        // push_back may move the vector's storage, so the iterator has to be taken again before it
        // is used.
        entry = loggedSession.end() - 1;
    }
    auto& sounds = entry->soundPlayed;
    // A sound is kept once per animation: "step", "step", "cloth" for one name leaves one entry
    // with two sounds.
    if (std::find(sounds.begin(), sounds.end(), soundPlayed) == sounds.end()) sounds.emplace_back(soundPlayed);
}

std::string SoundLogger::SessionText() {
    std::string text;
    for (const LogData& d : loggedSession) {
        text += "\n\nAnimation: " + d.animName + "\nPlayed Sounds\n";
        for (const std::string& s : d.soundPlayed) text += "    " + s + "\n";
    }
    return text;
}

void SoundLogger::SaveToFile() {
#ifdef NDEBUG
    engine::Log::Warning("SoundLogger.SaveToFile writes only in debug builds");
#else
    const char* home = std::getenv("HOME");
    if (!home) home = std::getenv("USERPROFILE");
    if (!home) {
        engine::Log::Warning("SoundLogger: no user profile folder");
        return;
    }
    // With an error code, create_directories reports failure here instead of throwing; it is
    // checked together with the opening of the file.
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(home) / "Documents" / "UnitLogs";
    std::filesystem::create_directories(folder, ec);
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%y%m%d_%H_%M", std::localtime(&now));
    std::ofstream out(folder / (std::string("SoundsPlayedLog") + stamp + ".txt"));
    if (ec || !out) {
        engine::Log::Warning("SoundLogger: cannot write into " + folder.string());
        return;
    }
    out << SessionText();
#endif
}

}  // namespace tavlin
