#pragma once
// Messages by name for SendMessage and clip events: per component class, a name maps to a
// handler taking nothing, a float, an int, a string or an object. No reflection: outside names
// reach only the handlers listed here.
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

    static void Add(std::type_index type, const std::string& name, Handler handler);

    template <class T>
    static void Register(const std::string& name, void (T::*method)()) {
        Add(typeid(T), name, [method](Component& c, const MessageArgument&) { (static_cast<T&>(c).*method)(); });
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
        });
    }

    // Calls the handler of that name on the component; false when its class has none.
    static bool Send(Component& target, std::string_view name, const MessageArgument& argument = {});
};

// Calls the named handler on every component of the object that has one; nothing when none
// has (no receiver is required). Returns how many received it.
int SendMessage(GameObject* object, std::string_view name, const MessageArgument& argument = {});

}  // namespace engine
