#include "game/ui/confirmation_canvas.h"

#include "game/core/tavlin_game.h"

namespace tavlin {

void ConfirmationCanvas::Start() {
    if (TavlinGame* root = TavlinGame::instance()) root->SetQuit();
}

}  // namespace tavlin
