/*
 * Keeps the table of component types and copies components through it. Types sit in one list for
 * the whole process, with two indexes into it, one by saved name and one by C++ type. Copying runs
 * a component's field list twice: a writer turns the source into JSON, then a reader fills the
 * target from it. A type must be registered before a lookup or copy can find it.
 */
#include "engine/scene/component_registry.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/string_hash.h"

namespace engine {
namespace {
struct Registry {
    // Both maps below store positions in this list, not pointers, so they stay right when it
    // grows.
    std::vector<ComponentType> types;
    std::unordered_map<std::string, size_t, StringHash, std::equal_to<>> byName;
    std::unordered_map<std::type_index, size_t> byType;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

void ComponentRegistry::Add(ComponentType type) {
    auto& r = R();
    if (auto it = r.byName.find(type.name); it != r.byName.end()) {
        r.byType[type.type] = it->second;
        r.types[it->second] = std::move(type);
        return;
    }
    size_t index = r.types.size();
    r.byName[type.name] = index;
    r.byType[type.type] = index;
    r.types.push_back(std::move(type));
}

// The pointer leads into the list, so a later Add of a new name can invalidate it.
const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& r = R();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : &r.types[it->second];
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto& r = R();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : &r.types[it->second];
}

const std::string& ComponentRegistry::NameOf(const Component& c) {
    static const std::string none;
    const ComponentType* t = Find(std::type_index(typeid(c)));
    return t ? t->name : none;
}

bool ComponentRegistry::CopyFields(const Component& from, Component& to,
                                   const std::function<Object*(Object*)>& remap) {
    if (typeid(from) != typeid(to)) return false;
    const ComponentType* t = Find(std::type_index(typeid(from)));
    if (!t) return false;
    // A type without a field list counts as copied, but OnFieldsWritten is not called.
    if (!t->write || !t->read) return true;
    // Through the field list: references keep pointing at the same objects.
    std::vector<Object*> targets;
    // An id here is just a position in targets: the first non-null reference is written as "0",
    // the second as "1", and Resolve below turns them back into objects.
    FieldWriter writer([&](Object* o) {
        targets.push_back(remap ? remap(o) : o);
        return std::to_string(targets.size() - 1);
    });
    t->write(from, writer);
    RefResolver refs;
    FieldReader reader(writer.result(), "copy of " + t->name, &refs);
    t->read(to, reader);
    refs.Resolve([&](const std::string& id) -> Object* {
        size_t i = std::stoul(id);
        return i < targets.size() ? targets[i] : nullptr;
    });
    // Comes after Resolve, so the component sees its references already set.
    to.OnFieldsWritten();
    return true;
}

Component* GetCopyOf(GameObject* object, const Component& from) {
    const ComponentType* t = ComponentRegistry::Find(std::type_index(typeid(from)));
    if (!t) {
        Log::Error("GetCopyOf: the class of a component on '" + from.name() + "' is not registered");
        return nullptr;
    }
    auto c = t->create();
    ComponentRegistry::CopyFields(from, *c);
    c->SetEnabled(from.enabled());
    return object->AddComponent(std::move(c));
}

const std::string& Component::TypeName() const { return ComponentRegistry::NameOf(*this); }

}  // namespace engine
