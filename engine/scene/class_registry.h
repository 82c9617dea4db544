#pragma once
// Classes by their saved name: a closed list of blank factories per base type. Saved files name
// state classes, so the name is the game's class name exactly as files spell it, stored at
// registration; an unknown name is an error, never a guess.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {

template <class Base>
class ClassRegistry {
public:
    template <class T>
    static void Register(const std::string& name) {
        static_assert(std::is_base_of_v<Base, T>);
        Factories()[name] = [] { return std::unique_ptr<Base>(new T()); };
        Names()[std::type_index(typeid(T))] = name;
    }
    // A blank instance of the named class, or null with a logged error.
    static std::unique_ptr<Base> Create(std::string_view name) {
        auto& f = Factories();
        auto it = f.find(std::string(name));
        if (it == f.end()) {
            Log::Error("Unknown class '" + std::string(name) + "'");
            return nullptr;
        }
        return it->second();
    }
    static bool Contains(std::string_view name) { return Factories().count(std::string(name)) > 0; }
    // The registered name of the object's exact class, or empty.
    static const std::string& NameOf(const Base& object) {
        static const std::string none;
        auto& n = Names();
        auto it = n.find(std::type_index(typeid(object)));
        return it == n.end() ? none : it->second;
    }
    template <class T>
    static const std::string& NameOf() {
        static const std::string none;
        auto& n = Names();
        auto it = n.find(std::type_index(typeid(T)));
        return it == n.end() ? none : it->second;
    }

private:
    static std::unordered_map<std::string, std::function<std::unique_ptr<Base>()>>& Factories() {
        static std::unordered_map<std::string, std::function<std::unique_ptr<Base>()>> f;
        return f;
    }
    static std::unordered_map<std::type_index, std::string>& Names() {
        static std::unordered_map<std::type_index, std::string> n;
        return n;
    }
};

}  // namespace engine
