/*
 * Answers from the owning object and reports changes of the enabled flag to the World.
 */
#include "engine/object/component.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace engine {

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before attachment only the flag is stored.
    if (gameObject_) World::Get().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    // gameObject_ is read last: awoken_ starts false, which stops the test while no object is set.
    return enabled_ && awoken_ && !IsDestroyed() && gameObject_->activeInHierarchy();
}

}  // namespace engine
