/*
 * Eases the height of the two bars and passes it to their material. TweenTo sets Amount at once or
 * starts a routine that moves it each frame, and both paths end in Apply, which also decides
 * whether the effect has a material to draw with.
 */
#include "game/camera/follow/pelvorn_letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "game/camera/follow/camera_utils.h"

namespace tavlin {

void PelvornLetterbox::OnEnable() {
    if (!letterboxMaterial_) letterboxMaterial_ = engine::Material::Create(ShaderName);
    Apply();
}

void PelvornLetterbox::OnDisable() {
    letterboxMaterial_ = nullptr;
    material = nullptr;
}

void PelvornLetterbox::Apply() {
    if (!letterboxMaterial_) return;
    // An Amount of 0.1 puts the edges at 0.9 and 0.1.
    letterboxMaterial_->SetFloat("_Top", 1 - Amount);
    letterboxMaterial_->SetFloat("_Bottom", Amount);
    letterboxMaterial_->SetColor("_Color", Color);
    // Bars of no height: the frame is copied unchanged.
    material = std::fabs(Amount) < 0.0001f ? nullptr : letterboxMaterial_;
}

void PelvornLetterbox::TweenTo(float targetAmount, float duration) {
    // A tween still running would go on writing Amount against the new one.
    if (tween_) StopRoutine(tween_);
    tween_.Clear();
    // Also keeps a zero duration away from the division in Tween.
    if (!(duration > 0) || !isActiveAndEnabled()) {
        Amount = targetAmount;
        Apply();
        return;
    }
    tween_ = StartRoutine(Tween(Amount, targetAmount, duration));
}

engine::Routine PelvornLetterbox::Tween(float from, float to, float duration) {
    float t = 0;
    while (t < 1) {
        co_await engine::WaitForNextFrame{};
        t = std::min(1.f, t + engine::Time::frameDeltaTime() / duration);
        Amount = Utils::EaseFromTo(from, to, t, EaseType::EaseOut);
        Apply();
    }
    Amount = to;
    Apply();
    tween_.Clear();
}

}  // namespace tavlin
