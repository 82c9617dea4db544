/*
 * Copies registered fields between components, comparing run-time types so that two base pointers
 * to objects of the same derived class still match.
 */
#include "game/core/game_object_extensions.h"

#include <typeinfo>

#include "engine/scene/component_registry.h"

namespace tavlin::GameObjectExtensions {

engine::Component* GetCopyOf(engine::Component* comp, const engine::Component* other) {
    if (!comp || !other || typeid(*comp) != typeid(*other)) return nullptr;
    engine::ComponentRegistry::CopyFields(*other, *comp);
    return comp;
}

}  // namespace tavlin::GameObjectExtensions
