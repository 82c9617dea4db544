#pragma once
// ChatBubblesPlayable: a timeline clip that shows one bubble frame (a MonoBubbleData) on a
// chat-bubble component for the clip's duration, counted in frame time from the clip's start.
// A graph that stops early stops the count and leaves the bubble as it is.
#include "engine/animation/timeline.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/hud/chat_bubbles_component.h"

namespace tavlin {

class ChatBubblesPlayable : public engine::TimelineClipBehaviour {
public:
    static constexpr const char* kTypeName = "ChatBubblesPlayable";

    engine::Ref<MonoBubbleData> data;          // resolved from the exposed "bubbleData"
    engine::Ref<ChatBubblesComponent> bubble;  // resolved from the exposed "chatBubble"

    void OnGraphStart(const engine::TimelineClipContext& context) override;
    void OnBehaviourPlay(const engine::TimelineClipContext& context) override;
    void OnGraphStop(const engine::TimelineClipContext& context) override;

private:
    engine::RoutineHandle routine_;
    bool started_ = false;
};

void RegisterChatBubbleClips();

}  // namespace tavlin
