/*
 * Ties a controller-driven state machine to a game object. Awake builds the machine from the
 * controller file; playback and parameter calls then forward to it, and clip events come back
 * through a callback as messages to the object's components. As long as state_ is null, those
 * calls do nothing and the queries return default values.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animation_phase.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/message_registry.h"

namespace engine {

void Animator::Awake() {
    if (controller.empty()) {
        Log::Error("Animator on " + name() + ": no controller");
    } else if (auto c = animation_detail::LoadAnimatorController(controller)) {
        state_ = std::make_unique<AnimatorState>(c);
        state_->speed = speed_;
        // The callback captures this, which holds because the state is owned by this component
        // through state_.
        state_->onClipEvent = [this](const std::string& f, const ClipEventArgument& a) { OnClipEvent(f, a); };
    }
    animation_detail::Track(this);
}

void Animator::Step(float dt) {
    if (state_) state_->Advance(dt);
}

void Animator::OnClipEvent(const std::string& function, const ClipEventArgument& argument) {
    MessageArgument arg;
    if (argument.kind == ClipEventArgument::Kind::Float) arg = argument.floatValue;
    else if (argument.kind == ClipEventArgument::Kind::Object) arg = argument.objectName;
    if (SendMessage(gameObject(), function, arg) > 0) return;
    // insert reports true just the first time a name is added, so an event in a looping clip does
    // not repeat the warning on each pass.
    if (warned_.insert(function).second)
        Log::Warning("Animator on " + name() + " (" + controller + "): no component takes clip event \"" + function +
                     "\"");
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (state_) state_->Play(stateName, layer, normalizedTime);
}

void Animator::Play(int32_t hash, int layer, float normalizedTime) {
    if (state_) state_->Play(hash, layer, normalizedTime);
}

void Animator::SetTrigger(std::string_view n) {
    if (state_) state_->SetTrigger(n);
}

void Animator::ResetTrigger(std::string_view n) {
    if (state_) state_->ResetTrigger(n);
}

void Animator::SetBool(std::string_view n, bool value) {
    if (state_) state_->SetBool(n, value);
}

bool Animator::GetBool(std::string_view n) const { return state_ && state_->GetBool(n); }

void Animator::Rebind() {
    if (state_) state_->Rebind();
}

void Animator::SetSpeed(float s) {
    // Kept even without a state, so a speed set before Awake is copied into the state when it is
    // built.
    speed_ = s;
    if (state_) state_->speed = s;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // Layers 0 and -1 both mean the single layer; another number gives the default info without
    // logging.
    if (!state_ || (layer != 0 && layer != -1)) return info;
    info.normalizedTime = state_->normalizedTime();
    info.shortNameHash = state_->shortNameHash();
    info.length = state_->clipLength();
    info.loop = state_->currentState().clip.loop;
    info.name = state_->stateName();
    return info;
}

std::string_view Animator::currentClipName() const { return state_ ? std::string_view(state_->clipName()) : std::string_view(); }

float Animator::currentClipLength() const { return state_ ? state_->clipLength() : 0.f; }

}  // namespace engine
