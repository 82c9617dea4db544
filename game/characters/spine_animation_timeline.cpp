/*
 * Plays one skeletal animation under a timeline clip's control. Starting the graph resolves the
 * skeleton and the animation and takes over its updating; playing sets the flip and readies the
 * event cursor; each frame then poses the skeleton at the clip's time and posts sounds. Pausing or
 * stopping hands the skeleton back. `lastTime` links consecutive frames, and the cursor in
 * `evePool` remembers which events have already come due.
 */
#include "game/characters/spine_animation_timeline.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/object/game_object.h"
#include "engine/sound/sound_engine.h"
#include "game/characters/animation_assets.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

// An exposed reference names the component itself or an object carrying it.
template <class T>
T* ResolveClipComponent(const engine::TimelineClipContext& context, std::string_view field) {
    engine::Object* o = context.ResolveField(field);
    if (!o) return nullptr;
    // The exact type is tried first; any other component serves as a way to its object's
    // components.
    if (auto* c = dynamic_cast<T*>(o)) return c;
    if (auto* g = dynamic_cast<engine::GameObject*>(o)) return g->GetComponent<T>();
    if (auto* c = dynamic_cast<engine::Component*>(o)) return c->GetComponent<T>();
    return nullptr;
}

// Taking the magnitude first makes the call repeatable: a ScaleX of -0.5 stays -0.5 when flipped
// and becomes 0.5 when not.
void SetSkeletonFlip(engine::Skeleton& s, bool flip) { s.ScaleX = flip ? -std::fabs(s.ScaleX) : std::fabs(s.ScaleX); }

}  // namespace

SpineAnimationTimeline::EventsPool::EventsPool(const std::vector<engine::EventKey>& all) {
    events.reserve(all.size());
    // Holds pointers into the animation's own event list, which must therefore outlive the pool
    // and not be resized.
    for (const engine::EventKey& e : all) events.push_back(&e);
}

const engine::EventKey* SpineAnimationTimeline::EventsPool::EventOnTime(float time) {
    if (nextToCheck < 0 || nextToCheck >= static_cast<int>(events.size())) return nullptr;
    const engine::EventKey* e = events[static_cast<size_t>(nextToCheck)];
    // Only the event at the cursor is examined, so the list has to be in time order. Each call
    // yields at most one: two events at 0.5 come out on two successive calls.
    if (time < e->time) return nullptr;
    ++nextToCheck;
    return e;
}

SpineAnimationTimeline::SpineAnimationTimeline(const engine::TimelineClip& clip) {
    const std::string context = "SpineAnimationTimeline clip '" + clip.name + "'";
    engine::ReadKey(clip.fields, "animation_to_set", animation_to_set, context);
    engine::ReadKey(clip.fields, "flipX", flipX, context);
    engine::ReadKey(clip.fields, "useRootMotion", useRootMotion, context);
    engine::ReadKey(clip.fields, "mute", mute, context);
    engine::ReadKey(clip.fields, "scale", scale, context);
}

void SpineAnimationTimeline::OnGraphStart(const engine::TimelineClipContext& context) {
    skeleton = ResolveClipComponent<engine::SkeletonAnimation>(context, "skeletonAnimation");
    engine::SkeletonAnimation* s = skeleton.get();
    // Each graph starts the clip afresh.
    evePool.reset();
    lastTime = 0;
    if (!s) return;
    s->manualUpdate = true;
    record_ = animation_to_set.empty() ? nullptr : AnimationAssets::FindRecord(animation_to_set);
    if (!record_) return;
    s->Initialize();
    if (!s->skeleton()) return;
    animation = s->skeleton()->data().FindAnimation(record_->animationName);
    if (!animation)
        engine::Log::Error("SpineAnimationTimeline clip '" + context.clip.name + "': skeleton " +
                           s->skeleton()->data().name() + " has no animation \"" + record_->animationName + "\"");
    sounddata = record_->soundEvents;
    // Stays 0 without an animation; the frame step divides by it only when it is positive.
    animLenght = animation ? animation->duration : 0;
    _rootMotion = ResolveClipComponent<engine::SkeletonRootMotion>(context, "rootMotion");
    // Nothing else may animate the skeleton while the cutscene holds it.
    if (engine::AnimationState* state = s->state()) state->ClearTracks();
}

void SpineAnimationTimeline::OnBehaviourPlay(const engine::TimelineClipContext&) {
    engine::SkeletonAnimation* s = skeleton.get();
    if (!animation || !s) return;
    // Taken again here because a pause gives automatic updating back.
    s->manualUpdate = true;
    s->Initialize();
    if (engine::Skeleton* sk = s->skeleton()) {
        // Must be read before the clip's own flip is applied, or the hand-back would restore the
        // clip's facing. After a pause the earlier facing is already back, so a resume reads the
        // right one.
        startFlip = sk->ScaleX < 0;
        SetSkeletonFlip(*sk, flipX);
    }
    // A resume keeps the cursor, so the events already posted are not posted again.
    if (!evePool && !animation->events.empty()) evePool.emplace(animation->events);
}

void SpineAnimationTimeline::ProcessFrame(const engine::TimelineClipContext&, double localTime) {
    events.clear();
    engine::SkeletonAnimation* s = skeleton.get();
    if (!animation || !s || !s->skeleton()) return;
    if (engine::SkeletonRootMotion* motion = _rootMotion.get()) {
        motion->SetEnabled(useRootMotion);
        motion->scale = scale;
    }
    const float t = static_cast<float>(localTime);
    // Nothing is posed at or before the clip's start.
    if (t <= 0) return;
    // Wraps the clip's time into the animation: with a length of 2, a local time of 4.5 gives 0.5.
    const float time = animLenght > 0 ? std::fmod(t, animLenght) : 0.f;
    // With a length of 2, going from 1.9 to a local time of 2.1 gives about 0.1, which is below
    // `lastTime`, so the events are due again.
    if (time < lastTime && evePool) evePool->Restart();  // looped or jumped back
    if (!mute && evePool)
        if (const engine::EventKey* e = evePool->EventOnTime(time)) PostSounds(*e);
    const bool playing = engine::Application::isPlaying();
    // Outside play mode the timeline may be moved to any point, so the span starts from 0 instead
    // of the previous frame. `events` collects what the animation fires, but the sounds come from
    // the cursor above.
    animation->Apply(*s->skeleton(), playing ? lastTime : 0.f, time, true, &events, 1);
    s->Update(playing ? time - lastTime : time);
    lastTime = time;
}

void SpineAnimationTimeline::PostSounds(const engine::EventKey& e) const {
    // The cursor has already moved on, so an event that comes due outside play mode or before the
    // stage is ready is dropped, not posted later.
    if (!engine::Application::isPlaying() || sounddata.empty() || e.name().empty()) return;
    if (ReadinessGate::isNotStartReady()) return;
    engine::SkeletonAnimation* s = skeleton.get();
    // Every entry for the event, unlike the animation layer, which posts the first.
    for (const SoundEvent& sound : sounddata)
        if (!sound.wwiseEventName.empty() && sound.spineEventName == e.name())
            engine::SoundEngine::PostEvent(sound.wwiseEventName, s ? s->gameObject() : nullptr);
}

void SpineAnimationTimeline::GiveSkeletonBack() {
    engine::SkeletonAnimation* s = skeleton.get();
    // Without an animation the play step recorded no facing, so there is none to restore.
    if (!animation || !s) return;
    s->Initialize();
    if (engine::Skeleton* sk = s->skeleton()) SetSkeletonFlip(*sk, startFlip);
    s->manualUpdate = false;
}

void SpineAnimationTimeline::OnBehaviourPause(const engine::TimelineClipContext&) { GiveSkeletonBack(); }
// A stop may follow a pause; the second hand-back then sets the same facing and flag again.
void SpineAnimationTimeline::OnGraphStop(const engine::TimelineClipContext&) { GiveSkeletonBack(); }

void RegisterSpineAnimationTimeline() {
    engine::TimelineClipRegistry::Global().Register(
        SpineAnimationTimeline::kTypeName,
        [](const engine::TimelineClip& clip) { return std::make_unique<SpineAnimationTimeline>(clip); });
}

}  // namespace tavlin
