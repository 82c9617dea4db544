#pragma once
// AnimatorState: the prop animator's run-time state on layer 0. Play acts inside the call (a
// read right after reports the new state and clip); clip events fire through onClipEvent as
// the clip's time passes them, on every pass of a looping clip; events a Play jumps over do
// not fire. Triggers stay set until a transition takes them or they are reset.
//
// Advance(dt) takes scaled seconds; the clip moves by dt * speed * the state's speed. Per
// advance: transitions on conditions alone, then time and events, then transitions again
// (those with an exit time among them).
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"

namespace engine {

class AnimatorState {
public:
    // Play's default: keep the time when the state already plays, else start at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    using ClipEventHandler = std::function<void(const std::string& function, const ClipEventArgument& argument)>;

    explicit AnimatorState(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& controller() const { return *controller_; }

    // layer 0 (or -1, the default layer); unknown states and other layers log an error and
    // change nothing.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    bool Play(int32_t shortNameHash, int layer = -1, float normalizedTime = kKeepTime);
    void Advance(float dt);
    // Back to the default state at time 0 with every parameter at its default.
    void Rebind();

    float speed = 1;
    bool enabled = true;  // disabled: Advance does nothing
    ClipEventHandler onClipEvent;

    // Unknown parameters (or ones of the other type) log an error and change nothing.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;

    const AnimatorStateData& currentState() const { return controller_->states()[static_cast<size_t>(state_)]; }
    const std::string& stateName() const { return currentState().name; }
    int32_t shortNameHash() const { return currentState().shortNameHash; }
    bool IsName(std::string_view name) const { return currentState().name == name; }
    // Passes played, fraction included (1.5 = halfway through the second pass); a clip of
    // no length reads 1.
    float normalizedTime() const;
    float time() const { return time_; }  // seconds into the state
    const std::string& clipName() const { return currentState().clip.name; }
    float clipLength() const { return currentState().clip.length; }

private:
    void Enter(int state, float time);
    bool ExitTimeReached(const AnimatorTransition& t, float previousNormalized) const;
    bool TakeTransition(bool afterTime, float previousNormalized);
    int Parameter(std::string_view name, AnimatorParameterType type, const char* call) const;

    std::shared_ptr<const AnimatorController> controller_;
    int state_ = 0;
    float time_ = 0;
    bool fresh_ = true;  // not advanced since entering: events at the start time count
    unsigned serial_ = 0;  // moves on at every Play, so an event handler's Play stops the walk
    std::vector<bool> values_;  // per parameter: bool value, or trigger set
};

}  // namespace engine
