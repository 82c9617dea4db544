/*
 * Runs a screen transition as a routine that moves one number, the step, from a start to an end
 * value and writes it to a material. Awake builds a material for each side; TransitionEnter and
 * TransitionExit pick theirs and go through StartTransition, which replaces a transition still
 * running. Shader, colour, direction and blinds are copied when the materials are built, so
 * changing them later needs CreateMaterials again, while duration, delay and ease are read at each
 * start.
 */
#include "game/camera/follow/pelvorn_transitions_fx.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/object/game_object.h"
#include "game/camera/pelvorn.h"

namespace tavlin {
namespace {

const char* TransitionShaderName(TransitionsFXShaders s) {
    switch (s) {
        case TransitionsFXShaders::Circle: return "Hidden/Pelvorn/TransitionsFX/Circle";
        case TransitionsFXShaders::Shutters: return "Hidden/Pelvorn/TransitionsFX/Shutters";
        case TransitionsFXShaders::Wipe: return "Hidden/Pelvorn/TransitionsFX/Wipe";
        case TransitionsFXShaders::Blinds: return "Hidden/Pelvorn/TransitionsFX/Blinds";
        // Takes Fade and also any number outside the enum.
        default: return "Hidden/Pelvorn/TransitionsFX/Fade";
    }
}

std::shared_ptr<engine::Material> TransitionMaterial(TransitionsFXShaders shader, engine::Color background,
                                                     TransitionFXSide side, TransitionFXDirection direction,
                                                     int blinds) {
    auto material = engine::Material::Create(TransitionShaderName(shader));
    material->SetColor("_BackgroundColor", background);
    if (shader == TransitionsFXShaders::Wipe || shader == TransitionsFXShaders::Blinds)
        material->SetInt("_Direction", static_cast<int>(side));
    else if (shader == TransitionsFXShaders::Shutters)
        material->SetInt("_Direction", static_cast<int>(direction));
    material->SetInt("_Blinds", blinds);
    return material;
}

}  // namespace

void PelvornTransitionsFX::Awake() {
    // The effect sits on one of the rig's cameras, below the follow camera's object.
    if (!pelvorn) pelvorn = GetComponentInParent<Pelvorn>();
    BasePelvorn::Awake();
    CreateMaterials();
}

void PelvornTransitionsFX::CreateMaterials() {
    _transitionEnterMaterial =
        TransitionMaterial(TransitionShaderEnter, BackgroundColorEnter, SideEnter, DirectionEnter, BlindsEnter);
    _transitionExitMaterial =
        TransitionMaterial(TransitionShaderExit, BackgroundColorExit, SideExit, DirectionExit, BlindsExit);
}

void PelvornTransitionsFX::TransitionEnter() {
    if (!_transitionEnterMaterial) CreateMaterials();
    StartTransition(_transitionEnterMaterial, 1, 0, DurationEnter, DelayEnter, EaseTypeEnter);
}

void PelvornTransitionsFX::TransitionExit() {
    if (!_transitionExitMaterial) CreateMaterials();
    StartTransition(_transitionExitMaterial, 0, 1, DurationExit, DelayExit, EaseTypeExit);
}

void PelvornTransitionsFX::StartTransition(const std::shared_ptr<engine::Material>& material, float startStep,
                                           float endStep, float duration, float delay, EaseType ease) {
    // The old routine is stopped first, since both would write _step. The new one begins at its
    // own start step: an enter called while an exit stands at 0.4 goes to 1 first.
    if (transitionRoutine_) StopRoutine(transitionRoutine_);
    transitionRoutine_.Clear();
    transitionRoutine_ = StartRoutine(TransitionRoutine(material, startStep, endStep, duration, delay, ease));
}

// The material is taken by value, so the routine keeps it alive even when CreateMaterials replaces
// the members in mid-transition.
engine::Routine PelvornTransitionsFX::TransitionRoutine(std::shared_ptr<engine::Material> material, float startStep,
                                                        float endStep, float duration, float delay, EaseType ease) {
    engine::Transform* parent = transform()->parent();
    engine::Log::Info((parent ? parent->gameObject()->name() : gameObject()->name()) +
                      " went to the stransition routine");
    // Set before the events and the delay, so listeners and the waiting time already have the
    // start step.
    _step = startStep;
    _currentMaterial = material;
    material->SetFloat("_Step", startStep);
    if (endStep == 0) OnTransitionEnterStarted.Raise();
    if (endStep == 1) OnTransitionExitStarted.Raise();
    OnTransitionStarted.Raise();
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    // No time to pass through: the end step at once.
    if (duration > 0) {
        float t = 0;
        // t runs past 1 and is cut by std::min: with a duration of 0.5 and frames of 0.125 s it
        // goes 0.25, 0.5, 0.75, 1, 1.25, and the last two passes both ease with 1.
        while (t <= 1) {
            t += engine::Time::frameDeltaTime() / duration;
            _step = Utils::EaseFromTo(startStep, endStep, std::min(t, 1.f), ease);
            material->SetFloat("_Step", _step);
            co_await engine::WaitForNextFrame{};
        }
    }
    _step = endStep;
    material->SetFloat("_Step", endStep);
    if (endStep == 0) OnTransitionEnterEnded.Raise();
    if (endStep == 1) OnTransitionExitEnded.Raise();
    OnTransitionEnded.Raise();
    // After an exit the material stays set, still at step 1.
    if (endStep == 0) _currentMaterial = nullptr;
    transitionRoutine_.Clear();
}

}  // namespace tavlin
