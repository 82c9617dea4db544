/*
 * Turns scene JSON into live objects in two stages. Parsing checks the outer shape and keeps the
 * object list as JSON in SceneData; BuildScene then walks that list in several passes, because
 * parents and references may name objects that come later in the file. Ids are held as views into
 * the JSON, so the SceneData must stay alive and unchanged during a build. Bad entries are mostly
 * logged and skipped or left at a default, so one mistake does not lose the scene.
 */
#include "engine/scene/scene_data.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "engine/core/application.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/hierarchy_depth.h"
#include "engine/scene/id_table.h"

namespace engine {
using json = nlohmann::ordered_json;
using namespace std::string_view_literals;  // keys as views compare their lengths first

std::shared_ptr<SceneData> SceneData::Parse(std::string_view text, std::string_view source) {
    auto doc = ParseJson(text, source, JsonBlank::Error);  // logs why it is not JSON
    if (!doc) return nullptr;
    return FromJson(std::move(*doc), source);
}

std::shared_ptr<SceneData> SceneData::LoadFile(const std::string& path) {
    auto text = Files::ReadAllText(path);  // logs why it cannot
    return text ? Parse(*text, path) : nullptr;
}

// Takes the document by value so its object list can be moved out, not copied. A wrong outer shape
// or a failed depth check rejects the whole scene, while a bad entry in the list costs only that
// entry.
std::shared_ptr<SceneData> SceneData::FromJson(json doc, std::string_view sourceView) {
    std::string source(sourceView);
    if (!doc.is_object()) {
        Log::Error(source + ": a scene must be a JSON object");
        return nullptr;
    }
    auto objects = doc.find("objects"sv);
    if (objects == doc.end() || !objects->is_array()) {
        Log::Error(source + ": field 'objects' must be a list");
        return nullptr;
    }
    auto data = std::make_shared<SceneData>();
    data->source = source;
    if (auto n = doc.find("name"sv); n != doc.end() && n->is_string()) data->name = n->get<std::string>();
    // Entries that are not objects cannot be built at all; drop them here with a message.
    if (std::all_of(objects->begin(), objects->end(), [](const json& o) { return o.is_object(); })) {
        data->objects = std::move(*objects);
    } else {
        data->objects.get_ref<json::array_t&>().reserve(objects->size());
        for (size_t i = 0; i < objects->size(); ++i) {
            json& o = (*objects)[i];
            if (!o.is_object()) {
                // The number is the position in the source list, so entries skipped earlier still
                // count.
                Log::Error(source + ": object #" + std::to_string(i) + " is not a JSON object; skipped");
                continue;
            }
            data->objects.push_back(std::move(o));
        }
    }
    // Done on the cleaned list and before any object is made, so a refused scene leaves nothing
    // behind in the world.
    if (!CheckHierarchyDepth(data->objects, source)) return nullptr;
    return data;
}

namespace {

std::string Describe(const SceneData& d, const std::string& objectName) {
    return d.source + ": object '" + objectName + "'";
}

// `where` names the place for the message; only made when there is one to give.
// The entries of an object that the build reads, found in one pass over its keys (looked up
// one by one, each would scan them all again).
struct ObjectEntries {
    // A null pointer means the key is absent. The pointers lead into the document and do not own
    // anything.
    const json* name = nullptr;
    const json* id = nullptr;
    const json* parent = nullptr;
    const json* tag = nullptr;
    const json* layer = nullptr;
    const json* active = nullptr;
    const json* isStatic = nullptr;
    const json* ui = nullptr;
    const json* transform = nullptr;
    const json* transformId = nullptr;
    const json* components = nullptr;

    // Pairs each known key with the address of its member, then fills the members in one walk over
    // the object. Other keys are passed over without a message. The table of addresses lives only
    // during construction, so an entry may be moved afterwards.
    explicit ObjectEntries(const json& o) {
        const std::pair<std::string_view, const json**> known[] = {
            {"name", &name},     {"id", &id},         {"parent", &parent},       {"tag", &tag},
            {"layer", &layer},   {"active", &active}, {"static", &isStatic},     {"ui", &ui},
            {"transform", &transform}, {"transformId", &transformId}, {"components", &components}};
        // Guards get_ref below, which throws on any other JSON type; the pointers then all stay
        // null.
        if (!o.is_object()) return;
        for (const auto& [key, value] : o.get_ref<const json::object_t&>())
            for (const auto& [name, slot] : known)
                if (key == name) {
                    *slot = &value;
                    break;
                }
    }
};

// `where` names the place for the message; only made when there is one to give.
template <class T, class Where>
bool Get(const json* it, const char* key, T& out, const Where& where) {
    // Absent and null both mean "not given": no message, and out keeps its value. Callers rely on
    // this to leave an object's default in place.
    if (!it || it->is_null()) return false;
    if constexpr (std::is_same_v<T, std::string_view>) {
        // A view into the document, which outlives the build.
        if (it->is_string()) {
            out = it->template get_ref<const std::string&>();
            return true;
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) {
            out = it->template get<bool>();
            return true;
        }
    } else {
        // The condition depends on T, so it stops the build only when Get is used with some other
        // type.
        static_assert(std::is_same_v<T, std::string_view> || std::is_same_v<T, bool>);
    }
    Log::Error(where() + ": field '" + key + "' has the wrong type");
    return false;
}

// Finds the key itself, for component entries, which have no ObjectEntries made for them.
template <class T, class Where>
bool Get(const json& o, const char* key, T& out, const Where& where) {
    auto it = o.find(std::string_view(key));
    return Get(it == o.end() ? nullptr : &*it, key, out, where);
}

// "parent": the parent's id, plain or written like every other reference, {"$ref": id}.
template <class Where>
void ReadParent(const json* it, std::string_view& out, const Where& where) {
    if (!it || it->is_null()) return;
    const json* id = it;
    if (it->is_object()) {
        auto ref = it->find("$ref"sv);
        // The reference must be the only key: {"$ref": "a"} is accepted, {"$ref": "a", "x": 1} is
        // reported.
        id = ref != it->end() && it->size() == 1 ? &*ref : nullptr;
    }
    // {"$ref": null} counts as having no parent, just like a plain null.
    if (id && id->is_null()) return;
    if (!id || !id->is_string()) {
        Log::Error(where() + ": field 'parent' must be an id or {\"$ref\": id}");
        return;
    }
    out = id->get_ref<const std::string&>();
}

// Without a transform entry the object's transform is left as created. With one, position,
// rotation and scale are all set, and those missing from the entry take the defaults declared
// here, scale being 1 on each axis.
template <class Where>
void ReadTransform(const json* tr, Transform* t, const Where& where) {
    if (!tr || tr->is_null()) return;
    if (!tr->is_object()) {
        Log::Error(where() + ": field 'transform' must be an object");
        return;
    }
    Vector3 p, s{1, 1, 1};
    if (auto it = tr->find("position"sv); it != tr->end() && !ReadFieldValue(*it, p))
        Log::Error(where() + ": transform field 'position' has the wrong type");
    if (auto it = tr->find("scale"sv); it != tr->end() && !ReadFieldValue(*it, s))
        Log::Error(where() + ": transform field 'scale' has the wrong type");
    Quaternion q;
    if (auto it = tr->find("rotation"sv); it != tr->end()) {
        // Rotation has three forms: a number is degrees about z (90 becomes Euler(0, 0, 90)), a
        // list is Euler angles, and anything else is read as a quaternion.
        if (it->is_number()) {
            if (auto degrees = JsonFloat(*it)) q = Quaternion::Euler(0, 0, *degrees);
            else Log::Error(where() + ": transform field 'rotation' must be a finite number in float range");
        } else if (it->is_array()) {
            Vector3 e;
            if (ReadFieldValue(*it, e)) q = Quaternion::Euler(e);
            else Log::Error(where() + ": transform field 'rotation' has the wrong type");
        } else if (!ReadFieldValue(*it, q)) {
            Log::Error(where() + ": transform field 'rotation' has the wrong type");
        }
    }
    if (auto it = tr->find("sizeDelta"sv); it != tr->end()) {
        Vector2 sd;
        if (ReadFieldValue(*it, sd)) t->SetSizeDelta(sd);
    }
    t->SetLocalPosition(p);
    t->SetLocalRotation(q);
    t->SetLocalScale(s);
}

}  // namespace

// The order of passes matters: collect ids, find parent indices, settle what is dropped, create
// objects and read fields, link parents, resolve references, place the roots, wake them. Returns
// the roots in file order.
std::vector<GameObject*> BuildScene(const SceneData& data, const BuildOptions& options) {
    World& world = World::Get();
    const json& objects = data.objects;
    size_t n = objects.size();
    // The largest size_t, which no index into the list can reach.
    constexpr size_t kNone = static_cast<size_t>(-1);
    // Ids are views into the document, which outlives the build.
    std::vector<std::string_view> ids(n), parents(n);
    std::vector<std::string> names(n);
    std::vector<ObjectEntries> entries;
    entries.reserve(n);
    IdTable<size_t> indexById(n);
    for (size_t i = 0; i < n; ++i) {
        const ObjectEntries& e = entries.emplace_back(objects[i]);
        names[i] = e.name && e.name->is_string() ? e.name->get<std::string>() : "GameObject";
        auto where = [&] { return Describe(data, names[i]); };
        Get(e.id, "id", ids[i], where);
        ReadParent(e.parent, parents[i], where);
        // If objects 0 and 2 both say "a", the table keeps a at 0 and object 2 loses its id.
        // Object 2 is still built, but parents and references naming "a" reach object 0.
        if (!ids[i].empty() && !indexById.TryEmplace(ids[i], i).second) {
            Log::Error(where() + ": duplicate id " + std::string(ids[i]) + "; the first object keeps it");
            ids[i] = {};
        }
    }
    // A separate pass, since a child may be listed before its parent. An id that is not found
    // stays kNone and is reported when parents are linked.
    std::vector<size_t> parentIndex(n, kNone);
    for (size_t i = 0; i < n; ++i) {
        if (parents[i].empty()) continue;
        if (const size_t* p = indexById.Find(parents[i])) parentIndex[i] = *p;
    }
    // "EditorOnly" objects and everything below them never reach the player. Each object is
    // settled once: up to its first settled ancestor, then that answer down the path.
    enum : char { kUnsettled, kKept, kDropped, kOnPath };
    std::vector<char> dropped(n, kUnsettled);
    for (size_t i = 0; i < n; ++i) {
        std::string_view tag;
        if (Get(entries[i].tag, "tag", tag, [&] { return Describe(data, names[i]); }) && tag == "EditorOnly" &&
            !Application::isEditor())
            dropped[i] = kDropped;
    }
    std::vector<size_t> path;
    // Say 0 lies under 1, 1 under 2, and 2 is tagged. Starting at 0 the path becomes 0, 1 and
    // stops at 2, which is already dropped, so both are dropped too. If 0 and 1 are each other's
    // parent, the walk meets 0 again as kOnPath and keeps both. Marking the path is what ends such
    // a loop.
    for (size_t i = 0; i < n; ++i) {
        path.clear();
        size_t j = i;
        while (j != kNone && dropped[j] == kUnsettled) {
            dropped[j] = kOnPath;
            path.push_back(j);
            j = parentIndex[j];
        }
        char settled = (j == kNone || dropped[j] == kOnPath) ? char(kKept) : dropped[j];  // a loop of parents is kept
        for (size_t k : path) dropped[k] = settled;
    }
    // Turns the states into 0 or 1. Without this kKept, which is not zero, would also pass the
    // test below and no object would be built.
    for (char& d : dropped) d = d == kDropped;

    // Stays index for index with the JSON list; a null marks a dropped object, and later passes
    // test for it.
    std::vector<GameObject*> made(n, nullptr);
    // Objects, their transforms and components by id; the keys are views into the document.
    IdTable<Object*> lookup(3 * n);  // about an object, its transform and a component each
    // Collects references while fields are read; they are looked up only after every object and
    // component has been created.
    RefResolver refs;
    for (size_t i = 0; i < n; ++i) {
        if (dropped[i]) continue;
        const ObjectEntries& e = entries[i];
        auto where = [&] { return Describe(data, names[i]); };
        GameObject* go = world.CreateObject(names[i], /*building=*/true);
        made[i] = go;
        if (!ids[i].empty()) {
            lookup.Set(ids[i], go);
            if (options.keepFileIds) go->SetFileId(std::string(ids[i]));
        }
        std::string_view tag;
        if (Get(e.tag, "tag", tag, where)) go->SetTag(std::string(tag));
        // A layer is given by name or as a whole number; a negative result from NameToLayer means
        // the name is unknown.
        if (const json* l = e.layer; l && !l->is_null()) {
            if (l->is_string()) {
                const std::string& layerName = l->get_ref<const std::string&>();
                int layer = BuildSettings::NameToLayer(layerName);
                if (layer < 0) Log::Error(where() + ": unknown layer '" + layerName + "'");
                else go->SetLayer(layer);
            } else if (auto number = JsonInteger(*l, 0, 31)) {
                go->SetLayer(static_cast<int>(*number));
            } else {
                Log::Error(where() + ": field 'layer' must be a layer name or a number from 0 to 31");
            }
        }
        // Shared by the three reads below; its value is used only when Get succeeds, so nothing
        // carries over from one key to the next.
        bool flag = true;
        if (Get(e.active, "active", flag, where)) go->SetActive(flag);
        if (Get(e.isStatic, "static", flag, where)) go->SetStatic(flag);
        if (Get(e.ui, "ui", flag, where)) go->SetUIRect(flag);
        ReadTransform(e.transform, go->transform(), where);
        if (const json* tid = e.transformId; tid && tid->is_string()) {
            const std::string& transformId = tid->get_ref<const std::string&>();
            // Entered before this object's components are read, so a component that claims the
            // same id is refused as a duplicate.
            lookup.Set(transformId, go->transform());
            if (options.keepFileIds) go->transform()->SetFileId(transformId);
        }

        const json* comps = e.components;
        if (!comps || comps->is_null()) continue;
        if (!comps->is_array()) {
            Log::Error(where() + ": field 'components' must be a list");
            continue;
        }
        // The extra one is for the transform, which sits in the same component list.
        go->ReserveComponents(1 + comps->size());
        for (const json& c : *comps) {
            if (!c.is_object()) {
                Log::Error(where() + ": a component entry is not a JSON object");
                continue;
            }
            std::string_view type;
            if (!Get(c, "type", type, where)) {
                Log::Error(where() + ": a component has no 'type'");
                continue;
            }
            const ComponentType* ct = ComponentRegistry::Find(type);
            if (!ct) {
                Log::Error(where() + ": unknown component type '" + std::string(type) + "'");
                continue;
            }
            auto cwhere = [&] { return where() + " component '" + std::string(type) + "'"; };
            auto comp = ct->create();
            bool enabled = true;
            if (Get(c, "enabled", enabled, cwhere)) comp->SetEnabled(enabled);
            std::string_view cid;
            // indexById is asked as well because it already knows the ids of objects not yet
            // built, which lookup does not. A component refused here is still added; it only goes
            // without an id.
            if (Get(c, "id", cid, cwhere)) {
                // Object ids, this object's own among them, are taken; so is any id seen so far.
                if (indexById.Contains(cid) || (cid == ids[i] && !cid.empty()) ||
                    !lookup.TryEmplace(cid, comp.get()).second) {
                    Log::Error(cwhere() + ": duplicate id " + std::string(cid) + "; the first keeps it");
                } else if (options.keepFileIds) {
                    comp->SetFileId(std::string(cid));
                }
            }
            if (auto f = c.find("fields"sv); f != c.end() && !f->is_null()) {
                if (!f->is_object()) {
                    Log::Error(cwhere() + ": field 'fields' must be an object");
                } else if (ct->read) {
                    FieldReader reader(*f, cwhere, &refs);
                    ct->read(*comp, reader);
                    reader.ReportUnknown();
                } else if (!f->empty()) {
                    // This type reads no fields, so a reader that has consumed nothing is used to
                    // report the keys given.
                    FieldReader reader(*f, cwhere, &refs);
                    reader.ReportUnknown();
                }
            }
            // Ownership passes to the object here. The address stored in lookup stays right,
            // because moving the smart pointer does not move the component.
            go->AddComponent(std::move(comp));
        }
    }
    // Parents, once every object exists; each child list made at its size.
    std::vector<uint32_t> childCount(n, 0);
    // Used only to reserve space. Links refused below may be counted too, which makes the
    // reservation larger but changes nothing else.
    for (size_t i = 0; i < n; ++i)
        if (made[i] && parentIndex[i] != kNone && parentIndex[i] != i) ++childCount[parentIndex[i]];
    for (size_t i = 0; i < n; ++i)
        if (made[i] && childCount[i] > 0) made[i]->transform()->ReserveChildren(childCount[i]);
    std::vector<GameObject*> roots;
    for (size_t i = 0; i < n; ++i) {
        if (!made[i]) continue;
        GameObject* parent = nullptr;
        // Each refusal leaves the object at the root, so it is still built. For a loop, take 0 and
        // 1 as each other's parent: 0 goes under 1 first, then 1 finds 0 already below it and
        // stays a root.
        if (!parents[i].empty()) {
            size_t p = parentIndex[i];
            if (p == kNone || !made[p]) {
                Log::Error(Describe(data, names[i]) + ": parent id " + std::string(parents[i]) +
                           " is missing; kept at the root");
            } else if (p == i) {
                Log::Error(Describe(data, names[i]) + ": is its own parent; kept at the root");
            } else if (made[p]->transform()->IsChildOf(made[i]->transform())) {
                Log::Error(Describe(data, names[i]) + ": parent id " + std::string(parents[i]) +
                           " lies below it (the parents make a loop); kept at the root");
            } else {
                parent = made[p];
            }
        }
        // Passing false keeps the pose read from the file as local to the parent.
        if (parent) made[i]->transform()->SetParent(parent->transform(), false);
    }
    // Asks the transforms, not the file's parent ids, so objects whose parent was refused are
    // included.
    for (size_t i = 0; i < n; ++i)
        if (made[i] && !made[i]->transform()->parent()) roots.push_back(made[i]);
    // An id that names nothing built, such as one belonging to a dropped object, resolves to null.
    refs.Resolve([&](const std::string& id) -> Object* {
        Object* const* o = lookup.Find(id);
        return o ? *o : nullptr;
    });
    // The pose is set while the root has no parent, so it equals the world pose. SetParent then
    // keeps it in the world or treats it as local, as keepWorld says. The scale from the file is
    // not overridden.
    for (GameObject* r : roots) {
        if (options.overridePose) {
            r->transform()->SetLocalPosition(options.position);
            r->transform()->SetLocalRotation(options.rotation);
        }
        if (options.parent) r->transform()->SetParent(options.parent, options.keepWorld);
    }
    // A loop of its own, so that no root is woken before all of them are linked, resolved and
    // placed.
    for (GameObject* r : roots) world.Awaken(r);
    return roots;
}

}  // namespace engine
