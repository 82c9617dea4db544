#pragma once
// The one place where keyed cutscenes reach a character's chat bubbles. A chat-bubble key keeps
// its frame as written in the stage (shown whole to the bubbles when the key is evaluated), and
// the character's bubbles are a behaviour found through its CutsceneComponent.
#include <nlohmann/json.hpp>

namespace engine {
class Behaviour;
class Transform;
}  // namespace engine

namespace tavlin {

// The frame a chat-bubble key shows; `set` is false for a key that stores none (null).
struct KeyBubbleFrame {
    bool set = false;
    nlohmann::ordered_json frame;
};

bool ReadFieldValue(const nlohmann::ordered_json& j, KeyBubbleFrame& value);
nlohmann::ordered_json WriteFieldValue(const KeyBubbleFrame& value);

// Shows the frame on `bubbles` anchored at `anchor`; StopBubbleFrame closes it. Without a bubbles
// component of the kind that shows frames, nothing happens.
void ShowBubbleFrame(engine::Behaviour* bubbles, engine::Transform* anchor, const KeyBubbleFrame& frame);
void StopBubbleFrame(engine::Behaviour* bubbles);

}  // namespace tavlin
