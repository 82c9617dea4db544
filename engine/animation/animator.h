#pragma once
// Animator: the prop animator on a game object. Clip events call the object's components'
// operations through the message registry (no argument, a float, or an object's name as a
// string); a name no component takes warns once per controller. Advances in the animation
// phase by scaled time × speed while enabled.
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/animation/animator_state.h"
#include "engine/math/crc32.h"
#include "engine/object/component.h"

namespace engine {

// What GetCurrentAnimatorStateInfo reports of layer 0.
struct AnimatorStateInfo {
    float normalizedTime = 0;
    int32_t shortNameHash = 0;
    float length = 0;  // the clip's, seconds
    bool loop = false;
    std::string_view name;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
public:
    static int32_t StringToHash(std::string_view name) { return Crc32(name); }

    // Acts inside the call; unknown states and layers other than 0 log an error.
    void Play(std::string_view state, int layer = -1, float normalizedTime = AnimatorState::kKeepTime);
    void Play(int32_t shortNameHash, int layer = -1, float normalizedTime = AnimatorState::kKeepTime);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void Rebind();

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // The clip playing on layer 0: its name, empty without a controller.
    std::string_view currentClipName() const;
    float currentClipLength() const;

    float speed() const { return state_ ? state_->speed : speed_; }
    void SetSpeed(float s);
    // The run-time state, null when the controller did not load.
    AnimatorState* state() const { return state_.get(); }

    std::string controller;  // data file of the controller, relative to the data folder
    template <class V>
    void Fields(V& v) {
        v("controller", controller);
        v("speed", speed_);
    }

    void Awake() override;
    // Animation phase step.
    void Step(float dt);

private:
    void OnClipEvent(const std::string& function, const ClipEventArgument& argument);
    std::unique_ptr<AnimatorState> state_;
    float speed_ = 1;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
