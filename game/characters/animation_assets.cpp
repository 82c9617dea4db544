/*
 * Loads lists of animation records and transition tables from JSON files under the data folder and
 * shares them through a cache keyed by the path without ".json". The Load functions look in the
 * cache, then read the file and build the asset; the Parse functions build from given text and do
 * not store their result. Building a table resolves its record references through FindRecord,
 * which loads the lists they name into the cache. A failed load returns null and is not cached, so
 * a later request reads the file again.
 */
#include "game/characters/animation_assets.h"

#include <unordered_map>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/safe_join.h"
#include "engine/scene/fields.h"

namespace tavlin::AnimationAssets {
namespace {

// Tables are shared as mutable objects: a change made through one pointer is seen by everyone who
// holds the same cached table.
struct Cache {
    std::unordered_map<std::string, std::shared_ptr<const AnimationDataList>> lists;
    std::unordered_map<std::string, std::shared_ptr<AnimationTransitionTable>> tables;
    bool hooked = false;
};

Cache& C() {
    static Cache c;
    // The flag is set before the hook is added and survives a reset, so the hook is registered
    // once. Assets still held elsewhere outlive the clearing through their shared pointers.
    if (!c.hooked) {
        c.hooked = true;
        engine::Engine::AddResetHook("animation assets", [] {
            C().lists.clear();
            C().tables.clear();
        });
    }
    return c;
}

// "animations/walker_table.json" and "animations/walker_table" are one asset.
std::string Key(std::string_view path) {
    std::string key(path);
    // The length test keeps size() - 5 from wrapping round on short names. A bare ".json" becomes
    // an empty key.
    if (key.size() >= 5 && key.compare(key.size() - 5, 5, ".json") == 0) key.resize(key.size() - 5);
    return key;
}

// The file of an asset under the data folder; none (logged) for a name that would leave it.
std::optional<std::string> AssetFile(const std::string& key) {
    return engine::SafeJoinPath(engine::Application::dataPath(), key + ".json");
}

std::optional<engine::ordered_json> ReadDocument(const std::string& key) {
    auto file = AssetFile(key);
    auto text = file ? engine::Files::ReadAllText(*file) : std::nullopt;
    if (!text) return std::nullopt;  // logged by the reader
    auto j = engine::ParseJson(*text, key + ".json");
    if (!j) engine::Log::Error(key + ".json: no animation asset in the file");
    return j;
}

std::shared_ptr<AnimationDataList> DataListFrom(const engine::ordered_json& j, const std::string& key) {
    const std::string source = key + ".json";
    if (!engine::ExpectObject(j, source)) return nullptr;
    auto it = j.find("animAndSoundData");
    if (it == j.end() || !it->is_array()) {
        engine::Log::Error(source + ": \"animAndSoundData\" must be a list of records");
        return nullptr;
    }
    auto list = std::make_shared<AnimationDataList>();
    // A bad entry is logged and dropped while the others stay, so positions in the list can differ
    // from those in the file; the messages use the file's.
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& entry = (*it)[i];
        std::string where = source + " animAndSoundData[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            engine::Log::Error(where + ": expected a record");
            continue;
        }
        auto record = std::make_shared<AnimAndSoundData>();
        engine::FieldReader reader(entry, where, nullptr);
        record->Fields(reader);
        reader.ReportUnknown();
        if (record->name.empty()) {
            engine::Log::Error(where + ": a record needs a \"name\"");
            continue;
        }
        // The key is a full reference: record "run" of "animations/walker" becomes
        // "animations/walker#run", which FindRecord can split again.
        record->assetKey = key + "#" + record->name;
        list->animAndSoundData.push_back(std::move(record));
    }
    return list;
}

}  // namespace

std::shared_ptr<AnimationDataList> ParseDataList(std::string_view text, const std::string& path) {
    std::string key = Key(path);
    auto j = engine::ParseJson(text, key + ".json");
    return j ? DataListFrom(*j, key) : nullptr;
}

std::shared_ptr<const AnimationDataList> LoadDataList(const std::string& path) {
    std::string key = Key(path);
    Cache& c = C();
    if (auto it = c.lists.find(key); it != c.lists.end()) return it->second;
    auto j = ReadDocument(key);
    std::shared_ptr<const AnimationDataList> list = j ? DataListFrom(*j, key) : nullptr;
    if (list) c.lists.emplace(key, list);
    return list;
}

AnimRecord FindRecord(std::string_view reference, std::string_view defaultList) {
    std::string_view listPath = defaultList, name = reference;
    // The first '#' splits: "a#b#c" is record "b#c" of list "a". A bare "run" uses the default
    // list, while "#run" has an empty list path and fails below.
    if (auto hash = reference.find('#'); hash != std::string_view::npos) {
        listPath = reference.substr(0, hash);
        name = reference.substr(hash + 1);
    }
    if (listPath.empty()) {
        engine::Log::Error("Animation record '" + std::string(reference) + "' names no record list");
        return nullptr;
    }
    // Names are not checked for duplicates; the first match in file order wins.
    if (auto list = LoadDataList(std::string(listPath)))
        for (const AnimRecord& r : list->animAndSoundData)
            if (r->name == name) return r;
    engine::Log::Error("Animation record '" + std::string(reference) + "' was not found");
    return nullptr;
}

std::shared_ptr<AnimationTransitionTable> ParseTable(std::string_view text, const std::string& path) {
    std::string key = Key(path);
    std::string source = key + ".json";
    auto j = engine::ParseJson(text, source);
    if (!j || !engine::ExpectObject(*j, source)) return nullptr;
    // While this is empty, references without '#' have no list to look in and fail in FindRecord.
    std::string records;
    engine::ReadKey(*j, "records", records, source);
    return AnimationTransitionTable::FromJson(*j, source, [&](const std::string& ref) {
        return FindRecord(ref, Key(records));
    });
}

std::shared_ptr<AnimationTransitionTable> LoadTable(const std::string& path) {
    std::string key = Key(path);
    Cache& c = C();
    if (auto it = c.tables.find(key); it != c.tables.end()) return it->second;
    auto file = AssetFile(key);
    auto text = file ? engine::Files::ReadAllText(*file) : std::nullopt;
    auto table = text ? ParseTable(*text, key) : nullptr;
    if (table) c.tables.emplace(key, table);
    else engine::Log::Error(key + ".json: the transition table did not load");
    return table;
}

engine::ordered_json TableToJson(AnimationTransitionTable& table) {
    return table.ToJson([](const AnimRecord& r) -> engine::ordered_json {
        // A missing record, or one without a key, is written as JSON null. The others get the full
        // reference, so reading them back does not depend on the table's default list.
        if (!r || r->assetKey.empty()) return nullptr;
        return r->assetKey;
    });
}

}  // namespace tavlin::AnimationAssets
