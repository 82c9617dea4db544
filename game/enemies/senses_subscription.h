#pragma once
// One state's handler on an enemy's senses event. Subscribing again while subscribed does
// nothing (a state entered twice listens once), and a handler left in a raise already under
// way is not called once its state has unsubscribed or is gone.
#include <memory>

#include "engine/object/ref.h"
#include "game/enemies/enemy_senses.h"

namespace tavlin {

class SensesSubscription {
public:
    SensesSubscription() = default;
    SensesSubscription(const SensesSubscription&) = delete;
    SensesSubscription& operator=(const SensesSubscription&) = delete;
    ~SensesSubscription() { Unsubscribe(); }

    template <class S>
    void Subscribe(EnemySenses* senses, S* state) {
        if (live_ && senses_.get() == senses) return;
        Unsubscribe();
        if (!senses) return;
        live_ = std::make_shared<char>(0);
        std::weak_ptr<char> alive = live_;
        senses_ = senses;
        token_ = senses->OnSensesInteraction.Subscribe(
            [alive, state](engine::Object* sender, const InteractionEventArguments& args) {
                if (alive.lock()) state->HandleSensesEvents(sender, args);
            });
    }

    void Unsubscribe() {
        if (EnemySenses* s = senses_.get(); s && live_) s->OnSensesInteraction.Unsubscribe(token_);
        live_.reset();
        senses_ = nullptr;
        token_ = 0;
    }

    bool subscribed() const { return live_ != nullptr; }

private:
    engine::Ref<EnemySenses> senses_;
    std::shared_ptr<char> live_;
    int token_ = 0;
};

}  // namespace tavlin
