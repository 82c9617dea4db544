/*
 * Turns key lists into bone poses, translation offsets and slot attachments for a moment in time.
 * KeyAt finds the key in force, Fraction the distance toward the next one, and the two samplers
 * combine them into a value. Apply collects events from raw track time first, then converts that
 * time once with AnimationTime and samples bones and slots with the result. The samplers index
 * their key list unchecked, so callers test for an empty list beforehand.
 */
#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_data.h"

namespace engine {
namespace {

// Index of the last key at or before `time`, or -1 before the first key.
template <class Key>
int KeyAt(const std::vector<Key>& keys, float time) {
    // upper_bound finds the first key strictly later than `time`, so a key exactly at `time`
    // counts as reached: keys at 0, 1 and 2 with time 1 give position 2 and index 1. The keys must
    // be sorted by time.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// How far `time` is from key i toward key i + 1, 0 for a stepped key or the last one.
template <class Key>
float Fraction(const std::vector<Key>& keys, int i, float time) {
    if (i + 1 >= static_cast<int>(keys.size()) || keys[static_cast<size_t>(i)].curve == KeyCurve::Stepped) return 0;
    const Key& a = keys[static_cast<size_t>(i)];
    const Key& b = keys[static_cast<size_t>(i) + 1];
    float span = b.time - a.time;
    // Keys at 1 and 3 with time 1.5 give 0.25. Two keys at the same time would divide by zero,
    // hence the span check.
    return span > 0 ? (time - a.time) / span : 0;
}

float SampleAngle(const std::vector<RotateKey>& keys, float time) {
    // Before the first key, i is clamped to 0 and the fraction is negative or 0, so the f <= 0
    // branch holds the first key's value.
    int i = std::max(0, KeyAt(keys, time));
    float f = Fraction(keys, i, time);
    const RotateKey& a = keys[static_cast<size_t>(i)];
    if (f <= 0) return a.angle;
    return a.angle + (keys[static_cast<size_t>(i) + 1].angle - a.angle) * f;
}

Vector2 SampleVector(const std::vector<Vector2Key>& keys, float time) {
    int i = std::max(0, KeyAt(keys, time));
    float f = Fraction(keys, i, time);
    const Vector2Key& a = keys[static_cast<size_t>(i)];
    if (f <= 0) return {a.x, a.y};
    const Vector2Key& b = keys[static_cast<size_t>(i) + 1];
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

}  // namespace

const Animation& Animation::Empty() {
    static const Animation empty = [] {
        Animation a;
        a.name = "<empty>";
        return a;
    }();
    return empty;
}

float Animation::AnimationTime(float trackTime, bool loop) const {
    if (duration <= 0) return 0;
    if (!loop) return trackTime < duration ? trackTime : duration;
    // fmod keeps the sign of its argument, so a negative result is shifted up: with duration 2, 5
    // gives 1 and -0.5 gives 1.5.
    float t = std::fmod(trackTime, duration);
    return t < 0 ? t + duration : t;
}

void Animation::Sample(const BoneTimeline& timeline, const BoneData& setup, float time, BonePose& pose) {
    if (!timeline.rotate.empty()) pose.rotation = setup.rotation + SampleAngle(timeline.rotate, time);
    if (!timeline.translate.empty()) {
        Vector2 v = SampleVector(timeline.translate, time);
        pose.x = setup.x + v.x;
        pose.y = setup.y + v.y;
    }
    if (!timeline.scale.empty()) {
        Vector2 v = SampleVector(timeline.scale, time);
        pose.scaleX = setup.scaleX * v.x;
        pose.scaleY = setup.scaleY * v.y;
    }
}

Vector2 Animation::TranslationAt(int bone, float time) const {
    const BoneTimeline* tl = TimelineFor(bone);
    if (!tl || tl->translate.empty()) return {};
    return SampleVector(tl->translate, time);
}

int Animation::AttachmentAt(const SlotTimeline& timeline, float time) const {
    if (timeline.keys.empty()) return -1;
    int i = std::max(0, KeyAt(timeline.keys, time));
    return timeline.keys[static_cast<size_t>(i)].attachment;
}

void Animation::Apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<const EventKey*>* out,
                      float alpha) const {
    if (out && !events.empty()) {
        bool includeStart = lastTime < 0;
        ForEachPassed(includeStart ? 0.f : lastTime, time, loop, includeStart, false,
                      [&](const EventKey& e) { out->push_back(&e); }, [] {});
    }
    float t = AnimationTime(time, loop);
    const auto& bonesData = skeleton.data().bones();
    for (const BoneTimeline& tl : boneTimelines) {
        if (tl.bone >= static_cast<int>(skeleton.bones().size())) continue;
        Bone& bone = skeleton.bones()[static_cast<size_t>(tl.bone)];
        // Starts from the present pose so that properties without keys keep their values; Sample
        // overwrites the others.
        BonePose target = bone.pose();
        Sample(tl, bonesData[static_cast<size_t>(tl.bone)], t, target);
        bone.SetPose(alpha >= 1 ? target : Bone::Blend(bone.pose(), target, alpha, tl.mask));
    }
    if (alpha >= 0.5f)
        for (const SlotTimeline& tl : slotTimelines)
            if (tl.slot < static_cast<int>(skeleton.slots().size()))
                skeleton.slots()[static_cast<size_t>(tl.slot)].SetAttachmentIndex(AttachmentAt(tl, t));
}

}  // namespace engine
