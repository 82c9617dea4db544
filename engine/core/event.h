#pragma once
// engine::Event: the game's delegates. A raise calls the subscribers as they stood when the
// raise began, in subscription order: a handler removed meanwhile is still called, one added
// waits for the next raise. Raising with no subscriber is safe. Each handler runs under its own
// guard: an exception escaping one is logged and the later handlers still run.
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/call_guard.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token Subscribe(Handler handler) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        Token token = nextToken_++;
        next->emplace_back(token, std::move(handler));
        list_ = std::move(next);
        return token;
    }
    Token operator+=(Handler handler) { return Subscribe(std::move(handler)); }

    void Unsubscribe(Token token) {
        if (!list_) return;
        auto next = std::make_shared<List>();
        next->reserve(list_->size());
        for (auto& entry : *list_)
            if (entry.first != token) next->push_back(entry);
        list_ = std::move(next);
    }

    void Clear() { list_.reset(); }
    bool empty() const { return !list_ || list_->empty(); }
    size_t size() const { return list_ ? list_->size() : 0; }

    template <class... CallArgs>
    void Raise(CallArgs&&... args) const {
        std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) return;
        for (auto& entry : *snapshot) GuardedCall([&] { entry.second(args...); });
    }
    template <class... CallArgs>
    void operator()(CallArgs&&... args) const { Raise(std::forward<CallArgs>(args)...); }

    // As Raise, but an exception escaping a handler goes to onError(what) instead of the
    // engine's own log line; the later handlers still run.
    template <class OnError, class... CallArgs>
    void RaiseGuarded(OnError&& onError, CallArgs&&... args) const {
        std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) return;
        for (auto& entry : *snapshot) {
            try {
                entry.second(args...);
            } catch (const std::exception& e) {
                onError(e.what());
            } catch (...) {
                onError("unknown exception");
            }
        }
    }

private:
    using List = std::vector<std::pair<Token, Handler>>;
    std::shared_ptr<const List> list_;
    Token nextToken_ = 1;
};

}  // namespace engine
