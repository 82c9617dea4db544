#pragma once
// Actions that cover and uncover the view with the cameras' screen transitions and blend a
// vignette.
#include <vector>

#include "engine/object/ref.h"
#include "engine/render/image_effect.h"
#include "engine/routine/routine.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class Pelvorn;

// Covers the leading view, then uncovers whichever camera leads once `durationBetween` seconds
// of ready gameplay have passed; with `exitCamera` the uncovering is left to its hand-over.
class GA_Transition_Fade : public GameplayAction {
public:
    float transitionEnterDuration = 1;
    float durationBetween = 2;
    float transitionExitDuration = 1;
    engine::Ref<Pelvorn> exitCamera;
    float timer = 0;  // seconds of ready gameplay counted

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("transitionEnterDuration", transitionEnterDuration);
        v("durationBetween", durationBetween);
        v("transitionExitDuration", transitionExitDuration);
        v("exitCamera", exitCamera);
    }
    void PerformedAction() override;
    // A restore stops the action's routines; a pending uncover starts again, or the view would
    // stay covered.
    void RestoreFromSave(const std::string& savedData) override;

private:
    engine::Routine UncoverLater();
    engine::RoutineHandle uncover_;
};

class GA_FadeAdvanced : public GameplayAction {
public:
    enum class FadeDirection : int { In = 0, Out = 1 };

    float transitionDuration = 1;
    std::vector<engine::Ref<Pelvorn>> fadeCamera;  // empty: the leading camera at the first use, kept
    FadeDirection direction = FadeDirection::In;
    engine::Ref<engine::GameObject> enterZone, exitZone;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("transitionDuration", transitionDuration);
        v("fadeCamera", fadeCamera);
        v("direction", direction);
        v("enterZone", enterZone);
        v("exitZone", exitZone);
    }
    void PerformedAction() override;
};

// Blends the vignette's intensity from `startValue` toward `endValue`; a new use restarts it.
class GA_Screen_Overlay : public GameplayAction {
public:
    engine::Ref<engine::ImageEffect> efect;
    float transitionTime = 0;
    float startValue = 0;
    float endValue = 0;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("efect", efect);
        v("transitionTime", transitionTime);
        v("startValue", startValue);
        v("endValue", endValue);
    }
    void PerformedAction() override;

private:
    engine::Routine Blend();
    engine::RoutineHandle blend_;
};

}  // namespace tavlin
