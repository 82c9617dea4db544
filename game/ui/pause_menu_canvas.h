#pragma once
// PauseMenuCanvas: the two buttons of the built-in pause menu ("PauseMenu" among the root's
// canvases): resume closes the canvas and play goes on; back to title closes every canvas and
// returns to the main menu, whose title panel shows again.
#include "engine/object/game_object.h"

namespace tavlin {

class PauseMenuCanvas : public engine::Behaviour {
public:
    void Resume();
    void BackToTitle();
};

}  // namespace tavlin
