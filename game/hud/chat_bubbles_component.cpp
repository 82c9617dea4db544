#include "game/hud/chat_bubbles_component.h"

#include <algorithm>

#include "engine/core/log.h"

namespace tavlin {

float ChatBubbleData::GetEndTime() const {
    float end = 0;
    for (const BubbleFrame& f : frames) end = std::max(end, f.endTime);
    return end;
}

std::string ChatBubblesComponent::TargetName() const {
    return target ? target->gameObject()->name() : std::string("no target");
}

void ChatBubblesComponent::Play(ChatBubbleData* next) {
    if (next && next != data.get()) Stop();
    if (isPlaying) return;
    if (next) data = next;
    StopFrame();
    isPlaying = data != nullptr;
    engine::Log::Info("Chat bubbles of " + TargetName() + " play " +
                      (data ? data->gameObject()->name() : std::string("nothing")));
}

void ChatBubblesComponent::Stop() {
    if (isPlaying) engine::Log::Info("Chat bubbles of " + TargetName() + " stop");
    isPlaying = false;
}

void ChatBubblesComponent::Pause() { isPlaying = false; }

void ChatBubblesComponent::ShowFrame(const BubbleFrame& frame) {
    oneTimeFrame = frame;
    if (!showingFrame) engine::Log::Info("Chat bubble of " + TargetName() + " shows a frame");
    showingFrame = true;
}

void ChatBubblesComponent::StopFrame() {
    if (showingFrame) engine::Log::Info("Chat bubble of " + TargetName() + " closes its frame");
    showingFrame = false;
}

}  // namespace tavlin
