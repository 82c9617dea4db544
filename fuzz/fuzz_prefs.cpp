// The settings store reads prefs.json from the player's folder, where anything may have been
// left: any bytes must load as the readable entries (the rest logged), and what loaded must
// save and load back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/io/prefs.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        // Memory-backed where there is one: every save is flushed to disk.
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path();
        std::string f = (base / ("fuzz_prefs_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetConsoleEnabled(false);
    const std::string& folder = Folder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder + "/" + engine::Prefs::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Prefs::Load(folder);
    // Probe a few keys of each type; then a save of what loaded must read back the same.
    const char* keys[] = {"a", "menu_volume_music", "showLog", ""};
    int ints[4];
    float floats[4];
    std::string strings[4];
    for (int i = 0; i < 4; ++i) {
        ints[i] = engine::Prefs::GetInt(keys[i], 7);
        floats[i] = engine::Prefs::GetFloat(keys[i], 0.5f);
        strings[i] = engine::Prefs::GetString(keys[i], "none");
    }
    if (engine::Prefs::Save()) {
        engine::Prefs::Load(folder);
        for (int i = 0; i < 4; ++i)
            if (engine::Prefs::GetInt(keys[i], 7) != ints[i] || engine::Prefs::GetFloat(keys[i], 0.5f) != floats[i] ||
                engine::Prefs::GetString(keys[i], "none") != strings[i])
                std::abort();
    }
    engine::Prefs::Reset();
    return 0;
}
