/*
 * Covers and uncovers the view, and ramps an effect's strength, on behalf of scripted actions. The
 * two fading actions look up a camera's screen transition and write its duration before triggering
 * it, so that the new length is in place when it starts. The delayed uncover and the overlay blend
 * run as routines that step once a frame, and their handles let a later use stop the one still
 * running.
 */
#include "game/actions/fade_actions.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/actions/screen_transition.h"
#include "game/camera/follow/pelvorn_transitions_fx.h"
#include "game/camera/pelvorn.h"
#include "game/tavlin_game.h"

namespace tavlin {

void GA_Transition_Fade::PerformedAction() {
    timer = 0;
    if (auto* fx = ScreenTransitionFor(Pelvorn::currentCamera.get(), *this, "GA_Transition_Fade")) {
        fx->DurationExit = transitionExitDuration;
        fx->TransitionExit();
    }
    if (exitCamera) {
        // Whoever makes exitCamera lead uncovers it.
        if (auto* fx = ScreenTransitionFor(exitCamera.get(), *this, "GA_Transition_Fade"))
            fx->DurationEnter = transitionEnterDuration;
        return;
    }
    // Two waiting routines would both add to `timer`, and the wait would run out in half the time.
    if (uncover_) StopRoutine(uncover_);
    uncover_ = StartRoutine(UncoverLater());
}

void GA_Transition_Fade::RestoreFromSave(const std::string& savedData) {
    // Asked before the base restore, which stops the routine and with it the answer.
    const bool uncovering = uncover_.running();
    GameplayAction::RestoreFromSave(savedData);
    // `timer` is not reset, so with 1.5 of 2 seconds counted only half a second is left to wait.
    if (uncovering) uncover_ = StartRoutine(UncoverLater());
}

engine::Routine GA_Transition_Fade::UncoverLater() {
    // Paused play, cutscenes and loading keep the view covered.
    while (timer < durationBetween) {
        if (TavlinGame::gameplayReady()) timer += engine::Time::deltaTime();
        co_await engine::WaitForNextFrame{};
    }
    // Looked up again after the wait, since another camera may lead by now.
    if (auto* fx = ScreenTransitionFor(Pelvorn::currentCamera.get(), *this, "GA_Transition_Fade")) {
        fx->DurationEnter = transitionEnterDuration;
        fx->TransitionEnter();
        engine::Log::Info("GA_Transition_Fade " + gameObject()->name() + " uncovers " +
                          Pelvorn::currentCamera->gameObject()->name());
    }
    co_await engine::WaitForNextFrame{};
}

void GA_FadeAdvanced::PerformedAction() {
    if (fadeCamera.empty() && Pelvorn::currentCamera) fadeCamera.emplace_back(Pelvorn::currentCamera.get());
    if (fadeCamera.empty()) engine::Log::Warning("GA_FadeAdvanced " + gameObject()->name() + ": there is no camera to fade");
    for (const auto& camera : fadeCamera) {
        auto* fx = ScreenTransitionFor(camera.get(), *this, "GA_FadeAdvanced");
        if (!fx) continue;
        if (direction == FadeDirection::Out) {
            if (enterZone) enterZone->SetActive(true);
            fx->DurationExit = transitionDuration;
            fx->TransitionExit();
        } else {
            if (exitZone) exitZone->SetActive(false);
            fx->DurationEnter = transitionDuration;
            fx->TransitionEnter();
        }
    }
}

void GA_Screen_Overlay::PerformedAction() {
    if (blend_) StopRoutine(blend_);
    blend_ = StartRoutine(Blend());
}

engine::Routine GA_Screen_Overlay::Blend() {
    if (!efect) {
        engine::Log::Warning("GA_Screen_Overlay " + gameObject()->name() + " has no effect to blend");
        co_return;
    }
    efect->SetSetting("intensity", startValue);
    // A `transitionTime` of 0 skips the loop, so the division never meets a zero. From 0 to 1 over
    // 2 seconds, half-second frames write 0, 0.25, 0.5 and 0.75.
    for (float elapsed = 0; elapsed < transitionTime; elapsed += engine::Time::deltaTime()) {
        efect->SetSetting("intensity", startValue + (endValue - startValue) * elapsed / transitionTime);
        co_await engine::WaitForNextFrame{};
    }
}

}  // namespace tavlin
