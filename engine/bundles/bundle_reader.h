#pragma once
// The bundle file format: one JSON document, a container of scenes and assets.
//
//   { "scenes": { "stage_06.json": { "name": "stage_06", "objects": [ ... ] } },
//     "assets": { "Mat_Ground": { "type": "Material", "color": {"r": 1, "g": 1, "b": 1, "a": 1} } } }
//
// Scenes are scene documents (engine/scene/scene_data.h); assets are JSON records whose
// "type" names their kind. Every entry is addressed by a plain file name ([A-Za-z0-9._-],
// not "." or ".."). Both parts are optional. A document with anything wrong is rejected
// whole: there are no partial bundles.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct SceneData;

struct BundleScene {
    std::string path;                    // the entry's name in "scenes"
    std::shared_ptr<SceneData> data;
};

struct BundleAsset {
    std::string name;
    std::string type;
    std::shared_ptr<const nlohmann::ordered_json> data;  // the whole record, "type" included
};

struct BundleContents {
    std::vector<BundleScene> scenes;     // in file order
    std::vector<BundleAsset> assets;     // in file order
};

// Reads and checks a bundle document; null with a logged error naming `source` and the entry.
std::unique_ptr<BundleContents> ReadBundle(std::string_view text, std::string_view source);

}  // namespace engine
