#include "game/save/assign_ids.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/guid.h"

namespace tavlin {
namespace {

using json = engine::ordered_json;

constexpr const char* kSaveType = "GameObjectSave";
constexpr const char* kTableType = "ReferenceTable";

std::string TextOf(const json& o, const char* key) {
    auto it = o.find(key);
    return (it != o.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

bool IsRef(const json& j) {
    if (!j.is_object() || j.size() != 1) return false;
    auto it = j.find("$ref");
    return it != j.end() && it->is_string();
}

json Ref(const std::string& id) { return json{{"$ref", id}}; }

// Rebuilds o with `key` right after `after` (first when `after` is null), keeping the rest in
// order, so that new ids sit where a person reading the file expects them.
void PutAfter(json& o, const char* after, const char* key, json value) {
    json out = json::object();
    bool placed = false;
    if (!after) {
        out[key] = value;
        placed = true;
    }
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key() == key) continue;
        out[it.key()] = std::move(it.value());
        if (!placed && it.key() == after) {
            out[key] = value;
            placed = true;
        }
    }
    if (!placed) out[key] = std::move(value);
    o = std::move(out);
}

class IdPass {
public:
    IdPass(json& objects, std::string_view source, IdPassReport& report)
        : objects_(objects), source_(source), report_(report) {}

    void Run() {
        CollectExisting();
        FindDropped();
        // Object ids first, as the loader indexes them before anything else: of two equal ids
        // the earlier object keeps its own.
        for (size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i].is_object()) Claim(objects_[i], "id", nullptr, NameOf(objects_[i]), !dropped_[i]);
        for (size_t i = 0; i < objects_.size(); ++i) {
            json& o = objects_[i];
            if (!o.is_object()) continue;
            Claim(o, "transformId", "id", NameOf(o), !dropped_[i]);
            ClaimComponentIds(o, !dropped_[i]);
        }
        std::vector<std::string> saves;
        for (size_t i = 0; i < objects_.size(); ++i) {
            json& o = objects_[i];
            if (!o.is_object() || dropped_[i]) continue;
            std::string saveId = Initialize(o);
            if (!saveId.empty()) saves.push_back(saveId);
        }
        FillTable(saves);
    }

private:
    static std::string NameOf(const json& o) {
        std::string name = TextOf(o, "name");
        return name.empty() ? "GameObject" : name;
    }

    void CollectExisting() {
        for (const json& o : objects_) {
            if (!o.is_object()) continue;
            for (const char* key : {"id", "transformId"})
                if (std::string id = TextOf(o, key); !id.empty()) existing_.insert(id);
            auto comps = o.find("components");
            if (comps == o.end() || !comps->is_array()) continue;
            for (const json& c : *comps)
                if (c.is_object())
                    if (std::string id = TextOf(c, "id"); !id.empty()) existing_.insert(id);
        }
    }

    // "EditorOnly" objects and everything below them never reach the player: no records.
    void FindDropped() {
        dropped_.assign(objects_.size(), 0);
        std::unordered_map<std::string, size_t> indexById;
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (!objects_[i].is_object()) continue;
            std::string id = TextOf(objects_[i], "id");
            if (!id.empty()) indexById.emplace(id, i);
            if (TextOf(objects_[i], "tag") == "EditorOnly") dropped_[i] = 1;
        }
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t i = 0; i < objects_.size(); ++i) {
                if (dropped_[i] || !objects_[i].is_object()) continue;
                auto p = indexById.find(TextOf(objects_[i], "parent"));
                if (p != indexById.end() && dropped_[p->second]) dropped_[i] = changed = true;
            }
        }
    }

    std::string NewId() {
        std::string id;
        do id = engine::Guid::NewGuid();
        while (existing_.count(id) || seen_.count(id));
        return id;
    }

    // entry[key] keeps its id unless it has none or an earlier entry holds it. Entries that
    // never reach the player are left as they are; their ids only count as taken.
    std::string Claim(json& entry, const char* key, const char* after, const std::string& objectName, bool edit) {
        std::string id = TextOf(entry, key);
        if (!edit) {
            if (!id.empty()) seen_.insert(id);
            return id;
        }
        if (id.empty()) {
            id = NewId();
            PutAfter(entry, after, key, id);
            ++report_.idsAssigned;
        } else if (seen_.count(id)) {
            id = NewId();
            entry[key] = id;
            ++report_.idsRerolled;
            engine::Log::Info("new id for " + objectName + ", id: " + id);
        }
        seen_.insert(id);
        return id;
    }

    void ClaimComponentIds(json& o, bool edit) {
        auto comps = o.find("components");
        if (comps == o.end() || !comps->is_array()) return;
        for (json& c : *comps)
            if (c.is_object()) Claim(c, "id", "type", NameOf(o), edit);
    }

    // The object's GameObjectSave lists every component of the object; returns its id.
    std::string Initialize(json& o) {
        std::string name = NameOf(o);
        if (!o.contains("components") || o["components"].is_null()) o["components"] = json::array();
        json& comps = o["components"];
        if (!comps.is_array()) {
            engine::Log::Error(std::string(source_) + ": object '" + name +
                               "': field 'components' is not a list; no ids listed for it");
            return {};
        }
        json* save = nullptr;
        for (json& c : comps)
            if (c.is_object() && TextOf(c, "type") == kSaveType) {
                save = &c;
                break;
            }
        if (!save) {
            std::string id = NewId();
            seen_.insert(id);
            ++report_.idsAssigned;
            ++report_.savesAdded;
            comps.push_back(json{{"type", kSaveType},
                                 {"id", id},
                                 {"enabled", true},
                                 {"fields", json{{"values", json::array()}, {"dontSaveObject", false}}}});
            save = &comps.back();
        }

        std::vector<std::string> ids{TextOf(o, "transformId")};
        for (const json& c : comps)
            if (c.is_object()) ids.push_back(TextOf(c, "id"));
        std::unordered_set<std::string> ofObject(ids.begin(), ids.end());

        if (!save->contains("fields") || !(*save)["fields"].is_object()) (*save)["fields"] = json::object();
        json& fields = (*save)["fields"];
        if (!fields.contains("values") || !fields["values"].is_array()) fields["values"] = json::array();
        json& values = fields["values"];

        // Last to first, so removing keeps the indexes still to visit.
        std::unordered_set<std::string> listed;
        for (size_t i = values.size(); i-- > 0;) {
            const json& v = values[i];
            if (!IsRef(v) || !ofObject.count(v["$ref"].get<std::string>())) {
                values.erase(i);
                ++report_.valuesDropped;
            }
        }
        json kept = json::array();
        for (json& v : values) {
            std::string id = v["$ref"].get<std::string>();
            if (listed.insert(id).second) kept.push_back(std::move(v));
            else ++report_.valuesDropped;
        }
        values = std::move(kept);
        for (const std::string& id : ids) {
            if (listed.count(id)) continue;
            values.push_back(Ref(id));
            listed.insert(id);
            ++report_.valuesAdded;
        }
        return TextOf(*save, "id");
    }

    void FillTable(const std::vector<std::string>& saves) {
        json* table = nullptr;
        for (size_t i = 0; i < objects_.size(); ++i) {
            json& o = objects_[i];
            if (!o.is_object() || dropped_[i]) continue;
            auto comps = o.find("components");
            if (comps == o.end() || !comps->is_array()) continue;
            for (json& c : *comps) {
                if (!c.is_object() || TextOf(c, "type") != kTableType) continue;
                if (!table) {
                    table = &c;
                } else {
                    engine::Log::Warning(std::string(source_) + ": object '" + NameOf(o) +
                                         "' holds a second ReferenceTable; only the first is filled");
                }
            }
        }
        if (!table) {
            engine::Log::Warning(std::string(source_) +
                                 ": the scene has no ReferenceTable; its objects have ids but no table lists them");
            return;
        }
        if (!table->contains("fields") || !(*table)["fields"].is_object()) (*table)["fields"] = json::object();
        json data = json::array();
        for (const std::string& id : saves) data.push_back(Ref(id));
        (*table)["fields"]["data"] = std::move(data);
        report_.tableEntries = static_cast<int>(saves.size());
    }

    json& objects_;
    std::string_view source_;
    IdPassReport& report_;
    std::unordered_set<std::string> existing_;
    std::unordered_set<std::string> seen_;
    std::vector<char> dropped_;
};

void Format(std::string& out, const json& j, int indent) {
    auto scalarList = [](const json& a) {
        for (const json& e : a)
            if (e.is_structured()) return false;
        return true;
    };
    if (j.is_object() && !j.empty() && !IsRef(j)) {
        std::string pad(static_cast<size_t>(indent + 2), ' ');
        out += "{\n";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += pad;
            engine::AppendJson(out, json(it.key()));
            out += ": ";
            Format(out, it.value(), indent + 2);
        }
        out += "\n" + std::string(static_cast<size_t>(indent), ' ') + "}";
    } else if (j.is_array() && !j.empty() && !scalarList(j)) {
        std::string pad(static_cast<size_t>(indent + 2), ' ');
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            if (i) out += ",\n";
            out += pad;
            Format(out, j[i], indent + 2);
        }
        out += "\n" + std::string(static_cast<size_t>(indent), ' ') + "]";
    } else if (j.is_array() && !j.empty()) {
        out += "[";
        for (size_t i = 0; i < j.size(); ++i) {
            if (i) out += ", ";
            engine::AppendJson(out, j[i]);
        }
        out += "]";
    } else if (IsRef(j)) {
        out += "{\"$ref\": ";
        engine::AppendJson(out, j["$ref"]);
        out += "}";
    } else {
        engine::AppendJson(out, j);
    }
}

}  // namespace

bool AssignIds(json& scene, std::string_view source, IdPassReport* report) {
    IdPassReport local;
    IdPassReport& r = report ? *report : local;
    r = IdPassReport{};
    if (!scene.is_object()) {
        engine::Log::Error(std::string(source) + ": a scene must be a JSON object");
        return false;
    }
    auto objects = scene.find("objects");
    if (objects == scene.end() || !objects->is_array()) {
        engine::Log::Error(std::string(source) + ": field 'objects' must be a list");
        return false;
    }
    IdPass(*objects, source, r).Run();
    return true;
}

int AssignMissingIds(const std::string& sceneFile) {
    auto text = engine::Files::ReadAllText(sceneFile);
    if (!text) return 1;
    auto scene = engine::ParseJson(*text, sceneFile);
    if (!scene) {
        engine::Log::Error(sceneFile + ": not a JSON document; nothing changed");
        return 1;
    }
    // Fresh ids for every run: a fixed seed would hand two scenes the same ones.
    engine::Guid::SeedFromClock();
    IdPassReport report;
    if (!AssignIds(*scene, sceneFile, &report)) return 1;
    if (!engine::Files::WriteAllText(sceneFile, FormatSceneJson(*scene))) return 1;
    engine::Log::Info(sceneFile + ": " + std::to_string(report.idsAssigned) + " ids assigned, " +
                      std::to_string(report.idsRerolled) + " duplicates replaced, " +
                      std::to_string(report.savesAdded) + " GameObjectSave added, " +
                      std::to_string(report.valuesAdded) + " components listed, " +
                      std::to_string(report.valuesDropped) + " stale entries dropped");
    return 0;
}

std::string FormatSceneJson(const json& scene) {
    std::string out;
    Format(out, scene, 0);
    out += "\n";
    return out;
}

}  // namespace tavlin
