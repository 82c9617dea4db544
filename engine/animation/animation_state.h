#pragma once
// AnimationState: tracks 0..8 of entries playing on one skeleton, with mixing and queues.
//
// Notifications (Start, Interrupt, End, Complete, Event) are queued while a call works and
// delivered in order at its end (SetAnimation, AddAnimation, SetEmptyAnimation, ClearTrack,
// ClearTracks, Update). A handler that changes animations appends to the queue being
// delivered. Order:
//  - replacing: Interrupt (old), Start (new), End (old) once the mix ends, at once with mix 0;
//  - clearing: Interrupt, End;
//  - events as track time passes them (previous < t <= now; t = 0 counts on the first update),
//    Complete at each loop end (once for a non-looping entry reaching its duration), and at a
//    wrap: the old pass's events, Complete, the new pass's events;
//  - a queued entry with delay 0 starts when the one before it ends, right after its Complete.
// Unknown animation names and track numbers log an error; the call does nothing and gives null.
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_data.h"
#include "engine/animation/track_entry.h"
#include "engine/core/event.h"

namespace engine {

class AnimationState {
public:
    static constexpr int kTrackCount = 9;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& data() const { return *data_; }

    // Replaces the track's entry (and drops its queue), mixing over the pair's mix duration.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the track's last entry. delay > 0: seconds after that entry starts;
    // delay <= 0: that entry's end (its loop end in progress when looping) plus delay.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    // Mixes the track out to the pose below it (the setup pose on track 0); the empty entry
    // ends, leaving the track clear, once its mix is over.
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
    void ClearTrack(int track, bool notify = true);
    void ClearTracks(bool notify = true);
    TrackEntry* GetCurrent(int track) const;
    // True while notifications are being delivered: an entry taken off its track may still
    // be waiting for its End.
    bool delivering() const { return draining_; }

    void Update(float dt);
    // Poses the skeleton's bones from every track, mixing linearly; bones no track animates
    // keep their values. Attachment keys come from each track's current entry.
    void Apply(Skeleton& skeleton);

    float timeScale = 1;

    // The mix table, per (from, to) pair, starting from the data's. Unknown names log an error.
    float GetMix(std::string_view from, std::string_view to) const;
    void SetMix(std::string_view from, std::string_view to, float duration);
    float defaultMix = 0;

    // State-wide notifications, after the entry's own.
    Event<TrackEntry&> onStart;
    Event<TrackEntry&> onInterrupt;
    Event<TrackEntry&> onEnd;
    Event<TrackEntry&> onComplete;
    Event<TrackEntry&, const EventKey&> onEvent;

private:
    enum class Note : uint8_t { Start, Interrupt, End, Complete, Event };
    struct Queued {
        Note note;
        TrackEntry* entry;
        const EventKey* event;
    };

    bool CheckTrack(int track, const char* call) const;
    const Animation* FindAnimation(std::string_view name, const char* call) const;
    float MixFor(const Animation* from, const Animation& to) const;
    TrackEntry* NewEntry(int track, const Animation& animation, bool loop, const Animation* previous);
    TrackEntry* Set(int track, const Animation& animation, bool loop, const float* mix);
    TrackEntry* Add(int track, const Animation& animation, bool loop, float delay, const float* mix);
    void SetCurrent(int track, TrackEntry* entry);
    void UpdateTrack(int track, float delta);
    void AdvanceTo(TrackEntry& entry, float trackTime, bool stopsThere = false);
    void EndChain(TrackEntry* entry);
    void DisposeQueue(TrackEntry* entry);
    void Dispose(TrackEntry* entry);
    void ReleaseDisposed();
    // Blends a track's fading entries, oldest first, over the pose below the track.
    void MixChain(const TrackEntry* const* chain, int count, const std::vector<BoneData>& setup);
    void ApplyAttachments(const TrackEntry& entry, Skeleton& skeleton);
    void Push(Note note, TrackEntry* entry, const EventKey* event = nullptr);
    void Drain();

    std::shared_ptr<const SkeletonData> data_;
    TrackEntry* tracks_[kTrackCount] = {};
    std::deque<TrackEntry> entries_;  // stable storage, reused through free_
    std::vector<TrackEntry*> free_;
    std::vector<TrackEntry*> disposed_;
    std::vector<Queued> queue_;
    bool draining_ = false;
    std::unordered_map<uint64_t, float> mixes_;
    // Apply's scratch, sized to the skeleton once.
    std::vector<BonePose> pose_;
    std::vector<BonePose> below_;
    std::vector<uint8_t> mask_;
    std::vector<int> animated_;
};

}  // namespace engine
