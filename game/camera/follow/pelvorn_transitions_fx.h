/*
 * Holds two parallel sets of settings, one for enter and one for exit, and the state of the
 * transition in progress. The look of a pattern reaches its material through CreateMaterials, and
 * the timing values reach the routine when a transition starts. Callers follow the progress
 * through the events or by asking step(), currentMaterial() and transitioning().
 */
#pragma once
// PelvornTransitionsFX: covers ("exit", step 0 to 1) and uncovers ("enter", step 1 to 0) the
// leading view with one of five patterns. The step and the pattern's settings live on a
// material per side; the window does not draw image effects yet, so only the material's
// "_Step" shows where a transition stands.
#include <memory>

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/routine/routine.h"
#include "game/camera/follow/base_pelvorn.h"
#include "game/camera/follow/camera_utils.h"

namespace tavlin {

enum class TransitionsFXShaders { Fade = 0, Circle = 1, Shutters = 2, Wipe = 3, Blinds = 4 };
// Sent to the shader as the "_Direction" integer for Wipe and Blinds, so the numbers are shared
// with the shaders and must not be reordered on this side alone.
enum class TransitionFXSide { Left = 0, Right = 1, Up = 2, Down = 3 };
// Goes into the same "_Direction" property, but for Shutters alone; 1 means Vertical here and
// Right in TransitionFXSide.
enum class TransitionFXDirection { Horizontal = 0, Vertical = 1 };

class PelvornTransitionsFX : public BasePelvorn {
public:
    static constexpr const char* ExtensionName = "TransitionsFX";

    // At each start and end the enter or exit event is raised first and the general one after it.
    // The started events come before the delay is waited out.
    engine::Event<> OnTransitionEnterStarted, OnTransitionEnterEnded, OnTransitionExitStarted, OnTransitionExitEnded,
        OnTransitionStarted, OnTransitionEnded;
    TransitionsFXShaders TransitionShaderEnter = TransitionsFXShaders::Fade;
    float DurationEnter = 0.5f;  // seconds
    float DelayEnter = 0;        // seconds
    EaseType EaseTypeEnter = EaseType::EaseOut;
    engine::Color BackgroundColorEnter{0, 0, 0, 1};
    TransitionFXSide SideEnter = TransitionFXSide::Left;
    TransitionFXDirection DirectionEnter = TransitionFXDirection::Horizontal;
    // Written to the material whatever the shader.
    int BlindsEnter = 16;
    TransitionsFXShaders TransitionShaderExit = TransitionsFXShaders::Fade;
    float DurationExit = 0.5f;
    float DelayExit = 0;
    EaseType EaseTypeExit = EaseType::EaseOut;
    engine::Color BackgroundColorExit{0, 0, 0, 1};
    TransitionFXSide SideExit = TransitionFXSide::Left;
    TransitionFXDirection DirectionExit = TransitionFXDirection::Horizontal;
    int BlindsExit = 16;

    // Passes the settings only; the step, the materials and the routine handle are left out.
    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("TransitionShaderEnter", TransitionShaderEnter);
        v("DurationEnter", DurationEnter);
        v("DelayEnter", DelayEnter);
        v("EaseTypeEnter", EaseTypeEnter);
        v("BackgroundColorEnter", BackgroundColorEnter);
        v("SideEnter", SideEnter);
        v("DirectionEnter", DirectionEnter);
        v("BlindsEnter", BlindsEnter);
        v("TransitionShaderExit", TransitionShaderExit);
        v("DurationExit", DurationExit);
        v("DelayExit", DelayExit);
        v("EaseTypeExit", EaseTypeExit);
        v("BackgroundColorExit", BackgroundColorExit);
        v("SideExit", SideExit);
        v("DirectionExit", DirectionExit);
        v("BlindsExit", BlindsExit);
    }

    void Awake() override;
    void TransitionEnter();
    void TransitionExit();
    // The effect stops drawing at once; a running transition goes on counting.
    void Clear() { _currentMaterial = nullptr; }
    void CreateMaterials();

    float step() const { return _step; }
    const std::shared_ptr<engine::Material>& currentMaterial() const { return _currentMaterial; }
    // Asks the routine, not the material, so after Clear() this can be true while
    // currentMaterial() is null.
    bool transitioning() const { return transitionRoutine_.running(); }

private:
    void StartTransition(const std::shared_ptr<engine::Material>& material, float startStep, float endStep,
                         float duration, float delay, EaseType ease);
    engine::Routine TransitionRoutine(std::shared_ptr<engine::Material> material, float startStep, float endStep,
                                      float duration, float delay, EaseType ease);

    engine::RoutineHandle transitionRoutine_;
    float _step = 0;
    // _currentMaterial is null before the first transition, after a finished enter and after
    // Clear().
    std::shared_ptr<engine::Material> _transitionEnterMaterial, _transitionExitMaterial, _currentMaterial;
};

}  // namespace tavlin
