#include "engine/scene/message_registry.h"

#include <unordered_map>

#include "engine/object/call_guard.h"
#include "engine/object/game_object.h"

namespace engine {
namespace {
std::unordered_map<std::type_index, std::unordered_map<std::string, MessageRegistry::Handler>>& Table() {
    static std::unordered_map<std::type_index, std::unordered_map<std::string, MessageRegistry::Handler>> t;
    return t;
}
}  // namespace

void MessageRegistry::Add(std::type_index type, const std::string& name, Handler handler) {
    Table()[type][name] = std::move(handler);
}

bool MessageRegistry::Send(Component& target, std::string_view name, const MessageArgument& argument) {
    auto& t = Table();
    auto it = t.find(std::type_index(typeid(target)));
    if (it == t.end()) return false;
    auto h = it->second.find(std::string(name));
    if (h == it->second.end()) return false;
    GuardedCall([&] { h->second(target, argument); });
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
