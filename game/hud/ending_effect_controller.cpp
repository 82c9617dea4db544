/*
 * Animates the circle effect one step per frame. Activate resets the counter and raises isActive;
 * each Update then turns elapsed time into a fraction t, writes centre and size, and clears
 * isActive once the size has arrived.
 */
#include "game/hud/ending_effect_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace tavlin {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
// The tolerance is 1e-6 up to magnitude 1 and relative above it, so about 0.0001 near 100.
bool Approximately(float a, float b) {
    return std::fabs(a - b) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace

void EndingEffectController::Activate(bool reverseRun) {
    counter = 0;
    isActive = true;
    reverse = reverseRun;
    if (endingEffect) endingEffect->SetEnabled(true);
}

void EndingEffectController::Update() {
    if (!isActive) return;
    // Without an effect to draw (a stage whose camera has none) the run still takes its time.
    EndingEffectScript* effect = endingEffect.get();
    float& scale = effect ? effect->scale : unboundScale_;
    engine::Vector2 unusedPosition;
    engine::Vector2& position = effect ? effect->position : unusedPosition;
    counter += engine::Time::deltaTime();
    // A zero or negative duration jumps straight to the end values instead of dividing by it.
    const float t = duration > 0 ? counter / duration : 1.f;
    if (!reverse) {
        position = {Lerp(start.x, end.x, t), Lerp(start.y, end.y, t)};
        // This tests the size written by an earlier step, so a run normally ends one Update after
        // t reaches 1.
        if (Approximately(scale, endSize)) {
            scale = endSize;
            isActive = false;
        } else {
            scale = Lerp(startSize, endSize, t);
        }
    } else {
        position = start;
        if (scale <= 0) {
            scale = 0;
            isActive = false;
            if (effect) effect->SetEnabled(false);
        } else {
            scale = Lerp(100, 0, t);
        }
    }
}

}  // namespace tavlin
