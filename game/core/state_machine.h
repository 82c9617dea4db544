#pragma once
// The generic state machine that drives every moving thing: the children, enemies, dogs,
// drones, the boss, the barrier and the disguise. A state is a small object with enter,
// execute and exit steps; enter and execute may hand back the next state, which the machine
// follows. Nothing is stepped while the readiness gate is shut, so all walkers freeze
// together during loads, restores, pauses, cutscenes and the main menu.
#include <memory>
#include <utility>

#include "engine/core/event.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

template <class T>
class StateMachine;

template <class T>
class State;

// States are shared: the machine keeps the current, last and permanent ones, and callers
// keep states to return to later (a passage remembers both children's states).
template <class T>
using StatePtr = std::shared_ptr<State<T>>;

template <class T>
class State {
public:
    virtual ~State() = default;

    // The base steps do nothing and hand back no state.
    virtual StatePtr<T> EnterState(T& owner) {
        (void)owner;
        return nullptr;
    }
    virtual StatePtr<T> ExecuteState(T& owner) {
        (void)owner;
        return nullptr;
    }
    // Its result is ignored; it returns a state only so that every step reads alike.
    virtual StatePtr<T> ExitState(T& owner) {
        (void)owner;
        return nullptr;
    }

    // The machine that last entered this state; set before EnterState runs.
    StateMachine<T>* machine = nullptr;
    // While false, SwitchState refuses to leave this state (arrest, game over, locked jumps).
    bool canChangeFrom = true;
};

template <class T>
class StateMachine {
public:
    // Raised after every completed switch with the state that was switched to.
    using StateChanged = engine::Event<const StatePtr<T>&>;

    StateMachine(T& owner, StatePtr<T> startState) : owner_(&owner) { SwitchState(std::move(startState)); }
    ~StateMachine() {
        // States may outlive their machine in other records; they must not point at it.
        Detach(currentState_);
        Detach(lastState_);
        Detach(persistentState_);
    }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    T& Owner() const { return *owner_; }
    const StatePtr<T>& currentMachineState() const { return currentState_; }
    const StatePtr<T>& lastMachineState() const { return lastState_; }
    const StatePtr<T>& persistentState() const { return persistentState_; }
    // Writing it directly calls neither exit nor enter (the checkpoint restore does this).
    void persistentState(StatePtr<T> state) { persistentState_ = std::move(state); }

    StateChanged OnStateChange;

    // Leaves the current state (unless it refuses) and enters the new one, following at once
    // any state that EnterState hands back. The event for that returned state is raised
    // before the event for the state that returned it.
    void SwitchState(StatePtr<T> newState) {
        if (!newState) return;
        // Keep the old state alive through its exit even if the exit switches again.
        StatePtr<T> leaving = currentState_;
        if (leaving && leaving->canChangeFrom) leaving->ExitState(*owner_);
        // Re-read after the exit: a state may lock itself while leaving.
        if (currentState_ && !currentState_->canChangeFrom) return;
        lastState_ = std::move(currentState_);
        currentState_ = newState;
        newState->machine = this;
        SwitchState(newState->EnterState(*owner_));
        CallStateChange(newState);
    }

    // Puts a state in place without leaving the old one and without the event; the last
    // state stays as it was. The checkpoint restore uses it to bring back a saved state.
    void ForceState(StatePtr<T> newState) {
        currentState_ = newState;
        if (!newState) return;
        newState->canChangeFrom = true;
        newState->machine = this;
        newState->EnterState(*owner_);
    }

    // The permanent state runs before the current one every step (enemy senses and moods).
    void SetPermanentState(StatePtr<T> permaState) {
        if (StatePtr<T> old = persistentState_) old->ExitState(*owner_);
        persistentState_ = std::move(permaState);
        if (!persistentState_) return;
        StatePtr<T> entering = persistentState_;
        entering->machine = this;
        entering->EnterState(*owner_);
    }

    // Forgets the current and last states without calling them; the permanent one stays.
    void Clear() {
        currentState_ = nullptr;
        lastState_ = nullptr;
    }

    // The owner calls this once per frame.
    void Update() {
        if (!ReadinessGate::gameplayReady()) return;
        if (persistentState_) {
            StatePtr<T> permanent = persistentState_;
            if (StatePtr<T> next = permanent->ExecuteState(*owner_)) {
                // The permanent state's choice replaces the current state's step this frame.
                SwitchState(std::move(next));
                return;
            }
        }
        if (!currentState_) return;
        StatePtr<T> running = currentState_;
        if (StatePtr<T> next = running->ExecuteState(*owner_)) SwitchState(std::move(next));
    }

    void CallStateChange(const StatePtr<T>& newState) {
        if (!newState || OnStateChange.empty()) return;
        OnStateChange.Raise(newState);
    }

private:
    void Detach(const StatePtr<T>& state) {
        if (state && state->machine == this) state->machine = nullptr;
    }

    T* owner_;
    StatePtr<T> currentState_;
    StatePtr<T> lastState_;
    StatePtr<T> persistentState_;
};

}  // namespace tavlin
