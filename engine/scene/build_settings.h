#pragma once
// The project's build settings from data/build.json: scenes in build order, tags, layers,
// sorting layers and the layer collision matrix.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class BuildSettings {
public:
    // Reads <dataDir>/build.json. On failure logs an error naming the file and returns false.
    static bool Load(const std::string& dataDir);
    static bool LoadFromJson(const nlohmann::ordered_json& j, std::string_view source);
    static void Reset();

    static const std::string& dataDir() { return Get().dataDir; }
    static int sceneCount() { return static_cast<int>(Get().scenes.size()); }
    // Path relative to the data folder ("scenes/main_menu.json").
    static const std::string& scenePath(int buildIndex);
    static const std::string& sceneName(int buildIndex);
    // -1 when no scene has the name.
    static int sceneIndex(std::string_view name);

    // With no tag list loaded every tag counts as known.
    static bool IsKnownTag(std::string_view tag);
    static const std::vector<std::string>& tags() { return Get().tags; }

    // Name to number, -1 when unknown; number to name, empty when unnamed.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static int SortingLayerId(std::string_view name);  // position in the ordered list, 0 when unknown
    static const std::vector<std::string>& sortingLayers() { return Get().sortingLayers; }
    // Whether layers a and b collide (the matrix; all collide by default).
    static bool LayersCollide(int a, int b);
    static void SetLayersCollide(int a, int b, bool collide);
    // Counts changes of the matrix, so work that depends on it can tell it is still current.
    static uint32_t collisionVersion() { return collisionVersion_; }

private:
    struct Data {
        std::string dataDir;
        std::vector<std::string> scenes;
        std::vector<std::string> sceneNames;
        std::vector<std::string> tags;
        std::array<std::string, 32> layers;
        std::vector<std::string> sortingLayers;
        std::array<uint32_t, 32> collisionMask;
    };
    static Data& Get();
    static inline uint32_t collisionVersion_ = 0;
};

}  // namespace engine
