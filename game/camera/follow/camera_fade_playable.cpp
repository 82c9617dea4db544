/*
 * Lets a timeline clip run a camera's screen transition. The constructor reads the duration from
 * the clip, OnGraphStart looks up the effect, and Cover uses both when the clip begins to play, so
 * without a resolved effect the clip does nothing.
 */
#include "game/camera/follow/camera_fade_playable.h"

#include "engine/io/json.h"
#include "engine/object/game_object.h"
#include "game/camera/follow/pelvorn_transitions_fx.h"

namespace tavlin {

CameraFadePlayable::CameraFadePlayable(const engine::TimelineClip& clip) {
    engine::ReadKey(clip.fields, "transitionDuration", transitionDuration, "CameraFadePlayable clip '" + clip.name + "'");
}

void CameraFadePlayable::OnGraphStart(const engine::TimelineClipContext& context) {
    engine::Object* o = context.ResolveField("transitionFx");
    PelvornTransitionsFX* fx = dynamic_cast<PelvornTransitionsFX*>(o);
    // The field may name the effect itself or an object carrying it; the second case needs a
    // component lookup.
    if (!fx)
        if (auto* g = dynamic_cast<engine::GameObject*>(o)) fx = g->GetComponent<PelvornTransitionsFX>();
    _transitionFx = fx;
}

void CameraFadePlayable::Cover() {
    PelvornTransitionsFX* fx = _transitionFx.get();
    if (!fx) return;
    // Both durations are overwritten on the effect itself and not put back here, so later
    // transitions keep them until something else sets them.
    fx->DurationEnter = fx->DurationExit = transitionDuration;
    fx->TransitionExit();
}

// The registry builds clips by type name, so this has to run before a timeline with such a clip is
// built.
void RegisterCameraTimelineClips() {
    engine::TimelineClipRegistry::Global().Register(
        CameraFadePlayable::kTypeName,
        [](const engine::TimelineClip& clip) { return std::make_unique<CameraFadePlayable>(clip); });
}

}  // namespace tavlin
