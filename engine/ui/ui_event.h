#pragma once
// UiEvent: a widget's listener list (a button's onClick, a slider's onValueChanged).
// Listeners are added for a token and removed by it, or all at once; an invoke calls the
// list as it stood when it began.
#include <functional>

#include "engine/core/event.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener listener) { return event_.Subscribe(std::move(listener)); }
    void RemoveListener(int token) { event_.Unsubscribe(token); }
    void RemoveAllListeners() { event_.Clear(); }
    int listenerCount() const { return static_cast<int>(event_.size()); }
    template <class... CallArgs>
    void Invoke(CallArgs&&... args) const { event_.Raise(std::forward<CallArgs>(args)...); }

private:
    Event<Args...> event_;
};

}  // namespace engine
