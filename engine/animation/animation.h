#pragma once
// A skeleton animation: bone timelines (rotate, translate, scale keys; linear or stepped),
// slot attachment timelines and timed events. Values are relative to the setup pose: angles
// and offsets add to it, scales multiply it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/passes.h"
#include "engine/math/vector2.h"

namespace engine {

class Skeleton;
struct BoneData;

struct EventData {
    std::string name;  // "sences_left", "Lamp_Red", a sound event ...
    int intValue = 0;  // defaults for keys that leave a value out
    float floatValue = 0;
    std::string stringValue;
};

// One event on an animation's timeline, with its own values.
struct EventKey {
    float time = 0;
    const EventData* data = nullptr;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    const std::string& name() const { return data->name; }
};

enum class KeyCurve : uint8_t { Linear, Stepped };  // how a key moves on to the next one

struct RotateKey {
    float time = 0;
    float angle = 0;  // degrees added to the setup rotation
    KeyCurve curve = KeyCurve::Linear;
};

struct Vector2Key {
    float time = 0;
    float x = 0;  // translate: added to the setup position; scale: multiplies the setup scale
    float y = 0;
    KeyCurve curve = KeyCurve::Linear;
};

struct AttachmentKey {
    float time = 0;
    int attachment = -1;  // index into the slot's attachment names, -1 shows nothing
};

// Which bone values a timeline drives.
enum BonePropertyMask : uint8_t { kRotateMask = 1, kTranslateMask = 2, kScaleMask = 4 };

struct BoneTimeline {
    int bone = 0;
    std::vector<RotateKey> rotate;
    std::vector<Vector2Key> translate;
    std::vector<Vector2Key> scale;
    uint8_t mask = 0;  // BonePropertyMask bits of the non-empty key lists
};

struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

// Local values of a bone.
struct BonePose {
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
};

class Animation {
public:
    std::string name;
    float duration = 0;  // seconds
    std::vector<BoneTimeline> boneTimelines;
    std::vector<SlotTimeline> slotTimelines;
    std::vector<EventKey> events;  // sorted by time
    std::vector<int> timelineOfBone;  // per bone index, an index into boneTimelines or -1

    // The empty animation of SetEmptyAnimation: no timelines, no duration.
    static const Animation& Empty();
    bool isEmpty() const { return this == &Empty(); }

    const BoneTimeline* TimelineFor(int bone) const {
        if (bone < 0 || bone >= static_cast<int>(timelineOfBone.size())) return nullptr;
        int i = timelineOfBone[static_cast<size_t>(bone)];
        return i < 0 ? nullptr : &boneTimelines[static_cast<size_t>(i)];
    }

    // The animation's own time for a track time: wrapped when looping, else held at the end.
    float AnimationTime(float trackTime, bool loop) const;

    // Overwrites the properties the timeline drives, from the setup pose and the keys at `time`.
    static void Sample(const BoneTimeline& timeline, const BoneData& setup, float time, BonePose& pose);
    // The translate keys' offset at an animation time ((0, 0) without translate keys).
    Vector2 TranslationAt(int bone, float time) const;
    int AttachmentAt(const SlotTimeline& timeline, float time) const;

    // Poses the skeleton at `time` (track time, wrapped when looping), blending each driven
    // bone value from its present one by alpha; attachment keys apply when alpha >= 0.5.
    // Events passed between lastTime and time are appended to *events when given; a negative
    // lastTime counts events at 0.
    void Apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<const EventKey*>* events,
               float alpha) const;

    // Calls f(const EventKey&) for the events in (lo, hi] of the animation's own time, or
    // [lo, hi] when includeLo; lo and hi within one pass of the animation.
    template <class F>
    void ForEachEvent(float lo, float hi, bool includeLo, F&& f) const {
        for (const EventKey& e : events) {
            if (e.time > hi) break;
            if (e.time > lo || (includeLo && e.time == lo)) f(e);
        }
    }

    // Calls f for every event passed in track time (last, now], cycle by cycle when looping,
    // and onCycleEnd() when a pass of the animation completes between the cycles' events.
    // includeStart counts an event sitting exactly at `last` (an entry's first update);
    // stopsAtNow means play ends at `now`, so a pass completing there starts no new one.
    template <class F, class G>
    void ForEachPassed(float last, float now, bool loop, bool includeStart, bool stopsAtNow, F&& onEvent,
                       G&& onCycleEnd) const;
};

template <class F, class G>
void Animation::ForEachPassed(float last, float now, bool loop, bool includeStart, bool stopsAtNow, F&& onEvent,
                              G&& onCycleEnd) const {
    ForEachPass(
        last, now, duration, loop, includeStart, stopsAtNow,
        [&](float lo, float hi, bool includeLo) { ForEachEvent(lo, hi, includeLo, onEvent); }, onCycleEnd);
}

}  // namespace engine
