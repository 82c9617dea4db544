/*
 * Plays a SubRip text on two overlapping text elements. Begin is a routine that asks the parser
 * once per pass for the block at the elapsed time and, when that block changes, swaps the
 * elements, fading the old one out while the new one comes in. The fades are tweens whose
 * completion is awaited through a shared flag. A stop request is only noticed at the top of the
 * loop and leaves the elements as they are.
 */
#include "game/ui/subtitle_displayer.h"

#include <memory>
#include <utility>

#include "engine/animation/tweens.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace tavlin {

namespace {
// The alpha tween of a fade; the flag is set when it completes.
std::shared_ptr<bool> SubtitleStartFade(engine::Ref<engine::Text> text, float to, float seconds, engine::EaseType ease) {
    // Shared by the tween's callback and the waiting routine, so it stays valid whichever of them
    // ends first. The caller must have checked `text`, which is dereferenced here.
    auto done = std::make_shared<bool>(false);
    engine::Text* t = text.get();
    engine::TweenOptions o;
    o.duration = seconds;
    o.ease = ease;
    o.onComplete = [done] { *done = true; };
    engine::tweens::Start(t, engine::TweenSpec::Value(t->alpha(), to, [text](float a) {
        if (engine::Text* e = text.get()) e->SetAlpha(a);
    }, std::move(o)));
    return done;
}
}  // namespace

engine::Routine SubtitleDisplayer::Fade(engine::Ref<engine::Text> text, engine::Color toColor, engine::EaseType ease) {
    if (!text) co_return;
    std::shared_ptr<bool> done = SubtitleStartFade(text, toColor.a, FadeTime, ease);
    // A text destroyed meanwhile drops its tween: nothing is left to wait for.
    while (!*done && text) co_await engine::WaitForNextFrame{};
}

engine::Routine SubtitleDisplayer::FadeTextIn(engine::Ref<engine::Text> text) {
    engine::Color to = text ? text->color : engine::Color::white();
    to.a = 1;
    co_await Fade(text, to, engine::EaseType::easeInSine);
}

engine::Routine SubtitleDisplayer::FadeTextOut(engine::Ref<engine::Text> text) {
    engine::Color to = text ? text->color : engine::Color::white();
    to.a = 0;
    co_await Fade(text, to, engine::EaseType::easeOutSine);
}

engine::Routine SubtitleDisplayer::Begin(std::string content) {
    // Forgets a stop asked for before this run, which would otherwise end it on the first pass.
    stopSubtitle = false;
    engine::Ref<engine::Text> current = Text;
    engine::Ref<engine::Text> other = Text2;
    for (engine::Text* t : {current.get(), other.get()}) {
        if (!t) continue;
        t->SetText("");
        t->SetEnabled(true);
    }
    // One after the other, so with a FadeTime of 0.3 the clock below starts about 0.6 seconds
    // after the call.
    co_await FadeTextOut(current);
    co_await FadeTextOut(other);

    SRTParser parser(content);
    const float start = engine::Time::time();
    const SubtitleBlock* shown = nullptr;
    for (;;) {
        if (stopSubtitle) {
            stopSubtitle = false;
            co_return;
        }
        const SubtitleBlock* block = parser.GetForTime(engine::Time::time() - start);
        if (!block) {
            engine::Log::Info("Subtitles ended");
            // Both fades run together and have the same length, so waiting for the second is
            // enough before the elements are disabled.
            StartRoutine(FadeTextOut(current));
            co_await FadeTextOut(other);
            for (engine::Text* t : {current.get(), other.get()})
                if (t) t->SetEnabled(false);
            co_return;
        }
        // Compared by address: a deque keeps its other elements in place when the front is popped,
        // and Blank has one address.
        if (block == shown) {
            co_await engine::WaitForNextFrame{};
            continue;
        }
        shown = block;
        // The element that was faded out takes the new text. A gap goes the same way with Blank's
        // empty text, which is what makes the last subtitle disappear.
        std::swap(current, other);
        if (engine::Text* t = current.get()) t->SetText(block->Text);
        if (block != SubtitleBlock::Blank()) engine::Log::Info("Subtitle " + std::to_string(block->Index) + " shown");
        StartRoutine(FadeTextOut(other));
        // With a FadeTime of 0.3, the new text starts to appear after 0.1 seconds and is full at
        // about 0.4. Until then no new block is asked for and no stop is seen.
        co_await engine::WaitForSeconds{FadeTime / 3};
        co_await FadeTextIn(current);
        co_await engine::WaitForNextFrame{};
    }
}

}  // namespace tavlin
