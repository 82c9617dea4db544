#pragma once
// CameraFadePlayable: the timeline clip that covers the screen. It gives the effect its own
// duration for both sides, then runs the effect's exit.
// Clip fields: "transitionFx" (exposed: the effect, or an object carrying it),
// "transitionDuration" (seconds).
#include "engine/animation/timeline.h"
#include "engine/object/ref.h"

namespace tavlin {

class PelvornTransitionsFX;

class CameraFadePlayable : public engine::TimelineClipBehaviour {
public:
    static constexpr const char* kTypeName = "CameraFadePlayable";

    explicit CameraFadePlayable(const engine::TimelineClip& clip);
    void OnGraphStart(const engine::TimelineClipContext& context) override;
    void OnBehaviourPlay(const engine::TimelineClipContext&) override { Cover(); }
    // What entering the clip does.
    void Cover();

    engine::Ref<PelvornTransitionsFX> _transitionFx;
    float transitionDuration = 0;
};

void RegisterCameraTimelineClips();

}  // namespace tavlin
