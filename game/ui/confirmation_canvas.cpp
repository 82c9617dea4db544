/*
 * Answers the exit question by setting or withdrawing the root's permission to quit, then quitting
 * or closing the canvas.
 */
#include "game/ui/confirmation_canvas.h"

#include "game/tavlin_game.h"
#include "game/ui/canvas_switcher.h"

namespace tavlin {

void ConfirmationCanvas::Start() {
    if (TavlinGame* root = TavlinGame::instance()) root->SetQuit();
}

void ConfirmationCanvas::QuitConfirmed() {
    TavlinGame* root = TavlinGame::instance();
    if (!root) return;
    // Permission comes first, so that it is already in place when QuitApp runs.
    root->SetQuit();
    root->QuitApp();
}

void ConfirmationCanvas::QuitCancelled() {
    TavlinGame* root = TavlinGame::instance();
    if (!root) return;
    root->SetCannotQuit();
    if (CanvasSwitcher* canvases = root->switcher.get()) canvases->DisableCanvas(gameObject());
    else gameObject()->SetActive(false);
}

}  // namespace tavlin
