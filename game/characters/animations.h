#pragma once
// Animations: the game's layer over a skeleton. Other parts ask it to play a record found in
// the object's AnimationsContainer, wrapped in a request (AnimationParams); the layer turns
// the request into entries of the skeleton's tracks: track 0 carries the lead (whole-body)
// animation, tracks 1 to 3 parallel ones over it. It passes through the table's transition
// chains, runs the request's callbacks at start, loop and finish, and posts the record's
// sound events for the animation events, while the object's sound zone allows. The skeleton
// is stepped by the update manager, so it stands still while the readiness gate is shut.
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_root_motion.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/debug/debug_gui_registration.h"
#include "game/characters/animation_params.h"
#include "game/characters/animation_skeleton_stepper.h"
#include "game/characters/animations_entry_slots.h"
#include "game/characters/animations_container.h"

namespace tavlin {

class Animations : public engine::Behaviour {
public:
    // The child this skeleton belongs to, found when it first runs through `FindOwner` (the
    // character controller installs it): a CharacterControler, or none.
    static inline std::function<engine::Component*(const engine::GameObject&)> FindOwner;
    engine::Ref<engine::Component> owner;

    engine::Transform* hipBone = nullptr;             // descendant named "hip", found when created
    engine::Ref<AnimationsContainer> container;       // authored, else found when it first runs
    engine::Ref<engine::SkeletonRootMotion> rootMotion;  // authored; used by requests ending on the hip
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;  // the object's own skeleton
    std::deque<AnimationRequest> waitingAnimations;   // queued requests
    AnimationRequest currentParameters;               // the last lead request started
    bool mute = false;                                // animation sounds are not posted
    bool initialized = false;                         // an animation was set (or the warm-up ran)
    bool signedToSoundZone = false;                   // offered to the sound zones already
    bool debugInfo = false;                           // show the debug label
    bool playSounds = false;                          // animation sounds may be posted
    bool startReady = false;                          // the start routine found the animation state
    // Mix durations the layer set to 0, with their values before, by (from, to) names.
    std::map<std::pair<std::string, std::string>, float> tempDictionary;

    template <class V>
    void Fields(V& v) {
        v("container", container);
        v("rootMotion", rootMotion);
        v("mute", mute);
        v("debugInfo", debugInfo);
        v("playSounds", playSounds);
    }

    // The skeleton's animation state, or null.
    engine::AnimationState* spineAnimationState() const;
    // The entry of the last lead request while it is on a track (playing or queued), else
    // null: a dropped entry's storage is reused by the runtime.
    engine::TrackEntry* leadEntry() const;
    void leadEntry(engine::TrackEntry* entry) { leadEntry_ = entry; }

    // Requests: a ticket when the lead animation started, none when it was refused.
    std::optional<AnimationTicket> SetAnimationParallel(const AnimationRequest& leadAnim,
                                                        std::span<const AnimationRequest> parallelMix);
    std::optional<AnimationTicket> SetAnimation(const AnimationRequest& leadAnim);
    std::optional<AnimationTicket> SetAnimation(const AnimRecord& data, bool loop = false, bool transitive = true,
                                                bool endOnHip = false, bool useZeroMixTime = false);
    // The container's record of that name, or a stand-alone one. mixTime changes nothing.
    std::optional<AnimationTicket> SetAnimation(std::string_view animationName, bool loop = false,
                                                bool transitive = false, bool endOnHip = false, float mixTime = -1);
    // Starts a request on any track, through the chain from what the track plays when the
    // request is transitive; the entry of the request itself, or null.
    engine::TrackEntry* InitializeTrackWithTransition(const AnimationRequest& animationParams, int track = 0);
    // Tracks 1 to 3 from up to three requests; an empty one clears its track.
    void SetupParallel(std::span<const AnimationRequest> mix);

    AnimationTicket QueueAnimation(std::string_view animationName, bool loop = false, bool transitive = false,
                                   bool endOnHip = false);
    AnimationTicket QueueAnimation(const AnimationRequest& leadAnim);
    void CleanupRoutine(bool dequeueNext = false);

    void SetSkin(std::string_view skinName);
    void SetAnimationsTimeScale(float timeScale);
    void SetAnimationsTimeScale(float timeScale, int trackIdx);
    void ForceStopAnimations();
    void StopAllAnimations(bool ignoreEndEvent = false);
    std::optional<std::string_view> GetCurrentAnimationName(int trackNumber) const;
    // The animations on tracks 1, 2 and 3; none where a track is empty.
    std::array<std::optional<std::string_view>, 3> GetTracksState() const;
    Animations& SetMute(bool value) {
        mute = value;
        return *this;
    }

    // Named events of the skeleton's animations ("sences_left", "Lamp_Red" ...), whichever track
    // plays them, for subscribers; a token to unsubscribe with.
    int SubscribeSkeletonEvent(std::function<void(const std::string& name)> handler);
    void UnsubscribeSkeletonEvent(int token);

    // The slots holding what the entry handlers need.
    const AnimationEntrySlots& entrySlots() const { return slots_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

protected:
    // The start routine: waits for the gate and the animation state, then the warm-up.
    engine::Routine StartSequence();
    // The debug overlay's label (while debugInfo is set): the animation on track 0.
    void OnGuiFunction() const;
    DebugGuiRegistration debugLabel_;

private:
    // What an entry handler captures: small enough for std::function's own buffer.
    struct SlotKey {
        engine::Ref<Animations> owner;
        AnimationEntrySlots::Key key;
        const AnimationEntrySlots::Slot* Find() const;
    };

    engine::SkeletonAnimation* Skeleton();
    engine::TrackEntry* InitializeTrack(const AnimationRequest& aParams, int track = 0, bool set = true);
    // A step of a transition chain: played once, with the record's sounds and no callbacks.
    engine::TrackEntry* InitializeTransition(const AnimRecord& step, int track, bool set);
    engine::TrackEntry* StartEntry(const AnimAndSoundData& record, int track, bool set, bool loop);
    SlotKey TakeSlot(engine::TrackEntry& entry, AnimationRequest request, AnimRecord record);
    void WatchSounds(engine::TrackEntry& entry, const SlotKey& slot);
    void ReleaseAtEnd(engine::TrackEntry& entry, const SlotKey& slot);
    // Root motion goes off in the frame after a request not ending on the hip, unless the
    // lead request by then ends on the hip. One routine per layer serves every request.
    void DisableRootMotionNextFrame();
    engine::Routine RootMotionWatch();
    void WarmUp();
    void OnAnimationEvent(const AnimAndSoundData& record, const engine::EventKey& e);
    void RestoreMixes();

    void HookSkeletonEvents();

    engine::TrackEntry* leadEntry_ = nullptr;
    engine::Event<const std::string&> skeletonEvents_;
    bool skeletonEventsHooked_ = false;
    AnimationSkeletonStepper stepper_;
    AnimationEntrySlots slots_;
    engine::RoutineHandle rootMotionWatch_;
    // Frames (engine frame indices) from which root motion goes off: the earliest pending
    // request's and a later one made meanwhile; -1 for none.
    int rootMotionOffAt_ = -1;
    int rootMotionOffLater_ = -1;
};

}  // namespace tavlin
