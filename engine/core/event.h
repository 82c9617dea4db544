#pragma once
// engine::Event: the game's delegates. A raise calls the subscribers as they stood when the
// raise began, in subscription order: a handler removed meanwhile is still called, one added
// waits for the next raise. Raising with no subscriber is safe. Each handler runs under its own
// guard: an exception escaping one is logged and the later handlers still run.
#include <algorithm>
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
        Token token = nextToken_++;
        Own().emplace_back(token, std::move(handler));
        return token;
    }
    Token operator+=(Handler handler) { return Subscribe(std::move(handler)); }

    void Unsubscribe(Token token) {
        if (!list_) return;
        // Tokens count up, so the list is in token order.
        auto at = std::lower_bound(list_->begin(), list_->end(), token,
                                   [](const auto& entry, Token t) { return entry.first < t; });
        if (at == list_->end() || at->first != token) return;
        auto index = at - list_->begin();
        List& own = Own();
        own.erase(own.begin() + index);
    }

    // Keeps the list's storage when no raise holds it, so an event cleared and filled again
    // (a pooled owner) stops allocating once it has grown.
    void Clear() {
        if (list_ && list_.use_count() == 1)
            const_cast<List&>(*list_).clear();
        else
            list_.reset();
    }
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
    // The list to change. A raise under way (or a copy of this event) holds the current one:
    // it keeps that and this event moves on to a copy; otherwise the change is made in place.
    List& Own() {
        if (!list_)
            list_ = std::make_shared<List>();
        else if (list_.use_count() > 1)
            list_ = std::make_shared<List>(*list_);
        return const_cast<List&>(*list_);  // made non-const by make_shared<List> above
    }
    std::shared_ptr<const List> list_;
    Token nextToken_ = 1;
};

}  // namespace engine
