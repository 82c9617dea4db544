#pragma once
// ForwardFocusParameters: the horizontal settings of a camera's forward focus, copied off and
// put back by the forward-focus zones.
#include <optional>

namespace tavlin {

class Pelvorn;

struct ForwardFocusParameters {
    float leftFocus = 0.3f;
    float rightFocus = 0.3f;
    float transitionSmoothness = 0.5f;
    float speedMultiplier = 1;

    template <class V> void Fields(V& v) {
        v("leftFocus", leftFocus);
        v("rightFocus", rightFocus);
        v("transitionSmoothness", transitionSmoothness);
        v("speedMultiplier", speedMultiplier);
    }

    // The settings of the camera's forward focus; none without the camera or its extension.
    static std::optional<ForwardFocusParameters> CopyFromFocus(const Pelvorn* camera);
    // Writes the four values into the camera's forward focus (top and bottom stay).
    void ApplyToCamera(Pelvorn* camera) const;
};

}  // namespace tavlin
