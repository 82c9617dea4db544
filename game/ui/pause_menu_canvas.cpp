/*
 * Both button handlers pass their work on, to a CanvasSwitcher found through the parents or to
 * DebugCanvas, and do nothing where that is absent.
 */
#include "game/ui/pause_menu_canvas.h"

#include "game/ui/canvas_switcher.h"
#include "game/ui/debug_canvas.h"

namespace tavlin {

// Closing the last open canvas unpauses.
void PauseMenuCanvas::Resume() {
    if (auto* switcher = GetComponentInParent<CanvasSwitcher>()) switcher->DisableCanvas(gameObject());
}

void PauseMenuCanvas::BackToTitle() {
    DebugCanvas* debug = DebugCanvas::debugCanvas();
    if (!debug) return;
    debug->DisableAllCanvas();
    debug->ComeBackToMenu();
}

}  // namespace tavlin
