#pragma once
// Ref<T>: a weak handle to an object or component. It reads as null once the target is
// destroyed, so statics, lists and save records can hold one safely across frames.
#include <cstdint>
#include <type_traits>

#include "engine/object/object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Assign(other.get()); }

    Ref& operator=(T* target) {
        Assign(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        index_ = kNone;
        return *this;
    }

    T* get() const {
        if (index_ == kNone) return nullptr;
        Object* o = HandleTable::Resolve(index_, generation_);
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(o);
        else
            return dynamic_cast<T*>(o);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // True when this handle was ever pointed at something, destroyed or not.
    bool assigned() const { return index_ != kNone; }

private:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    void Assign(T* target) {
        if (!target) {
            index_ = kNone;
            return;
        }
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>)
            o = target;
        else
            o = dynamic_cast<const Object*>(target);
        if (!o || o->IsDestroyed()) {
            index_ = kNone;
            return;
        }
        index_ = o->handleIndex();
        generation_ = o->handleGeneration();
    }
    uint32_t index_ = kNone;
    uint32_t generation_ = 0;
};

}  // namespace engine
