/*
 * Moves the caption panel with two coroutines that write the same anchored x. TurnOn stops a
 * slide-out and starts a slide-in, while TurnOff starts a slide-out that first waits until the
 * minimal display time has passed since lastDisplayTime. SlideIn stamps that time at its start and
 * again at its end, and both slides compute x from elapsed time, so their length does not depend
 * on the frame rate.
 */
#include "game/hud/tutorial_text.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace tavlin {

namespace {
// Progress of a slide; a slide of no length (or less) is over at once.
float TutorialSlideProgress(float elapsed, float length) {
    // The length test also avoids a division by zero. For example, 0.5 s into a 2 s slide gives
    // 0.25.
    return length > 0 ? std::clamp(elapsed / length, 0.f, 1.f) : 1.f;
}
}  // namespace

// A panel 400 wide at scale 0.5 hides at -200. Without a panel both this and X() give 0, so
// neither slide loop runs.
float TutorialText::HiddenX() const {
    const engine::RectTransform* panel = target.get();
    return panel ? -(panel->rect().width * panel->transform()->localScale().x) : 0.f;
}

float TutorialText::X() const { return target ? target->anchoredPosition().x : 0.f; }

void TutorialText::SetX(float x) {
    if (engine::RectTransform* panel = target.get()) panel->SetAnchoredPosition({x, panel->anchoredPosition().y});
}

void TutorialText::TurnOn(float fadeInTime, const std::string& text) {
    engine::Log::Info("Tutorial text on: " + text + " (fade " + std::to_string(fadeInTime) + " s)");
    engine::RoutineScheduler::Stop(slideOut_);
    if (SlidingIn()) {
        if (TavlinUIText* t = txt.get()) t->SetText(text);
        return;
    }
    slideIn_ = StartRoutine(SlideIn(fadeInTime, text));
}

void TutorialText::TurnOff(float fadeOutTime, const std::string& text) {
    engine::Log::Info("Tutorial text off: " + text + " (fade " + std::to_string(fadeOutTime) + " s)");
    // During a slide-in lastDisplayTime still holds its start, so a slide-in is cut short only
    // when it began longer ago than the minimal time.
    if (SlidingIn() && engine::Time::time() - lastDisplayTime > minimalTutorialDisplayTime)
        engine::RoutineScheduler::Stop(slideIn_);
    // A slide-in not stopped runs alongside; a second slide-out replaces the first.
    engine::RoutineScheduler::Stop(slideOut_);
    slideOut_ = StartRoutine(SlideOut(fadeOutTime));
}

// The text is taken by value because the coroutine can outlive the caller's string.
engine::Routine TutorialText::SlideIn(float fadeInTime, std::string text) {
    lastDisplayTime = engine::Time::time();
    if (TavlinUIText* t = txt.get()) t->SetText(text);
    const float hidden = HiddenX();
    // A panel already at 0 stays there and only changes its text; one caught part-way starts again
    // from the hidden position.
    if (X() < 0) SetX(hidden);
    const float began = engine::Time::time();
    while (X() < 0) {
        const float p = TutorialSlideProgress(engine::Time::time() - began, fadeInTime);
        SetX(hidden + (0 - hidden) * p);
        if (X() >= 0) break;
        co_await engine::WaitForNextFrame{};
    }
    lastDisplayTime = engine::Time::time();
    engine::Log::Info("Tutorial caption shown, x " + std::to_string(X()));
    co_await engine::WaitForNextFrame{};
}

engine::Routine TutorialText::SlideOut(float fadeOutTime) {
    while (engine::Time::time() - lastDisplayTime < minimalTutorialDisplayTime) co_await engine::WaitForNextFrame{};
    const float hidden = HiddenX();
    const float began = engine::Time::time();
    while (X() > hidden) {
        const float p = TutorialSlideProgress(engine::Time::time() - began, fadeOutTime);
        // With hidden at -200, a progress of 0.25 puts the panel at -50.
        SetX(hidden * p);
        if (X() <= hidden) break;
        co_await engine::WaitForNextFrame{};
    }
    engine::Log::Info("Tutorial caption hidden, x " + std::to_string(X()));
    co_await engine::WaitForNextFrame{};
}

}  // namespace tavlin
