#pragma once
// SpineAnimationTimeline: the cutscene clip that plays one skeletal animation on one skeleton
// from the clip's own time, so that scrubbing a timeline and playing it show the same pose.
// While the clip drives the skeleton, the skeleton does not advance itself; each processed
// frame applies the animation at the clip's time (looping it), posts the record's sound events
// for the animation events passed, one event per frame, and lets the root-motion component
// move the object when asked. Pausing or stopping gives the skeleton back.
//
// Clip fields: "animation_to_set" (a record, "<list>#<name>"), "flipX", "useRootMotion",
// "mute", "scale" {x, y}; exposed: "skeletonAnimation" and "rootMotion" (objects carrying
// them, or the components themselves).
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_root_motion.h"
#include "engine/animation/timeline.h"
#include "engine/math/vector2.h"
#include "engine/object/ref.h"
#include "game/characters/animation_data.h"

namespace tavlin {

class SpineAnimationTimeline : public engine::TimelineClipBehaviour {
public:
    static constexpr const char* kTypeName = "SpineAnimationTimeline";

    // The cursor over an animation's events in time order.
    class EventsPool {
    public:
        EventsPool() = default;
        explicit EventsPool(const std::vector<engine::EventKey>& all);
        // The next event not yet reached when `time` is at or past it (the cursor moves on), else null.
        const engine::EventKey* EventOnTime(float time);
        void Restart() { nextToCheck = 0; }

        std::vector<const engine::EventKey*> events;
        int nextToCheck = 0;
    };

    // Authored.
    std::string animation_to_set;  // the record reference
    bool flipX = false;            // the skeleton's flip while the clip plays
    bool useRootMotion = false;    // the root-motion component is on while the clip is processed
    bool mute = false;             // no sound events
    engine::Vector2 scale{1, 1};   // root-motion movement scale

    // Run time.
    engine::Ref<engine::SkeletonAnimation> skeleton;
    const engine::Animation* animation = nullptr;
    engine::Ref<engine::SkeletonRootMotion> _rootMotion;
    bool startFlip = false;
    float animLenght = 0;
    std::vector<SoundEvent> sounddata;
    std::optional<EventsPool> evePool;
    float lastTime = 0;
    std::vector<const engine::EventKey*> events;  // passed by the last apply; reused every frame

    // Reads the authored values from the clip; bad values are logged and keep their defaults.
    explicit SpineAnimationTimeline(const engine::TimelineClip& clip);

    void OnGraphStart(const engine::TimelineClipContext& context) override;
    void OnGraphStop(const engine::TimelineClipContext& context) override;
    void OnBehaviourPlay(const engine::TimelineClipContext& context) override;
    void OnBehaviourPause(const engine::TimelineClipContext& context) override;
    void ProcessFrame(const engine::TimelineClipContext& context, double localTime) override;

private:
    void GiveSkeletonBack();
    void PostSounds(const engine::EventKey& e) const;
    AnimRecord record_;  // keeps the record's list alive while the graph runs
};

// Adds the clip type to the timeline's custom-clip registry.
void RegisterSpineAnimationTimeline();

}  // namespace tavlin
