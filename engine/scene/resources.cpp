/*
 * Reads resource records from disk and keeps them in two caches: raw JSON by path, and typed
 * objects that the Load template builds from those records. One reset hook empties both.
 */
#include "engine/scene/resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/scene/build_settings.h"

namespace engine {
namespace {
// The hook is added here only; Load passes through LoadRecord before it stores a typed value, so
// the hook exists by then.
std::unordered_map<std::string, std::shared_ptr<const nlohmann::ordered_json>>& Records() {
    static std::unordered_map<std::string, std::shared_ptr<const nlohmann::ordered_json>> records;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook("resources", [] { Resources::Reset(); });
    }
    return records;
}
}  // namespace

std::unordered_map<std::string, std::shared_ptr<void>>& Resources::Typed() {
    static std::unordered_map<std::string, std::shared_ptr<void>> typed;
    return typed;
}

std::shared_ptr<const nlohmann::ordered_json> Resources::LoadRecord(const std::string& path) {
    auto& records = Records();
    if (auto it = records.find(path); it != records.end()) return it->second;
    // Refuses ".." anywhere in the path, so even "a..b" fails. Refused paths are never stored, so
    // checking the cache first cannot let one through.
    if (path.find("..") != std::string::npos || (!path.empty() && path[0] == '/')) {
        Log::Error("Resources: refused path '" + path + "'");
        return nullptr;
    }
    std::string file = BuildSettings::dataDir() + "/resources/" + path + ".json";
    auto text = Files::ReadAllText(file);
    if (!text) {
        Log::Error("Resources: nothing at '" + path + "'");
        return nullptr;
    }
    auto j = ParseJson(*text, file, JsonBlank::Error);  // logs why it is not JSON
    if (!j) return nullptr;
    if (!j->is_object()) {
        Log::Error(file + ": not a JSON object");
        return nullptr;
    }
    auto record = std::make_shared<const nlohmann::ordered_json>(std::move(*j));
    // Failures are not stored; a missing file is looked for, and logged, on each call.
    records[path] = record;
    return record;
}

bool Resources::CheckType(const nlohmann::ordered_json& record, const std::string& path, const std::string& typeName) {
    auto t = record.find("type");
    if (t == record.end() || !t->is_string() || t->get<std::string>() != typeName) {
        Log::Error("Resources: '" + path + "' is not a " + typeName);
        return false;
    }
    return true;
}

// Callers that still hold a shared pointer keep their record or value alive; later loads read the
// file again.
void Resources::Reset() {
    Records().clear();
    Typed().clear();
}

}  // namespace engine
