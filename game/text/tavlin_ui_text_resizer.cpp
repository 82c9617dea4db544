/*
 * Fits the width of a text's box to its translation. Each OnTextChanged hides the text and
 * restarts a routine that counts lines one frame later, sets the width, and shows the text after
 * another frame.
 */
#include "game/text/tavlin_ui_text_resizer.h"

namespace tavlin {

void TavlinUITextResizer::Awake() {
    text = GetComponent<TavlinUIText>();
    rect = engine::RectTransform::Ensure(transform());
    // The authored width is taken once, before any resize, as the size to return to.
    oldSize = rect->rect().width;
    if (TavlinUIText* t = text.get()) {
        engine::Ref<TavlinUITextResizer> self(this);
        token_ = t->OnTextChanged.Subscribe([self] {
            if (TavlinUITextResizer* r = self.get()) r->TextChanged();
        });
    }
}

void TavlinUITextResizer::OnDestroy() {
    if (TavlinUIText* t = text.get()) t->OnTextChanged.Unsubscribe(token_);
}

void TavlinUITextResizer::TextChanged() {
    TavlinUIText* t = text.get();
    if (!t || !t->txt) return;
    t->txt->SetAlpha(0);
    // Stopping the pending run means that two quick changes end in one resize, for the latest
    // text.
    StopRoutine(resizing_);
    resizing_ = StartRoutine(Resize());
}

engine::Routine TavlinUITextResizer::Resize() {
    co_await engine::WaitForNextFrame{};
    engine::Text* element = text ? text->txt.get() : nullptr;
    if (!element || !rect) co_return;
    // With numberOfLines at 1, a text of two lines gets newSize and a text of one line oldSize.
    const bool wraps = element->lineCount() > numberOfLines;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, wraps ? newSize : oldSize);
    co_await engine::WaitForNextFrame{};
    // This ends the hiding and also sets the colour, so the text ends up white whatever it was
    // before.
    if (engine::Text* e = text ? text->txt.get() : nullptr) e->color = engine::Color::white();
}

}  // namespace tavlin
