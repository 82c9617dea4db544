/*
 * Runs a timeline clip as a routine on the bubble component. Graph start resolves both references,
 * clip play launches the routine if gameplay is ready, and the routine shows the frame, then calls
 * Stop when its time is up.
 */
#include "game/hud/chat_bubbles_playable.h"

#include "engine/core/time.h"
#include "engine/object/game_object.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

// Accepts a field bound to the component itself or to the game object carrying it; anything else
// gives null.
template <class T>
T* ChatBubbleClipResolve(const engine::TimelineClipContext& context, const char* field) {
    engine::Object* o = context.ResolveField(field);
    if (T* t = dynamic_cast<T*>(o)) return t;
    if (auto* g = dynamic_cast<engine::GameObject*>(o)) return g->GetComponent<T>();
    return nullptr;
}

// Parameters are taken by value so that the coroutine keeps its own copies across suspensions.
engine::Routine ChatBubbleClipShow(engine::Ref<ChatBubblesComponent> bubble, engine::Ref<MonoBubbleData> data,
                                   double duration) {
    if (ChatBubblesComponent* b = bubble.get(); b && data) b->ShowFrame(data->frame);
    double elapsed = 0;
    for (;;) {
        // The first step already counts a frame: with 0.02 s frames, a 0.05 s clip stops on the
        // third step, at 0.06.
        elapsed += engine::Time::deltaTime();
        if (elapsed >= duration) {
            if (ChatBubblesComponent* b = bubble.get()) b->Stop();
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
}

}  // namespace

void ChatBubblesPlayable::OnGraphStart(const engine::TimelineClipContext& context) {
    data = ChatBubbleClipResolve<MonoBubbleData>(context, "bubbleData");
    bubble = ChatBubbleClipResolve<ChatBubblesComponent>(context, "chatBubble");
}

void ChatBubblesPlayable::OnBehaviourPlay(const engine::TimelineClipContext& context) {
    ChatBubblesComponent* b = bubble.get();
    if (!ReadinessGate::gameplayReady() || !b || !data) return;
    routine_ = b->StartRoutine(ChatBubbleClipShow(bubble, data, context.clip.duration));
    started_ = true;
}

void ChatBubblesPlayable::OnGraphStop(const engine::TimelineClipContext&) {
    ChatBubblesComponent* b = bubble.get();
    // Unless play got past its checks, routine_ was never assigned.
    if (!b || !data || !started_) return;
    b->StopRoutine(routine_);
}

void RegisterChatBubbleClips() {
    engine::TimelineClipRegistry::Global().Register<ChatBubblesPlayable>(ChatBubblesPlayable::kTypeName);
}

}  // namespace tavlin
