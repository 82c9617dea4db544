#pragma once
// One state's handler on an enemy's senses event. Subscribing again while subscribed does
// nothing more than point the handler at the state (a state entered twice listens once), and a
// handler left in a raise already under way is not called once its state has stopped
// listening or is gone.
//
// Pause stops the calls but keeps the handler's place in the senses' list, so a state that
// comes and goes (a chase kept in the enemy's state cache) listens again without touching the
// list: changing it inside a raise copies it. Unsubscribe, and the destructor, take it out.
#include <memory>
#include <utility>

#include "engine/object/ref.h"
#include "game/enemies/enemy_senses.h"

namespace tavlin {

class SensesSubscription {
public:
    SensesSubscription() = default;
    SensesSubscription(const SensesSubscription&) = delete;
    SensesSubscription& operator=(const SensesSubscription&) = delete;
    // The handler follows the subscription; the next Subscribe points it at its new state.
    SensesSubscription(SensesSubscription&& other) noexcept { Take(other); }
    SensesSubscription& operator=(SensesSubscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            Take(other);
        }
        return *this;
    }
    ~SensesSubscription() { Unsubscribe(); }

    template <class S>
    void Subscribe(EnemySenses* senses, S* state) {
        if (!senses) {
            Unsubscribe();
            return;
        }
        if (!slot_ || senses_.get() != senses) {
            Unsubscribe();
            slot_ = std::make_shared<Slot>();
            senses_ = senses;
            token_ = senses->OnSensesInteraction.Subscribe(
                [slot = std::weak_ptr<Slot>(slot_)](engine::Object* sender, const InteractionEventArguments& args) {
                    if (std::shared_ptr<Slot> s = slot.lock(); s && s->state) s->call(s->state, sender, args);
                });
        }
        slot_->call = [](void* s, engine::Object* sender, const InteractionEventArguments& args) {
            static_cast<S*>(s)->HandleSensesEvents(sender, args);
        };
        slot_->state = state;
    }

    void Pause() {
        if (slot_) slot_->state = nullptr;
    }

    void Unsubscribe() {
        if (EnemySenses* s = senses_.get(); s && slot_) s->OnSensesInteraction.Unsubscribe(token_);
        slot_.reset();
        senses_ = nullptr;
        token_ = 0;
    }

    // The handler is in the list and calls its state.
    bool subscribed() const { return slot_ && slot_->state; }

private:
    struct Slot {
        void (*call)(void*, engine::Object*, const InteractionEventArguments&) = nullptr;
        void* state = nullptr;  // none while paused
    };

    void Take(SensesSubscription& other) {
        senses_ = std::move(other.senses_);
        slot_ = std::move(other.slot_);
        token_ = std::exchange(other.token_, 0);
        other.senses_ = nullptr;
    }

    engine::Ref<EnemySenses> senses_;
    std::shared_ptr<Slot> slot_;
    int token_ = 0;
};

}  // namespace tavlin
