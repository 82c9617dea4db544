#include "game/hud/active_player_indicator.h"

#include "engine/core/log.h"

namespace tavlin {

void ActivePlayerIndicator::SelectPerson(engine::Behaviour* child) {
    selected = child;
    engine::Log::Info("Active player marker on " + (child ? child->gameObject()->name() : std::string("nobody")));
}

void ActivePlayerIndicator::Awake() { instance_ = this; }

void ActivePlayerIndicator::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

}  // namespace tavlin
