/*
 * Reads and writes chat-bubble keys and passes their frames to the bubbles component, which is
 * found by a cast from the plain behaviour.
 */
#include "game/actions/cutscene/cutscene_bubble_link.h"

#include <string>

#include "engine/scene/fields.h"

namespace tavlin {

bool ReadFieldValue(const nlohmann::ordered_json& j, KeyBubbleFrame& value) {
    if (j.is_null()) {
        value = KeyBubbleFrame{};
        return true;
    }
    // Any other kind of value is refused before `value` is touched, so it keeps what it held.
    if (!j.is_object()) return false;
    value.set = true;
    value.frame = j;
    value.shown = BubbleFrame{};
    engine::FieldReader reader(j, std::string("chat bubble frame"), nullptr);
    value.shown.Fields(reader);
    return true;
}

nlohmann::ordered_json WriteFieldValue(const KeyBubbleFrame& value) {
    // The stored form is written, so a change to `shown` alone is not saved.
    return value.set ? value.frame : nlohmann::ordered_json(nullptr);
}

void ShowBubbleFrame(engine::Behaviour* bubbles, engine::Transform* anchor, const KeyBubbleFrame& frame) {
    auto* chat = dynamic_cast<ChatBubblesComponent*>(bubbles);
    if (!chat) return;
    chat->target = anchor;
    chat->ShowFrame(frame.shown);
}

void StopBubbleFrame(engine::Behaviour* bubbles) {
    if (auto* chat = dynamic_cast<ChatBubblesComponent*>(bubbles)) chat->StopFrame();
}

}  // namespace tavlin
