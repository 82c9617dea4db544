#pragma once
// The one place where keyed cutscenes reach a character's chat bubbles. A chat-bubble key keeps
// its frame as written in the stage (so it is written back unchanged) beside the frame read from
// it, which the character's bubbles (found through its CutsceneComponent) show.
#include <nlohmann/json.hpp>

#include "game/hud/chat_bubbles_component.h"

namespace engine {
class Behaviour;
class Transform;
}  // namespace engine

namespace tavlin {

// The frame a chat-bubble key shows; `set` is false for a key that stores none (null).
struct KeyBubbleFrame {
    bool set = false;
    nlohmann::ordered_json frame;  // as stored
    BubbleFrame shown;             // read from `frame` once, at load
};

bool ReadFieldValue(const nlohmann::ordered_json& j, KeyBubbleFrame& value);
nlohmann::ordered_json WriteFieldValue(const KeyBubbleFrame& value);

// Shows the frame on `bubbles` anchored at `anchor`; StopBubbleFrame closes it. Without a
// ChatBubblesComponent, nothing happens.
void ShowBubbleFrame(engine::Behaviour* bubbles, engine::Transform* anchor, const KeyBubbleFrame& frame);
void StopBubbleFrame(engine::Behaviour* bubbles);

}  // namespace tavlin
