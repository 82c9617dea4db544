#pragma once
// Key-value settings kept in "<folder>/prefs.json", written atomically by Save. The file is
// an object in key order, each key holding its type and value:
//   {"menu_volume_music":{"type":"float","value":0.8},"showLog":{"type":"int","value":1}}
// A key keeps the type it was last set with, through saving and loading (2.0 stays a float);
// a get of another type returns the default. Setting another type replaces value and type.
//
// A damaged file is logged, its readable entries are kept and the file is renamed aside
// ("prefs.json.damaged-<n>") so the next Save does not destroy what could not be read.
// A file that is there but cannot be read at all (no permission, a folder) is left alone:
// Save refuses to replace it until the next Load.
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static constexpr const char* kFileName = "prefs.json";

    // Forgets what is in memory, remembers the folder and reads its file (if any).
    static void Load(const std::string& folder);
    // Writes every key to the file; false (logged) when it can't or no folder was loaded.
    static bool Save();
    // Clears memory and forgets the folder (tests).
    static void Reset();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    // NaN and infinities are refused (logged): JSON could not hold them.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static const std::string& folder();
    static std::string filePath();
};

}  // namespace engine
