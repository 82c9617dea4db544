/*
 * Runs one controller's state machine: the current state, its time in seconds and one value per
 * parameter. Advance first takes transitions that need no exit time, then moves time and fires the
 * clip events passed, then checks all transitions again. State changes go through Enter, which
 * bumps serial_ so that Advance notices when an event handler has switched state under it.
 */
#include "engine/animation/animator_state.h"

#include <cmath>

#include "engine/animation/passes.h"
#include "engine/core/log.h"

namespace engine {

// The controller must not be null: Rebind reads it at once.
AnimatorState::AnimatorState(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    Rebind();
}

void AnimatorState::Rebind() {
    values_.clear();
    // Values are rebuilt in parameter order, so a condition's index fits both lists. Triggers
    // start unset even if their default is true.
    for (const AnimatorParameter& p : controller_->parameters())
        values_.push_back(p.type == AnimatorParameterType::Bool && p.defaultValue);
    Enter(controller_->defaultState(), 0);
}

void AnimatorState::Enter(int state, float time) {
    state_ = state;
    time_ = time;
    // fresh_ marks that no step has been finished since entry, so an event or exit time lying
    // exactly on the start time still counts.
    fresh_ = true;
    ++serial_;
}

bool AnimatorState::Play(std::string_view name, int layer, float normalizedTime) {
    int state = controller_->FindState(name);
    if (state < 0 || (layer != 0 && layer != -1)) {
        Log::Error("Animator " + controller_->name() + ": cannot play \"" + std::string(name) + "\" on layer " +
                   std::to_string(layer));
        return false;
    }
    // An explicit time scales with the clip: 0.5 of a 2 s clip starts at 1 s. With kKeepTime, the
    // current state keeps its time and another state starts at 0.
    float t = normalizedTime > kKeepTime ? normalizedTime * controller_->states()[static_cast<size_t>(state)].clip.length
                                         : (state == state_ ? time_ : 0.f);
    Enter(state, t);
    return true;
}

bool AnimatorState::Play(int32_t hash, int layer, float normalizedTime) {
    int state = controller_->FindStateByHash(hash);
    if (state < 0) {
        Log::Error("Animator " + controller_->name() + ": no state with hash " + std::to_string(hash));
        return false;
    }
    // Goes on by name, so the layer check is made in one place.
    return Play(controller_->states()[static_cast<size_t>(state)].name, layer, normalizedTime);
}

float AnimatorState::normalizedTime() const {
    float length = clipLength();
    // time_ is not wrapped when a clip loops, so 2.25 means a quarter into the third pass. A clip
    // of length 0 counts as finished.
    return length > 0 ? time_ / length : 1.f;
}

bool AnimatorState::ExitTimeReached(const AnimatorTransition& t, float before) const {
    float now = normalizedTime();
    // For a looping clip, an exit time of 1 or more counts whole passes: 1.5 is reached halfway
    // through the second.
    if (!currentState().clip.loop || t.exitTime >= 1) return now >= t.exitTime;
    // Within each pass of a looping clip: crossed n + exitTime for some n.
    float n = std::floor(now - t.exitTime);
    // With exitTime 0.25, a step from 2.1 to 2.3 gives n = 2 and crosses 2.25, so it counts. The
    // next step, 2.3 to 2.6, gives n = 2 again but began past 2.25, so it does not. Before the
    // first crossing n is negative.
    return n >= 0 && (before < n + t.exitTime || (fresh_ && before <= n + t.exitTime));
}

bool AnimatorState::TakeTransition(bool afterTime, float before) {
    const auto& params = controller_->parameters();
    for (const AnimatorTransition& t : controller_->transitions()) {
        if (t.from >= 0 && t.from != state_) continue;
        if (t.hasExitTime && (!afterTime || !ExitTimeReached(t, before))) continue;
        bool met = true;
        for (const AnimatorCondition& c : t.conditions) {
            bool v = values_[static_cast<size_t>(c.parameter)];
            if (params[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger ? !v : v != c.value) {
                met = false;
                break;
            }
        }
        if (!met) continue;
        // Triggers are consumed only once every condition is met, so a transition that fails
        // leaves them set for a later one.
        for (const AnimatorCondition& c : t.conditions)
            if (params[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                values_[static_cast<size_t>(c.parameter)] = false;
        Enter(t.to, 0);
        return true;
    }
    return false;
}

void AnimatorState::Advance(float dt) {
    if (!enabled) return;
    // Lets a trigger or bool set since the last step switch state before time moves. The state
    // must be looked up after this call, as it may have changed.
    TakeTransition(false, normalizedTime());
    const AnimatorStateData& state = currentState();
    float before = normalizedTime();
    float last = time_;
    time_ += dt * ClampTimeScale(speed) * ClampTimeScale(state.speed);
    bool fresh = fresh_;
    // Taken after the first transition, so a difference later means a handler entered a state,
    // even the same one again.
    const unsigned serial = serial_;
    const AnimatorClip& clip = state.clip;
    if (!clip.events.empty()) {
        ForEachPass(
            last, time_, clip.length, clip.loop, fresh, false,
            [&](float lo, float hi, bool includeLo) {
                for (const ClipEvent& e : clip.events) {
                    if (serial != serial_) return;  // a handler played another state
                    if (e.time > hi) break;
                    // The lower bound is excluded so that adjoining steps do not fire an event
                    // twice: with ranges 0 to 0.5 and 0.5 to 1, an event at 0.5 fires in the
                    // first.
                    if ((e.time > lo || (includeLo && e.time == lo)) && onClipEvent) {
                        // A std::exception from a handler is logged here, so the remaining events
                        // and the transition check still run.
                        try {
                            onClipEvent(e.function, e.argument);
                        } catch (const std::exception& ex) {
                            Log::Exception(ex.what());
                        }
                    }
                }
            },
            [] {});
    }
    // The handler's new state keeps its start time and fresh_ for the next Advance.
    if (serial != serial_) return;
    TakeTransition(true, before);
    // After a transition fresh_ must stay true for the state just entered.
    if (serial == serial_) fresh_ = false;
}

// An unknown name and a parameter of the other type are both logged and give -1, which setters
// ignore and getters report as false.
int AnimatorState::Parameter(std::string_view name, AnimatorParameterType type, const char* call) const {
    int i = controller_->FindParameter(name);
    if (i < 0 || controller_->parameters()[static_cast<size_t>(i)].type != type) {
        Log::Error("Animator " + controller_->name() + "." + call + ": no " +
                   (type == AnimatorParameterType::Bool ? "bool" : "trigger") + " parameter \"" + std::string(name) +
                   "\"");
        return -1;
    }
    return i;
}

void AnimatorState::SetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger");
    if (i >= 0) values_[static_cast<size_t>(i)] = true;
}

void AnimatorState::ResetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger");
    if (i >= 0) values_[static_cast<size_t>(i)] = false;
}

bool AnimatorState::IsTriggerSet(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return i >= 0 && values_[static_cast<size_t>(i)];
}

void AnimatorState::SetBool(std::string_view name, bool value) {
    int i = Parameter(name, AnimatorParameterType::Bool, "SetBool");
    if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

bool AnimatorState::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && values_[static_cast<size_t>(i)];
}

}  // namespace engine
