#pragma once
// ReferenceIds: a scene component's save id {object id, component id} and the component an id
// names, for the overlays that save a reference. The stage's reference table installs its
// answers when it wakes; without them every id is empty and names nothing.
#include <string>

namespace engine {
class Component;
}

namespace tavlin {

class ReferenceIds {
public:
    struct Id {
        std::string objectId;
        std::string componentId;
    };

    class Table {
    public:
        virtual ~Table() = default;
        virtual Id IdOf(const engine::Component* component) const = 0;
        virtual engine::Component* Find(const Id& id) const = 0;
    };

    static Id IdOf(const engine::Component* component) { return table_ ? table_->IdOf(component) : Id{}; }
    static engine::Component* Find(const Id& id) { return table_ ? table_->Find(id) : nullptr; }
    template <class T> static T* Find(const Id& id) { return dynamic_cast<T*>(Find(id)); }

    // For the reference table.
    static void SetTable(const Table* table) { table_ = table; }

private:
    static inline const Table* table_ = nullptr;
};

}  // namespace tavlin
