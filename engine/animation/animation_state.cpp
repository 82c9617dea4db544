/*
 * Plays animations on numbered tracks and mixes them into one skeleton pose. A track points at its
 * current TrackEntry, from which next_ leads to the queued entries and mixingFrom_ to the older
 * ones fading out. Update moves the clocks, makes due switches and ends finished mixes; Apply then
 * computes the pose from those clocks without moving them. State changes push notes onto a queue
 * that Drain delivers once the tracks are consistent, so handlers may call back in. Ended entries
 * stay readable until the next Update returns them to a pool.
 */
#include "engine/animation/animation_state.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/passes.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Stands for the empty animation and for one outside the data's list, neither of which has an
// index of its own.
constexpr uint32_t kEmptyIndex = 0xFFFFFFFFu;
constexpr int kMaxChain = 8;  // entries mixing out on one track; older ones end early

// Derives the index from the animation's address within the data's contiguous array, so it needs
// the very object stored there, not a copy.
uint32_t IndexOf(const SkeletonData& data, const Animation& a) {
    if (a.isEmpty() || data.animations().empty()) return kEmptyIndex;
    const Animation* first = data.animations().data();
    ptrdiff_t i = &a - first;
    return i >= 0 && i < static_cast<ptrdiff_t>(data.animations().size()) ? static_cast<uint32_t>(i) : kEmptyIndex;
}

// The direction matters: from 2 to 5 gives 0x200000005, while from 5 to 2 gives a different key
// with its own duration.
uint64_t MixKey(uint32_t from, uint32_t to) { return (static_cast<uint64_t>(from) << 32) | to; }

template <class F>
void Guarded(F&& f) {
    // A throwing handler must not stop Drain halfway: the remaining notes would go undelivered and
    // draining_ would stay set, blocking later deliveries.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    }
}

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Reads go through data_ because the parameter has been moved from. The data must not be null,
    // as it is dereferenced at once.
    defaultMix = data_->defaultMix();
    for (const SkeletonData::Mix& m : data_->mixes())
        mixes_[MixKey(static_cast<uint32_t>(m.from), static_cast<uint32_t>(m.to))] = m.duration;
    queue_.reserve(64);
    disposed_.reserve(16);
    free_.reserve(16);
}

// ---- lookups ----

bool AnimationState::CheckTrack(int track, const char* call) const {
    if (track >= 0 && track < kTrackCount) return true;
    Log::Error(std::string("AnimationState.") + call + " (" + data_->name() + "): track " + std::to_string(track) +
               " is not 0.." + std::to_string(kTrackCount - 1));
    return false;
}

const Animation* AnimationState::FindAnimation(std::string_view name, const char* call) const {
    const Animation* a = data_->FindAnimation(name);
    if (!a)
        Log::Error(std::string("AnimationState.") + call + " (" + data_->name() + "): no animation \"" +
                   std::string(name) + "\"");
    return a;
}

// With nothing to fade from, the mix is 0. A pair without its own entry in mixes_ takes
// defaultMix, read at the time of the call, so changing defaultMix affects only entries created
// later.
float AnimationState::MixFor(const Animation* from, const Animation& to) const {
    if (!from) return 0;
    auto it = mixes_.find(MixKey(IndexOf(*data_, *from), IndexOf(*data_, to)));
    return it != mixes_.end() ? it->second : defaultMix;
}

float AnimationState::GetMix(std::string_view from, std::string_view to) const {
    const Animation* a = FindAnimation(from, "GetMix");
    const Animation* b = FindAnimation(to, "GetMix");
    return a && b ? MixFor(a, *b) : 0;
}

void AnimationState::SetMix(std::string_view from, std::string_view to, float duration) {
    const Animation* a = FindAnimation(from, "SetMix");
    const Animation* b = FindAnimation(to, "SetMix");
    if (a && b) mixes_[MixKey(IndexOf(*data_, *a), IndexOf(*data_, *b))] = std::max(0.f, duration);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    return track >= 0 && track < kTrackCount ? tracks_[track] : nullptr;
}

// ---- entries ----

TrackEntry* AnimationState::NewEntry(int track, const Animation& animation, bool loop, const Animation* previous) {
    // Tracks, links and callers keep raw pointers to entries, so entries_ must not move its
    // elements as it grows. A pooled entry still carries values from its last use, which is why
    // the fields are assigned one by one below; a new per-play field needs a reset here too.
    TrackEntry* e;
    if (!free_.empty()) {
        e = free_.back();
        free_.pop_back();
    } else {
        e = &entries_.emplace_back();
    }
    e->animation_ = &animation;
    e->track_ = track;
    e->loop = loop;
    e->timeScale = 1;
    e->mixDuration = MixFor(previous, animation);
    e->trackTime = 0;
    e->delay = 0;
    e->next_ = nullptr;
    e->mixingFrom_ = nullptr;
    e->mixTime_ = 0;
    e->trackLast_ = 0;
    e->queuedAt_ = 0;
    e->advanced_ = false;
    e->disposed_ = false;
    return e;
}

void AnimationState::Dispose(TrackEntry* e) {
    // An entry listed twice would enter the pool twice and later be handed out as two entries at
    // once.
    if (e->disposed_) return;
    e->disposed_ = true;
    disposed_.push_back(e);
}

// Disposed entries go back to the pool at the next update, so a pointer handed out by the
// call that ended it (or read in its End handler) stays valid until then.
void AnimationState::ReleaseDisposed() {
    for (TrackEntry* e : disposed_) {
        e->onStart.Clear();
        e->onInterrupt.Clear();
        e->onEnd.Clear();
        e->onComplete.Clear();
        e->onEvent.Clear();
        e->next_ = e->mixingFrom_ = nullptr;
        free_.push_back(e);
    }
    disposed_.clear();
}

// Queued entries have not started, so they go without an Interrupt or End note. The caller must
// clear the link that led here.
void AnimationState::DisposeQueue(TrackEntry* e) {
    while (e) {
        TrackEntry* next = e->next_;
        Dispose(e);
        e = next;
    }
}

// Ends e and everything it was fading out, newest first. The link is read before the entry is
// given up, and the caller has to detach the chain from whatever pointed to it.
void AnimationState::EndChain(TrackEntry* e) {
    while (e) {
        TrackEntry* from = e->mixingFrom_;
        Push(Note::End, e);
        Dispose(e);
        e = from;
    }
}

void AnimationState::SetCurrent(int track, TrackEntry* entry) {
    TrackEntry* old = tracks_[track];
    tracks_[track] = entry;
    if (old) {
        // The order of pushes is the order handlers see: Interrupt for the old entry, Start for
        // the new one, then End for the old one at once if there is no mix, or later when the mix
        // completes.
        Push(Note::Interrupt, old);
        entry->mixingFrom_ = old;
        entry->mixTime_ = 0;
    }
    Push(Note::Start, entry);
    if (!old) return;
    if (entry->mixDuration <= 0) {
        entry->mixingFrom_ = nullptr;
        EndChain(old);
        return;
    }
    // Rapid replacing builds a chain of fading entries; past a few the oldest are invisible.
    TrackEntry* e = entry;
    // Depth counts the new entry itself, so with kMaxChain at 8 it and the seven behind it stay,
    // and a ninth is ended along with all behind it. This also keeps the chain within the array in
    // Apply.
    for (int depth = 1; e->mixingFrom_; ++depth, e = e->mixingFrom_)
        if (depth >= kMaxChain) {
            EndChain(e->mixingFrom_);
            e->mixingFrom_ = nullptr;
            break;
        }
}

TrackEntry* AnimationState::Set(int track, const Animation& animation, bool loop, const float* mix) {
    TrackEntry* cur = tracks_[track];
    if (cur) {
        // Replacing the current entry cancels what was queued behind it. The link is cleared
        // because the entry may live on in the fading chain.
        DisposeQueue(cur->next_);
        cur->next_ = nullptr;
    }
    TrackEntry* e = NewEntry(track, animation, loop, cur ? cur->animation_ : nullptr);
    // A null `mix` keeps the duration NewEntry looked up for this pair of animations.
    if (mix) e->mixDuration = std::max(0.f, *mix);
    SetCurrent(track, e);
    // Handlers run only now, with the track fully switched. One of them may replace e again, but
    // the pointer returned stays valid until the next Update.
    Drain();
    return e;
}

TrackEntry* AnimationState::Add(int track, const Animation& animation, bool loop, float delay, const float* mix) {
    TrackEntry* last = tracks_[track];
    if (last)
        while (last->next_) last = last->next_;
    // The mix is looked up against the end of the queue, since that is the entry this one will
    // follow.
    TrackEntry* e = NewEntry(track, animation, loop, last ? last->animation_ : nullptr);
    if (mix) e->mixDuration = std::max(0.f, *mix);
    if (!last) {
        SetCurrent(track, e);
        // On an empty track there is no clock to queue against, so the entry becomes current at
        // once and waits out its own delay. Its Start note is sent now, not when the delay runs
        // out.
        e->delay = std::max(0.f, delay);
        Drain();
        return e;
    }
    last->next_ = e;
    if (delay <= 0) {
        // The end of the pass `last` is in (its first pass when it is itself queued).
        float d = last->animation_->duration;
        float end = d > 0 ? EndOfPass(last->trackTime, d, last->loop) : last->trackTime;
        // A zero or negative delay counts back from the end of the pass: if that is at 2 and the
        // delay is -0.25, the switch comes at 1.75. A positive delay is used directly as a time on
        // the clock of `last`.
        delay += end;
    }
    e->queuedAt_ = std::max(0.f, delay);
    Drain();
    return e;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (!CheckTrack(track, "SetAnimation")) return nullptr;
    const Animation* a = FindAnimation(name, "SetAnimation");
    return a ? Set(track, *a, loop, nullptr) : nullptr;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (!CheckTrack(track, "AddAnimation")) return nullptr;
    const Animation* a = FindAnimation(name, "AddAnimation");
    return a ? Add(track, *a, loop, delay, nullptr) : nullptr;
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (!CheckTrack(track, "SetEmptyAnimation")) return nullptr;
    return Set(track, Animation::Empty(), false, &mixDuration);
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (!CheckTrack(track, "AddEmptyAnimation")) return nullptr;
    return Add(track, Animation::Empty(), false, delay, &mixDuration);
}

void AnimationState::ClearTrack(int track, bool notify) {
    if (!CheckTrack(track, "ClearTrack")) return;
    TrackEntry* cur = tracks_[track];
    if (!cur) return;
    // The track is emptied before any note is delivered, so a handler that sets a new animation
    // here does not have it cleared afterwards.
    tracks_[track] = nullptr;
    DisposeQueue(cur->next_);
    cur->next_ = nullptr;
    if (notify) {
        Push(Note::Interrupt, cur);
        EndChain(cur);
    } else {
        for (TrackEntry* e = cur; e; e = e->mixingFrom_) Dispose(e);
    }
    Drain();
}

void AnimationState::ClearTracks(bool notify) {
    // One delivery for all tracks, so handlers see every track cleared.
    bool outer = !draining_;
    // With the flag set, the Drain inside each ClearTrack returns at once and the notes pile up.
    // When called from a handler the flag is already set, and the Drain in progress delivers them.
    draining_ = true;
    for (int i = 0; i < kTrackCount; ++i) ClearTrack(i, notify);
    if (outer) {
        draining_ = false;
        Drain();
    }
}

// ---- time ----

void AnimationState::AdvanceTo(TrackEntry& e, float now, bool stopsThere) {
    // Notes are only queued here, so when a handler runs, trackTime already holds the new time
    // rather than the time of the event.
    float last = e.trackTime;
    bool first = !e.advanced_;
    e.advanced_ = true;
    e.trackLast_ = last;
    e.trackTime = now;
    e.animation_->ForEachPassed(
        last, now, e.loop, first, stopsThere, [&](const EventKey& key) { Push(Note::Event, &e, &key); },
        [&] { Push(Note::Complete, &e); });
}

void AnimationState::UpdateTrack(int track, float delta) {
    TrackEntry* cur = tracks_[track];
    float rem = delta;  // state seconds still to play on this track
    if (cur->delay > 0) {
        cur->delay -= delta * ClampTimeScale(cur->timeScale);
        if (cur->delay > 0) return;
        // Converts the overshoot back from the entry's time to state seconds. With delay 0.1,
        // delta 0.3 and timeScale 2, the delay falls to -0.5, which leaves 0.25 seconds to play.
        rem = ClampTimeScale(cur->timeScale) > 0 ? -cur->delay / ClampTimeScale(cur->timeScale) : 0;
        cur->delay = 0;
    }
    // Entries fading out keep their own clocks, without notifications.
    for (TrackEntry* to = cur; to->mixingFrom_; to = to->mixingFrom_) {
        TrackEntry* from = to->mixingFrom_;
        // The fading entry's clock follows its own timeScale, while mixTime_ counts plain state
        // seconds, so an entry's speed does not change how long a mix takes.
        from->trackLast_ = from->trackTime;
        from->trackTime += rem * ClampTimeScale(from->timeScale);
        to->mixTime_ += rem;
    }
    for (;;) {
        // Loops because one long update can pass several queued entries. Each switch uses up part
        // of rem, and the next entry plays what is left.
        float step = rem * ClampTimeScale(cur->timeScale);
        TrackEntry* next = cur->next_;
        if (!next || cur->trackTime + step < next->queuedAt_) {
            AdvanceTo(*cur, cur->trackTime + step);
            break;
        }
        // The queued entry's moment comes in this update: play up to it exactly, then switch.
        float at = std::max(next->queuedAt_, cur->trackTime);
        // With trackTime 1.9, queuedAt_ 2, timeScale 1 and rem 0.25, this uses 0.1 and leaves 0.15
        // for the next entry. If the queued time has already passed, nothing is used and the
        // switch is immediate.
        float used = ClampTimeScale(cur->timeScale) > 0 ? (at - cur->trackTime) / ClampTimeScale(cur->timeScale) : 0;
        AdvanceTo(*cur, at, true);
        rem = std::max(0.f, rem - used);
        cur->next_ = nullptr;
        SetCurrent(track, next);
        // The outgoing entry now fades, so it plays the remainder as well. Entries further down
        // the chain already received their full share in the loop above and must not be advanced
        // again.
        if (next->mixingFrom_) {
            cur->trackTime += rem * ClampTimeScale(cur->timeScale);
            next->mixTime_ = rem;
        }
        cur = next;
    }
    for (TrackEntry* to = cur; to->mixingFrom_; to = to->mixingFrom_)
        if (to->mixTime_ >= to->mixDuration) {
            // An entry whose mix is complete fully covers everything older, so the whole rest of
            // the chain ends with it, even entries whose own mixes are unfinished.
            EndChain(to->mixingFrom_);
            to->mixingFrom_ = nullptr;
            break;
        }
    // A finished empty entry leaves the track clear.
    if (cur->isEmptyAnimation() && !cur->mixingFrom_ && !cur->next_ && cur->trackTime >= cur->mixDuration) {
        // Waiting for trackTime to reach mixDuration keeps the entry for its full fade even when
        // it had nothing to fade from. It gets an End note but no Interrupt.
        tracks_[track] = nullptr;
        EndChain(cur);
    }
}

void AnimationState::Update(float dt) {
    // Must come before the tracks move: entries disposed during this update have to survive the
    // Drain below, which still refers to them.
    ReleaseDisposed();
    float delta = dt * ClampTimeScale(timeScale);
    for (int i = 0; i < kTrackCount; ++i)
        if (tracks_[i]) UpdateTrack(i, delta);
    Drain();
}

// ---- notifications ----

void AnimationState::Push(Note note, TrackEntry* entry, const EventKey* event) {
    queue_.push_back({note, entry, event});
}

void AnimationState::Drain() {
    if (draining_) return;
    draining_ = true;
    // By index: handlers append to the queue being drained.
    for (size_t i = 0; i < queue_.size(); ++i) {
        // Copied, because a handler that pushes another note may reallocate queue_ and leave a
        // reference dangling.
        Queued q = queue_[i];
        TrackEntry& e = *q.entry;
        Guarded([&] {
            switch (q.note) {
                case Note::Start: e.onStart(e); break;
                case Note::Interrupt: e.onInterrupt(e); break;
                case Note::End: e.onEnd(e); break;
                case Note::Complete: e.onComplete(e); break;
                case Note::Event: e.onEvent(e, *q.event); break;
            }
        });
        // Guarded separately, so an exception from the entry's own handler does not keep the
        // state-wide one from being called.
        Guarded([&] {
            switch (q.note) {
                case Note::Start: onStart(e); break;
                case Note::Interrupt: onInterrupt(e); break;
                case Note::End: onEnd(e); break;
                case Note::Complete: onComplete(e); break;
                case Note::Event: onEvent(e, *q.event); break;
            }
        });
    }
    queue_.clear();
    draining_ = false;
}

// ---- pose ----

void AnimationState::Apply(Skeleton& skeleton) {
    auto& bones = skeleton.bones();
    const auto& setup = skeleton.data().bones();
    const size_t n = bones.size();
    if (mask_.size() != n) {
        pose_.resize(n);
        below_.resize(n);
        mask_.resize(n);
        animated_.reserve(n);
    }
    std::fill(mask_.begin(), mask_.end(), uint8_t{0});
    animated_.clear();
    for (TrackEntry* cur : tracks_) {
        if (!cur || cur->delay > 0) continue;
        for (const TrackEntry* e = cur; e; e = e->mixingFrom_)
            for (const BoneTimeline& tl : e->animation_->boneTimelines) {
                if (tl.bone >= static_cast<int>(n)) continue;
                // The zero check keeps a bone from being listed twice, which relies on tl.mask
                // being non-zero. Fading entries count too, so a property that only they drive
                // still fades out instead of freezing.
                if (!mask_[static_cast<size_t>(tl.bone)]) animated_.push_back(tl.bone);
                mask_[static_cast<size_t>(tl.bone)] |= tl.mask;
            }
    }
    // What no track drives keeps its value; what some track drives starts from the setup pose.
    for (int b : animated_) {
        const BoneData& s = setup[static_cast<size_t>(b)];
        BonePose p = bones[static_cast<size_t>(b)].pose();
        uint8_t m = mask_[static_cast<size_t>(b)];
        if (m & kRotateMask) p.rotation = s.rotation;
        if (m & kTranslateMask) { p.x = s.x; p.y = s.y; }
        if (m & kScaleMask) { p.scaleX = s.scaleX; p.scaleY = s.scaleY; }
        pose_[static_cast<size_t>(b)] = p;
    }
    const TrackEntry* chain[kMaxChain + 1];
    for (TrackEntry* cur : tracks_) {
        if (!cur || cur->delay > 0) continue;
        int count = 0;
        // Newest first, so chain[0] is the current entry. The count limit matches the size of the
        // array.
        for (const TrackEntry* e = cur; e && count <= kMaxChain; e = e->mixingFrom_) chain[count++] = e;
        if (count == 1) {
            // Not mixing: the entry's own timelines overwrite, everything else stays as is.
            const Animation& a = *cur->animation_;
            float t = a.AnimationTime(cur->trackTime, cur->loop);
            for (const BoneTimeline& tl : a.boneTimelines)
                if (tl.bone < static_cast<int>(n))
                    Animation::Sample(tl, setup[static_cast<size_t>(tl.bone)], t, pose_[static_cast<size_t>(tl.bone)]);
        } else {
            MixChain(chain, count, setup);
        }
        // Only the current entry sets attachments; those of fading entries are dropped at the
        // switch. Tracks run in index order, so a higher one wins on a shared slot.
        ApplyAttachments(*cur, skeleton);
    }
    // Bones are written once, after all tracks, so they never hold a half-mixed pose.
    for (int b : animated_) bones[static_cast<size_t>(b)].SetPose(pose_[static_cast<size_t>(b)]);
}

void AnimationState::MixChain(const TrackEntry* const* chain, int count, const std::vector<BoneData>& setup) {
    // Keeps the result of the lower tracks, because pose_ is overwritten while the chain is
    // blended.
    for (int b : animated_) below_[static_cast<size_t>(b)] = pose_[static_cast<size_t>(b)];
    // Oldest first; each entry's pose is the track's input where it drives nothing, and it
    // blends in over its mix.
    for (int k = count - 1; k >= 0; --k) {
        const TrackEntry* e = chain[k];
        // The oldest entry has nothing behind it to fade from and so counts fully. For the others,
        // mixTime_ 0.1 of mixDuration 0.4 gives 0.25.
        float alpha = (k == count - 1 || e->mixDuration <= 0) ? 1.f : std::min(1.f, e->mixTime_ / e->mixDuration);
        const Animation& a = *e->animation_;
        float t = a.AnimationTime(e->trackTime, e->loop);
        for (int b : animated_) {
            // Starting from the lower tracks' value makes a bone this entry does not drive fade
            // back to it. The empty animation, which has no timelines, fades a track out this way.
            BonePose target = below_[static_cast<size_t>(b)];
            if (const BoneTimeline* tl = a.TimelineFor(b))
                Animation::Sample(*tl, setup[static_cast<size_t>(b)], t, target);
            BonePose& p = pose_[static_cast<size_t>(b)];
            p = Bone::Blend(p, target, alpha, mask_[static_cast<size_t>(b)]);
        }
    }
}

void AnimationState::ApplyAttachments(const TrackEntry& entry, Skeleton& skeleton) {
    const Animation& a = *entry.animation_;
    if (a.slotTimelines.empty()) return;
    float t = a.AnimationTime(entry.trackTime, entry.loop);
    for (const SlotTimeline& tl : a.slotTimelines)
        if (tl.slot < static_cast<int>(skeleton.slots().size()))
            skeleton.slots()[static_cast<size_t>(tl.slot)].SetAttachmentIndex(a.AttachmentAt(tl, t));
}

}  // namespace engine
