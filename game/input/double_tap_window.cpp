/*
 * Taps alternately open and complete a window: at 0, 0.4 and 0.8 s the results are false, true,
 * false, because a completed pair is not reused.
 */
#include "game/input/double_tap_window.h"

namespace tavlin {

bool DoubleTapWindow::CountTap(float now) {
    if (isFirstTap(now)) {
        isFirstTap_ = false;
        openedAt_ = now;
        return false;
    }
    isFirstTap_ = true;
    return true;
}

}  // namespace tavlin
