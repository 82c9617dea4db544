#include "engine/scene/message_registry.h"

#include <unordered_map>
#include <vector>

#include "engine/core/call_guard.h"
#include "engine/object/game_object.h"

namespace engine {
namespace {

struct Registration {
    std::type_index type;
    MessageRegistry::Handler handler;
    MessageRegistry::Kind kind;
};

struct Tables {
    // name -> every class that registered it
    std::unordered_map<std::string, std::vector<Registration>> byName;
    // (target's dynamic class, name) -> the handler that answers it, or none; filled on first use
    std::unordered_map<std::type_index, std::unordered_map<std::string, const Registration*>> resolved;
};

Tables& T() {
    static Tables t;
    return t;
}

// The registration that answers a target of this class: the most derived of the classes it is.
const Registration* Resolve(const Component& target, const std::string& name) {
    auto& t = T();
    auto& perClass = t.resolved[std::type_index(typeid(target))];
    auto cached = perClass.find(name);
    if (cached != perClass.end()) return cached->second;
    const Registration* best = nullptr;
    auto it = t.byName.find(name);
    if (it != t.byName.end())
        for (const Registration& r : it->second) {
            if (!r.kind.accepts(target)) continue;
            // r is more derived than best when every r is a best.
            if (!best || best->kind.isBaseOf(r.kind)) best = &r;
        }
    perClass.emplace(name, best);
    return best;
}

}  // namespace

void MessageRegistry::Add(std::type_index type, const std::string& name, Handler handler, Kind kind) {
    auto& t = T();
    auto& list = t.byName[name];
    t.resolved.clear();  // pointers into the lists may move
    for (auto& r : list)
        if (r.type == type) {
            r.handler = std::move(handler);
            return;
        }
    list.push_back({type, std::move(handler), kind});
}

bool MessageRegistry::Send(Component& target, std::string_view name, const MessageArgument& argument) {
    const Registration* r = Resolve(target, std::string(name));
    if (!r) return false;
    GuardedCall([&] { r->handler(target, argument); });
    return true;
}

int SendMessage(GameObject* object, std::string_view name, const MessageArgument& argument) {
    if (!object) return 0;
    int received = 0;
    // The component list may change inside a handler; walk a copy.
    std::vector<Component*> targets;
    for (auto& c : object->components()) targets.push_back(c.get());
    for (Component* c : targets)
        if (!c->IsDestroyed() && MessageRegistry::Send(*c, name, argument)) ++received;
    return received;
}

}  // namespace engine
