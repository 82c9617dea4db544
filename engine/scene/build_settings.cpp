/*
 * Holds the one settings record that the static accessors read, and fills it from JSON. Load reads
 * and parses the file, then LoadFromJson builds a separate Data and installs it only when scenes,
 * tags, layers and sorting layers have passed their checks, so a failure there leaves the previous
 * settings in place. Ignored layer pairs are applied afterwards to the installed record. Lookups
 * answer unknown names and out-of-range numbers with a fallback value instead of an error.
 */
#include "engine/scene/build_settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

namespace engine {

// Built on first use. Each of the 32 mask words has all bits set, so every layer starts out
// colliding with every other and with itself.
BuildSettings::Data& BuildSettings::Get() {
    static Data d = [] {
        Data x;
        x.layers[0] = "Default";
        x.collisionMask.fill(0xFFFFFFFFu);
        return x;
    }();
    return d;
}

void BuildSettings::Reset() {
    Data& d = Get();
    d = Data{};
    d.layers[0] = "Default";
    d.collisionMask.fill(0xFFFFFFFFu);
    // The matrix was replaced, so work cached against the old version number has to be redone.
    ++collisionVersion_;
}

bool BuildSettings::Load(const std::string& dataDir) {
    std::string path = dataDir + "/build.json";
    auto text = Files::ReadAllText(path);  // logs why it cannot
    if (!text) return false;
    auto j = ParseJson(*text, path, JsonBlank::Error);  // logs why it is not JSON
    if (!j) return false;
    if (!j->is_object()) {
        Log::Error(path + ": not a JSON object");
        return false;
    }
    if (!LoadFromJson(*j, path)) return false;
    // Set only after success, so a failed load keeps the earlier folder along with the earlier
    // settings.
    Get().dataDir = dataDir;
    return true;
}

namespace {
// An optional list of names; false (logged) when it is something else.
bool ReadNames(const nlohmann::ordered_json& j, const char* key, const std::string& src, std::vector<std::string>& out) {
    auto it = j.find(key);
    // A missing field is fine and leaves `out` as it was.
    if (it == j.end()) return true;
    bool ok = it->is_array();
    // All entries are checked before one is copied, so `out` is untouched on failure.
    for (std::size_t i = 0; ok && i < it->size(); ++i) ok = (*it)[i].is_string();
    if (!ok) {
        Log::Error(src + ": field '" + key + "' must be a list of names");
        return false;
    }
    for (auto& name : *it) out.push_back(name.get<std::string>());
    return true;
}
}  // namespace

bool BuildSettings::LoadFromJson(const nlohmann::ordered_json& j, std::string_view source) {
    Data d;
    d.layers[0] = "Default";
    d.collisionMask.fill(0xFFFFFFFFu);
    // The whole record is replaced below, so the folder has to be carried over.
    d.dataDir = Get().dataDir;
    std::string src(source);
    auto scenes = j.find("scenes");
    if (scenes == j.end() || !scenes->is_array()) {
        Log::Error(src + ": field 'scenes' must be a list of scene files");
        return false;
    }
    for (auto& s : *scenes) {
        if (!s.is_string()) {
            Log::Error(src + ": every entry of 'scenes' must be a file path");
            return false;
        }
        std::string path = s.get<std::string>();
        d.scenes.push_back(path);
        // "scenes/main_menu.json" gives "main_menu". Both lists grow together, so one index serves
        // for path and name.
        d.sceneNames.push_back(std::filesystem::path(path).stem().string());
    }
    // Wrong types here are the author's mistake, not something to play on without.
    if (!ReadNames(j, "tags", src, d.tags)) return false;
    if (auto l = j.find("layers"); l != j.end()) {
        if (!l->is_object()) {
            Log::Error(src + ": field 'layers' must be an object of layer names and numbers");
            return false;
        }
        for (auto& [name, number] : l->items()) {
            auto index = JsonInteger(number, 0, 31);
            if (!index) {
                Log::Error(src + ": layer '" + name + "' needs a number from 0 to 31");
                return false;
            }
            // The file may rename layer 0, and if two names share a number the later one wins.
            d.layers[static_cast<std::size_t>(*index)] = name;
        }
    }
    if (!ReadNames(j, "sortingLayers", src, d.sortingLayers)) return false;
    // Installed before the pairs are read because NameToLayer and SetLayersCollide work on the
    // record behind Get().
    Get() = std::move(d);
    // Pairs that do not collide: [["Col_0", "Col_1"], ...].
    if (auto m = j.find("ignoredLayerPairs"); m != j.end() && m->is_array())
        for (auto& pair : *m) {
            // Unlike the fields above, a bad pair is logged and skipped, and the load still
            // succeeds.
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                Log::Error(src + ": every entry of 'ignoredLayerPairs' must be two layer names");
                continue;
            }
            int a = NameToLayer(pair[0].get<std::string>());
            int b = NameToLayer(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                Log::Error(src + ": unknown layer in 'ignoredLayerPairs'");
                continue;
            }
            SetLayersCollide(a, b, false);
        }
    return true;
}

// The reference points into the record, so don't keep it across a Load or Reset.
const std::string& BuildSettings::scenePath(int i) {
    static const std::string none;
    auto& d = Get();
    return i >= 0 && i < static_cast<int>(d.scenes.size()) ? d.scenes[i] : none;
}

const std::string& BuildSettings::sceneName(int i) {
    static const std::string none;
    auto& d = Get();
    return i >= 0 && i < static_cast<int>(d.sceneNames.size()) ? d.sceneNames[i] : none;
}

// Accepts the short name or the full path. The first match wins: with "a/level.json" and
// "b/level.json", "level" finds the former, and only the path reaches the latter.
int BuildSettings::sceneIndex(std::string_view name) {
    auto& d = Get();
    for (size_t i = 0; i < d.sceneNames.size(); ++i)
        if (d.sceneNames[i] == name || d.scenes[i] == name) return static_cast<int>(i);
    return -1;
}

bool BuildSettings::IsKnownTag(std::string_view tag) {
    auto& d = Get();
    if (d.tags.empty()) return true;
    for (auto& t : d.tags)
        if (t == tag) return true;
    return false;
}

int BuildSettings::NameToLayer(std::string_view name) {
    auto& d = Get();
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (d.layers[i] == name) return i;
    return -1;
}

const std::string& BuildSettings::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? Get().layers[layer] : none;
}

// Names on layers 0 and 3 give 1 | 8 = 9. Unknown names add nothing, so a list of only unknown
// names gives 0.
uint32_t BuildSettings::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

int BuildSettings::SortingLayerId(std::string_view name) {
    auto& s = Get().sortingLayers;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == name) return static_cast<int>(i);
    return 0;
}

// Bit b of word a holds the answer. Numbers outside 0 to 31 count as colliding, like the default.
bool BuildSettings::LayersCollide(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (Get().collisionMask[a] >> b) & 1u;
}

// Writes both halves to keep the matrix symmetric: for 2 and 5 it changes bit 5 of word 2 and bit
// 2 of word 5. The version goes up even if the pair already had that value, but not for numbers
// out of range.
void BuildSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& m = Get().collisionMask;
    ++collisionVersion_;
    if (collide) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
}

}  // namespace engine
