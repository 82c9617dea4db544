#pragma once
// The exit-confirmation canvas ("MenuExitConfirmationCanvas"). Once it is shown, a quit that
// the player confirms here is let through.
#include "engine/object/game_object.h"

namespace tavlin {

class ConfirmationCanvas : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace tavlin
