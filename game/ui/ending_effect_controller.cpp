/*
 * Drives the position and scale of the linked effect over a run of duration seconds. Activate
 * rewinds the clock and picks the mode, then Update advances the run each frame until it clears
 * isActive. A forward run moves from start to end while the scale goes from startSize to endSize;
 * a reverse run stays at start, shrinks from 100 to 0 and then disables the effect.
 */
#include "game/ui/ending_effect_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace tavlin {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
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
    EndingEffectScript* effect = endingEffect.get();
    if (!effect) {
        // Nothing to drive: the run ends so a waiting sequence goes on.
        isActive = false;
        return;
    }
    counter += engine::Time::deltaTime();
    const float t = duration > 0 ? counter / duration : 1.f;
    if (!reverse) {
        effect->position = {Lerp(start.x, end.x, t), Lerp(start.y, end.y, t)};
        // Tests the scale left by the previous frame, so the run ends one Update after the size is
        // reached.
        if (Approximately(effect->scale, endSize)) {
            effect->scale = endSize;
            isActive = false;
        } else {
            effect->scale = Lerp(startSize, endSize, t);
        }
    } else {
        effect->position = start;
        if (effect->scale <= 0) {
            effect->scale = 0;
            isActive = false;
            effect->SetEnabled(false);
        } else {
            effect->scale = Lerp(100, 0, t);
        }
    }
}

}  // namespace tavlin
