/*
 * Keeps the two-way lookup between an object's components and their scene-file ids.
 * PopulateDictionary must run first, since both lookups read only the map it fills and find
 * nothing until then. Component to id is a scan of the map, id to component a hash lookup.
 */
#include "game/save/game_object_save.h"

#include "game/save/string_touple.h"

namespace tavlin {
namespace {
// GetIdByReference returns by reference, so its fallback text has to outlive the call.
const std::string& EmptyGuidText() {
    static const std::string text(kEmptyGuid);
    return text;
}
}  // namespace

const std::string& GameObjectSave::id() const { return gameObject()->fileId(); }

bool GameObjectSave::isUIObject() const { return gameObject()->isUIRect(); }

void GameObjectSave::PopulateDictionary() {
    objects_.clear();
    objects_.reserve(values.size());
    for (const auto& ref : values) {
        engine::Component* c = ref.get();
        if (!c || c->fileId().empty()) continue;
        objects_.emplace(c->fileId(), ref);
    }
}

const std::string& GameObjectSave::GetIdByReference(const engine::Component* o) const {
    if (o)
        for (const auto& [key, ref] : objects_)
            if (ref.get() == o) return key;
    return EmptyGuidText();
}

engine::Component* GameObjectSave::GetReferenceById(std::string_view id) const {
    if (StringTouple::IsNullId(id)) return nullptr;
    auto it = objects_.find(std::string(id));
    return it == objects_.end() ? nullptr : it->second.get();
}

}  // namespace tavlin
