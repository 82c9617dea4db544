#include "game/actions/cutscene/cutscene_bubble_link.h"

namespace tavlin {

bool ReadFieldValue(const nlohmann::ordered_json& j, KeyBubbleFrame& value) {
    if (j.is_null()) {
        value = KeyBubbleFrame{};
        return true;
    }
    if (!j.is_object()) return false;
    value.set = true;
    value.frame = j;
    return true;
}

nlohmann::ordered_json WriteFieldValue(const KeyBubbleFrame& value) {
    return value.set ? value.frame : nlohmann::ordered_json(nullptr);
}

// No bubbles component that shows single frames exists in this build yet; these are where it
// is called once it does.
void ShowBubbleFrame(engine::Behaviour*, engine::Transform*, const KeyBubbleFrame&) {}
void StopBubbleFrame(engine::Behaviour*) {}

}  // namespace tavlin
