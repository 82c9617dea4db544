#pragma once
// Resources by path: data/resources/<path>.json, one typed record
//   { "type": "LanguageAsset", "fields": { ... } }
// read through the type's Fields visitor. A missing or damaged file gives null and an error.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/scene/fields.h"

namespace engine {

class Resources {
public:
    // The raw record, or null with a logged error naming the path.
    static std::shared_ptr<const nlohmann::ordered_json> LoadRecord(const std::string& path);

    // Reads the record into a fresh T (T has Fields); the record's "type" must be `typeName`.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path, const std::string& typeName) {
        auto key = path + "#" + typeName;
        auto& cache = Typed();
        if (auto it = cache.find(key); it != cache.end()) return std::static_pointer_cast<T>(it->second);
        auto record = LoadRecord(path);
        if (!record || !CheckType(*record, path, typeName)) return nullptr;
        auto value = std::make_shared<T>();
        static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
        auto f = record->find("fields");
        FieldReader reader(f == record->end() ? empty : *f, "resources/" + path + ".json", nullptr);
        value->Fields(reader);
        reader.ReportUnknown();
        cache[key] = value;
        return value;
    }

    static void Reset();

private:
    static bool CheckType(const nlohmann::ordered_json& record, const std::string& path, const std::string& typeName);
    static std::unordered_map<std::string, std::shared_ptr<void>>& Typed();
};

}  // namespace engine
