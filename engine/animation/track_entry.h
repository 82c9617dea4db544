#pragma once
// One animation playing (or queued) on a track of an AnimationState.
//
// An entry stays readable until the update after its End notification; the state reuses its
// storage after that, so keep no pointer to an ended entry.
#include <string>

#include "engine/animation/animation.h"
#include "engine/core/event.h"

namespace engine {

class TrackEntry {
public:
    const Animation& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    bool isEmptyAnimation() const { return animation_->isEmpty(); }
    int trackIndex() const { return track_; }

    bool loop = false;
    float timeScale = 1;     // multiplies the state's time scale for this entry
    float mixDuration = 0;   // seconds to mix from the entry it replaced; settable until its first update
    float trackTime = 0;     // seconds played; setting it skips the events in between
    float delay = 0;         // seconds before a first entry on an empty track starts advancing

    float duration() const { return animation_->duration; }
    float mixTime() const { return mixTime_; }
    float trackLast() const { return trackLast_; }  // track time before the last update
    float animationTime() const { return animation_->AnimationTime(trackTime, loop); }
    bool isComplete() const { return trackTime >= animation_->duration; }
    // The entry this one is mixing from (fading out), and the one queued after it.
    TrackEntry* mixingFrom() const { return mixingFrom_; }
    TrackEntry* next() const { return next_; }

    // Called before the state's own notifications of the same kind.
    Event<TrackEntry&> onStart;
    Event<TrackEntry&> onInterrupt;
    Event<TrackEntry&> onEnd;
    Event<TrackEntry&> onComplete;
    Event<TrackEntry&, const EventKey&> onEvent;

private:
    friend class AnimationState;
    const Animation* animation_ = &Animation::Empty();
    int track_ = 0;
    TrackEntry* next_ = nullptr;
    TrackEntry* mixingFrom_ = nullptr;
    float mixTime_ = 0;
    float trackLast_ = 0;
    float queuedAt_ = 0;   // a queued entry starts when the previous one's track time reaches this
    bool advanced_ = false;  // had its first update (events at 0 count on that one)
    bool disposed_ = false;
};

}  // namespace engine
