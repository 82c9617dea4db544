#pragma once
// Messages by name for SendMessage and clip events: per component class, a name maps to a
// handler taking nothing, a float, an int, a string or an object. No reflection: outside names
// reach only the handlers listed here. A handler registered for a class also answers objects of
// its derived classes; the most derived registration that fits the target answers.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>

namespace engine {

class Component;
class GameObject;
class Object;

using MessageArgument = std::variant<std::monostate, float, int, std::string, Object*>;

class MessageRegistry {
public:
    using Handler = std::function<void(Component&, const MessageArgument&)>;

    // What the registry knows of a registered class without reflection: whether a component is
    // one, and whether another registered class derives from it (a thrown pointer of that class
    // is caught as a pointer of this one).
    struct Kind {
        bool (*accepts)(const Component&);
        void (*throwPointer)();
        bool (*catchesPointer)(void (*thrower)());
        bool isBaseOf(const Kind& other) const { return catchesPointer(other.throwPointer); }
    };
    template <class T>
    static Kind KindOf() {
        return {[](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                [] { throw static_cast<T*>(nullptr); },
                [](void (*thrower)()) {
                    try {
                        thrower();
                    } catch (T*) {
                        return true;
                    } catch (...) {
                    }
                    return false;
                }};
    }

    static void Add(std::type_index type, const std::string& name, Handler handler, Kind kind);

    template <class T>
    static void Register(const std::string& name, void (T::*method)()) {
        Add(typeid(T), name, [method](Component& c, const MessageArgument&) { (static_cast<T&>(c).*method)(); },
            KindOf<T>());
    }
    template <class T, class Arg>
    static void Register(const std::string& name, void (T::*method)(Arg)) {
        using Plain = std::remove_cvref_t<Arg>;
        Add(typeid(T), name, [method](Component& c, const MessageArgument& a) {
            if constexpr (std::is_same_v<Plain, float> || std::is_same_v<Plain, int> ||
                          std::is_same_v<Plain, std::string>) {
                if (auto* v = std::get_if<Plain>(&a)) (static_cast<T&>(c).*method)(*v);
                else (static_cast<T&>(c).*method)(Plain{});
            } else {
                Object* o = nullptr;
                if (auto* v = std::get_if<Object*>(&a)) o = *v;
                (static_cast<T&>(c).*method)(dynamic_cast<Plain>(o));
            }
        }, KindOf<T>());
    }

    // Calls the handler of that name on the component; false when its class has none.
    static bool Send(Component& target, std::string_view name, const MessageArgument& argument = {});
};

// Calls the named handler on every component of the object that has one; nothing when none
// has (no receiver is required). Returns how many received it.
int SendMessage(GameObject* object, std::string_view name, const MessageArgument& argument = {});

}  // namespace engine
