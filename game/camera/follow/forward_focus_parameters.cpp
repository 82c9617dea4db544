/*
 * Copies four forward-focus settings between a camera's PelvornForwardFocus component and a plain
 * value, so a caller can keep the old settings and put them back later.
 */
#include "game/camera/follow/forward_focus_parameters.h"

#include "game/camera/follow/pelvorn_forward_focus.h"
#include "game/camera/pelvorn.h"

namespace tavlin {

std::optional<ForwardFocusParameters> ForwardFocusParameters::CopyFromFocus(const Pelvorn* camera) {
    const PelvornForwardFocus* focus = camera ? camera->GetComponent<PelvornForwardFocus>() : nullptr;
    if (!focus) return std::nullopt;
    // The values fill the struct by position, so they must follow the order of its members.
    return ForwardFocusParameters{focus->LeftFocus, focus->RightFocus, focus->TransitionSmoothness,
                                  focus->SpeedMultiplier};
}

void ForwardFocusParameters::ApplyToCamera(Pelvorn* camera) const {
    PelvornForwardFocus* focus = camera ? camera->GetComponent<PelvornForwardFocus>() : nullptr;
    if (!focus) return;
    focus->LeftFocus = leftFocus;
    focus->RightFocus = rightFocus;
    focus->TransitionSmoothness = transitionSmoothness;
    focus->SpeedMultiplier = speedMultiplier;
}

}  // namespace tavlin
