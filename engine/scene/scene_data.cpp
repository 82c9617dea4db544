#include "engine/scene/scene_data.h"

#include <fstream>
#include <sstream>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/application.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/component_registry.h"

namespace engine {
using json = nlohmann::ordered_json;

std::shared_ptr<SceneData> SceneData::Parse(std::string_view text, std::string_view source) {
    auto doc = ParseJson(text, source, JsonBlank::Error);  // logs why it is not JSON
    if (!doc) return nullptr;
    return FromJson(std::move(*doc), source);
}

std::shared_ptr<SceneData> SceneData::LoadFile(const std::string& path) {
    auto text = Files::ReadAllText(path);  // logs why it cannot
    return text ? Parse(*text, path) : nullptr;
}

std::shared_ptr<SceneData> SceneData::FromJson(json doc, std::string_view sourceView) {
    std::string source(sourceView);
    if (!doc.is_object()) {
        Log::Error(source + ": a scene must be a JSON object");
        return nullptr;
    }
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) {
        Log::Error(source + ": field 'objects' must be a list");
        return nullptr;
    }
    auto data = std::make_shared<SceneData>();
    data->source = source;
    if (auto n = doc.find("name"); n != doc.end() && n->is_string()) data->name = n->get<std::string>();
    // Entries that are not objects cannot be built at all; drop them here with a message.
    for (size_t i = 0; i < objects->size(); ++i) {
        json& o = (*objects)[i];
        if (!o.is_object()) {
            Log::Error(source + ": object #" + std::to_string(i) + " is not a JSON object; skipped");
            continue;
        }
        data->objects.push_back(std::move(o));
    }
    return data;
}

namespace {

std::string Describe(const SceneData& d, const std::string& objectName) {
    return d.source + ": object '" + objectName + "'";
}

// `where` names the place for the message; only made when there is one to give.
template <class T, class Where>
bool Get(const json& o, const char* key, T& out, const Where& where) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return false;
    try {
        out = it->get<T>();
        return true;
    } catch (const std::exception&) {
        if constexpr (std::is_invocable_v<Where>)
            Log::Error(where() + ": field '" + key + "' has the wrong type");
        else
            Log::Error(where + ": field '" + key + "' has the wrong type");
        return false;
    }
}

void ReadTransform(const json& o, Transform* t, const std::string& where) {
    auto tr = o.find("transform");
    if (tr == o.end() || tr->is_null()) return;
    if (!tr->is_object()) {
        Log::Error(where + ": field 'transform' must be an object");
        return;
    }
    Vector3 p, s{1, 1, 1};
    if (auto it = tr->find("position"); it != tr->end() && !ReadFieldValue(*it, p))
        Log::Error(where + ": transform field 'position' has the wrong type");
    if (auto it = tr->find("scale"); it != tr->end() && !ReadFieldValue(*it, s))
        Log::Error(where + ": transform field 'scale' has the wrong type");
    Quaternion q;
    if (auto it = tr->find("rotation"); it != tr->end()) {
        if (it->is_number()) {
            if (auto degrees = JsonFloat(*it)) q = Quaternion::Euler(0, 0, *degrees);
            else Log::Error(where + ": transform field 'rotation' must be a finite number in float range");
        } else if (it->is_array()) {
            Vector3 e;
            if (ReadFieldValue(*it, e)) q = Quaternion::Euler(e);
            else Log::Error(where + ": transform field 'rotation' has the wrong type");
        } else if (!ReadFieldValue(*it, q)) {
            Log::Error(where + ": transform field 'rotation' has the wrong type");
        }
    }
    if (auto it = tr->find("sizeDelta"); it != tr->end()) {
        Vector2 sd;
        if (ReadFieldValue(*it, sd)) t->SetSizeDelta(sd);
    }
    t->SetLocalPosition(p);
    t->SetLocalRotation(q);
    t->SetLocalScale(s);
}

}  // namespace

std::vector<GameObject*> BuildScene(const SceneData& data, const BuildOptions& options) {
    World& world = World::Get();
    const json& objects = data.objects;
    size_t n = objects.size();
    std::vector<std::string> ids(n), parents(n), names(n);
    std::unordered_map<std::string, size_t> indexById;
    for (size_t i = 0; i < n; ++i) {
        const json& o = objects[i];
        auto name = o.find("name");
        names[i] = name != o.end() && name->is_string() ? name->get<std::string>() : "GameObject";
        auto where = [&] { return Describe(data, names[i]); };
        Get(o, "id", ids[i], where);
        Get(o, "parent", parents[i], where);
        if (!ids[i].empty()) {
            if (indexById.count(ids[i])) {
                Log::Error(Describe(data, names[i]) + ": duplicate id " + ids[i] + "; the first object keeps it");
                ids[i].clear();
            } else {
                indexById[ids[i]] = i;
            }
        }
    }
    // "EditorOnly" objects and everything below them never reach the player.
    std::vector<char> dropped(n, 0);
    bool changed = true;
    for (size_t i = 0; i < n; ++i) {
        std::string tag;
        if (Get(objects[i], "tag", tag, [&] { return Describe(data, names[i]); }) && tag == "EditorOnly" &&
            !Application::isEditor())
            dropped[i] = 1;
    }
    while (changed) {
        changed = false;
        for (size_t i = 0; i < n; ++i) {
            if (dropped[i] || parents[i].empty()) continue;
            auto p = indexById.find(parents[i]);
            if (p != indexById.end() && dropped[p->second]) dropped[i] = changed = true;
        }
    }

    std::vector<GameObject*> made(n, nullptr);
    std::unordered_map<std::string, Object*> lookup;
    RefResolver refs;
    for (size_t i = 0; i < n; ++i) {
        if (dropped[i]) continue;
        const json& o = objects[i];
        std::string where = Describe(data, names[i]);
        GameObject* go = world.CreateObject(names[i], /*building=*/true);
        made[i] = go;
        if (!ids[i].empty()) {
            lookup[ids[i]] = go;
            if (options.keepFileIds) go->SetFileId(ids[i]);
        }
        std::string tag;
        if (Get(o, "tag", tag, where)) go->SetTag(tag);
        if (auto l = o.find("layer"); l != o.end() && !l->is_null()) {
            if (l->is_string()) {
                int layer = BuildSettings::NameToLayer(l->get<std::string>());
                if (layer < 0) Log::Error(where + ": unknown layer '" + l->get<std::string>() + "'");
                else go->SetLayer(layer);
            } else if (auto number = JsonInteger(*l, 0, 31)) {
                go->SetLayer(static_cast<int>(*number));
            } else {
                Log::Error(where + ": field 'layer' must be a layer name or a number from 0 to 31");
            }
        }
        bool flag = true;
        if (Get(o, "active", flag, where)) go->SetActive(flag);
        if (Get(o, "static", flag, where)) go->SetStatic(flag);
        if (Get(o, "ui", flag, where)) go->SetUIRect(flag);
        ReadTransform(o, go->transform(), where);
        if (auto tid = o.find("transformId"); tid != o.end() && tid->is_string()) {
            lookup[tid->get<std::string>()] = go->transform();
            if (options.keepFileIds) go->transform()->SetFileId(tid->get<std::string>());
        }

        auto comps = o.find("components");
        if (comps == o.end() || comps->is_null()) continue;
        if (!comps->is_array()) {
            Log::Error(where + ": field 'components' must be a list");
            continue;
        }
        for (const json& c : *comps) {
            if (!c.is_object()) {
                Log::Error(where + ": a component entry is not a JSON object");
                continue;
            }
            std::string type;
            if (!Get(c, "type", type, where)) {
                Log::Error(where + ": a component has no 'type'");
                continue;
            }
            const ComponentType* ct = ComponentRegistry::Find(type);
            if (!ct) {
                Log::Error(where + ": unknown component type '" + type + "'");
                continue;
            }
            std::string cwhere = where + " component '" + type + "'";
            auto comp = ct->create();
            bool enabled = true;
            if (Get(c, "enabled", enabled, cwhere)) comp->SetEnabled(enabled);
            std::string cid;
            if (Get(c, "id", cid, cwhere)) {
                if (lookup.count(cid) || indexById.count(cid) || (cid == ids[i] && !cid.empty())) {
                    Log::Error(cwhere + ": duplicate id " + cid + "; the first keeps it");
                } else {
                    lookup[cid] = comp.get();
                    if (options.keepFileIds) comp->SetFileId(cid);
                }
            }
            if (auto f = c.find("fields"); f != c.end() && !f->is_null()) {
                if (!f->is_object()) {
                    Log::Error(cwhere + ": field 'fields' must be an object");
                } else if (ct->read) {
                    FieldReader reader(*f, cwhere, &refs);
                    ct->read(*comp, reader);
                    reader.ReportUnknown();
                } else if (!f->empty()) {
                    FieldReader reader(*f, cwhere, &refs);
                    reader.ReportUnknown();
                }
            }
            go->AddComponent(std::move(comp));
        }
    }
    // Parents, once every object exists.
    std::vector<GameObject*> roots;
    for (size_t i = 0; i < n; ++i) {
        if (!made[i]) continue;
        GameObject* parent = nullptr;
        if (!parents[i].empty()) {
            auto p = indexById.find(parents[i]);
            if (p == indexById.end() || !made[p->second]) {
                Log::Error(Describe(data, names[i]) + ": parent id " + parents[i] + " is missing; kept at the root");
            } else if (p->second == i) {
                Log::Error(Describe(data, names[i]) + ": is its own parent; kept at the root");
            } else {
                parent = made[p->second];
            }
        }
        if (parent) made[i]->transform()->SetParent(parent->transform(), false);
    }
    for (size_t i = 0; i < n; ++i)
        if (made[i] && !made[i]->transform()->parent()) roots.push_back(made[i]);
    refs.Resolve([&](const std::string& id) -> Object* {
        auto it = lookup.find(id);
        return it == lookup.end() ? nullptr : it->second;
    });
    for (GameObject* r : roots) {
        if (options.overridePose) {
            r->transform()->SetLocalPosition(options.position);
            r->transform()->SetLocalRotation(options.rotation);
        }
        if (options.parent) r->transform()->SetParent(options.parent, options.keepWorld);
    }
    for (GameObject* r : roots) world.Awaken(r);
    return roots;
}

}  // namespace engine
