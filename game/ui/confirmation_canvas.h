#pragma once
// The exit-confirmation canvas ("MenuExitConfirmationCanvas"). Once it is shown, a quit that
// the player confirms here is let through. Its yes and no buttons call QuitConfirmed and
// QuitCancelled through MenuButtonCall.
#include "engine/object/game_object.h"

namespace tavlin {

class ConfirmationCanvas : public engine::Behaviour {
public:
    void Start() override;

    // Yes: quits through the game's quit path (the settings are saved at teardown).
    void QuitConfirmed();
    // No: closes the canvas, play goes on, and the next quit request asks again.
    void QuitCancelled();
};

}  // namespace tavlin
