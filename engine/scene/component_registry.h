#pragma once
// Component types by name: the factory that adds one to an object, and its field reader,
// writer and copy. Registration is explicit (one function per folder), never static.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/object/game_object.h"
#include "engine/scene/fields.h"

namespace engine {

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(Component&, FieldReader&)> read;
    std::function<void(const Component&, FieldWriter&)> write;
};

class ComponentRegistry {
public:
    // T's fields are read through T::Fields(visitor) when it has one.
    template <class T>
    static void Register(std::string name) {
        ComponentType t;
        t.name = std::move(name);
        t.type = typeid(T);
        t.create = [] {
            std::unique_ptr<Component> c(new T());
            c->TakeEngineCallsOf<T>();
            return c;
        };
        if constexpr (HasFields<T, FieldReader>)
            t.read = [](Component& c, FieldReader& r) { static_cast<T&>(c).Fields(r); };
        if constexpr (HasFields<T, FieldWriter>)
            t.write = [](const Component& c, FieldWriter& w) { const_cast<T&>(static_cast<const T&>(c)).Fields(w); };
        Add(std::move(t));
    }
    static void Add(ComponentType type);
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    // The registered name of a component's class, or empty.
    static const std::string& NameOf(const Component& c);

    // Copies the authored fields of one component onto another of the same class; false for
    // another class or an unregistered one.
    // `remap` may redirect references (a copied tree points into the copy).
    static bool CopyFields(const Component& from, Component& to,
                           const std::function<Object*(Object*)>& remap = {});
};

// Adds a copy of `from` to `object`, with the same fields (same class only).
Component* GetCopyOf(GameObject* object, const Component& from);

}  // namespace engine
