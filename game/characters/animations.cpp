/*
 * Turns animation requests into entries on the tracks of a skeleton's animation state, with the
 * callbacks, sounds and root motion that go with them. SetAnimationParallel fills tracks 1 to 3
 * and decides whether the lead on track 0 has to restart; InitializeTrackWithTransition puts a
 * chain's steps before it, and InitializeTrack starts the entry and subscribes its handlers.
 * Handlers reach the layer through a Ref that may have become empty, and find their request and
 * record in slots_, which is released at the entry's End. StartSequence waits for the gate and a
 * valid skeleton before WarmUp.
 */
#include "game/characters/animations.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/debug_gui.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/sound/sound_engine.h"
#include "game/audio/sound_zone.h"
#include "game/core/readiness_gate.h"
#include "game/core/util.h"

namespace tavlin {
namespace {

AnimRecord StandAloneRecord(std::string_view animationName) {
    auto record = std::make_shared<AnimAndSoundData>();
    record->animationName = std::string(animationName);
    record->shouldLoop = true;
    return record;
}

}  // namespace

void Animations::Awake() {
    hipBone = Util::FindInChidren(transform(), "hip");
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    // The skeleton's own registration with the update manager follows the skeleton component.
    stepper_.Attach(skeletonAnimation.get());
}

void Animations::OnEnable() {
    // Signing up happens once: the flag set below makes a later enable return here instead of
    // adding the layer to the zone again.
    if (signedToSoundZone) return;
    SoundZone::SignAnimationToTheZone(this);
    signedToSoundZone = true;
}

void Animations::Start() { StartRoutine(StartSequence()); }

void Animations::OnDestroy() {
    stepper_.Detach();
    // The label's function holds a bare `this`, so it has to be removed before the object goes.
    debugLabel_.Remove();
}

void Animations::OnGuiFunction() const {
    engine::Camera* camera = engine::Camera::main();
    if (!debugInfo || !camera) return;
    const engine::Vector3 at = transform()->position();
    const engine::Vector3 screen = camera->WorldToScreenPoint(at);
    const engine::Vector3 below = camera->WorldToScreenPoint(at - engine::Vector3{0, 2, 0});
    // Subtracting from the screen height turns the y axis over for the label: a height of 1080 and
    // a below.y of 300 give a top of 783. The x comes from the object itself, the y from a point 2
    // units under it.
    const float top = static_cast<float>(engine::Application::screenHeight()) - below.y + 3;
    engine::DebugGui::Label({screen.x, top, 120, 50}, std::string(GetCurrentAnimationName(0).value_or("")));
}

// The skeleton can go away during a wait, so it is checked again after the loop that waits for it
// to become valid. Events are hooked before WarmUp, so that subscribers can hear the starting
// animation. startReady does not wait for the last gate; only the debug label does.
engine::Routine Animations::StartSequence() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    if (FindOwner) owner = FindOwner(*gameObject());
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    if (!skeletonAnimation) {
        engine::Log::Error("Animations on " + name() + " has no SkeletonAnimation to play on");
        co_return;
    }
    // Changes nothing if Awake attached this same skeleton; it matters when the component was
    // added or replaced in between.
    stepper_.Attach(skeletonAnimation.get());
    while (skeletonAnimation && !skeletonAnimation->valid()) co_await engine::WaitForEndOfFrame{};
    if (!skeletonAnimation) co_return;
    if (!container) container = GetComponentInParent<AnimationsContainer>();
    HookSkeletonEvents();
    WarmUp();
    startReady = true;
    while (ReadinessGate::isNotStartReady()) co_await engine::WaitForNextFrame{};
    debugLabel_.Add([this] { OnGuiFunction(); });
}

int Animations::SubscribeSkeletonEvent(std::function<void(const std::string& name)> handler) {
    return skeletonEvents_.Subscribe(std::move(handler));
}

void Animations::UnsubscribeSkeletonEvent(int token) { skeletonEvents_.Unsubscribe(token); }

void Animations::HookSkeletonEvents() {
    engine::AnimationState* state = spineAnimationState();
    // The flag keeps it to one subscription; a second would raise each event twice for every
    // subscriber.
    if (skeletonEventsHooked_ || !state) return;
    skeletonEventsHooked_ = true;
    // The handler is stored in the animation state, not in this layer, so it checks a Ref at each
    // event rather than holding `this`.
    engine::Ref<Animations> self = this;
    state->onEvent += [self](engine::TrackEntry&, const engine::EventKey& e) {
        if (Animations* layer = self.get()) layer->skeletonEvents_.Raise(e.name());
    };
}

void Animations::WarmUp() {
    // SetAnimationParallel sets this flag as well when the object is active, so an animation asked
    // for before the start sequence gets here is not replaced by the skeleton's starting one.
    if (initialized) return;
    initialized = true;
    engine::SkeletonAnimation* skeleton = Skeleton();
    if (!skeleton || skeleton->AnimationName.empty() || !container) return;
    // Played again through the layer so that the starting animation gets its sound events.
    auto request = std::make_shared<AnimationParams>(container->FindByName(skeleton->AnimationName));
    request->loop = skeleton->loop;
    SetAnimation(request);
}

// Looks the component up when the reference is empty. spineAnimationState is const and uses just
// the stored reference, so methods that may be called early call this first.
engine::SkeletonAnimation* Animations::Skeleton() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    return skeletonAnimation.get();
}

engine::AnimationState* Animations::spineAnimationState() const {
    engine::SkeletonAnimation* s = skeletonAnimation.get();
    return s ? s->state() : nullptr;
}

// The lead may still be queued behind transition animations, so the search follows next() from the
// current entry of each track. Null means that no live lead is known, and then
// SetAnimationParallel starts the same animation again without force.
engine::TrackEntry* Animations::leadEntry() const {
    engine::AnimationState* state = spineAnimationState();
    if (!leadEntry_ || !state) return nullptr;
    // Compared, never read, until found among the live entries: a queued entry dropped by a
    // clear gets no End, and a re-initialised skeleton has a new state.
    for (int track = 0; track < engine::AnimationState::kTrackCount; ++track)
        for (engine::TrackEntry* e = state->GetCurrent(track); e; e = e->next())
            if (e == leadEntry_) return leadEntry_;
    return nullptr;
}

std::optional<AnimationTicket> Animations::SetAnimationParallel(const AnimationRequest& leadAnim,
                                                                std::span<const AnimationRequest> parallelMix) {
    if (gameObject()->activeInHierarchy()) initialized = true;
    // Done before the lead is looked at, so the parallel tracks change even when the lead is null
    // or simply keeps playing. An empty mix leaves tracks 1 to 3 alone.
    SetupParallel(parallelMix);
    if (!leadAnim) {
        engine::Log::Warning("Lead anim is null on " + name());
        return std::nullopt;
    }
    if (!leadAnim->data()) {
        engine::Log::Warning("Lead anim's data is null on " + name());
        return std::nullopt;
    }
    // The same animation with the same loop flag keeps playing unless forced.
    engine::TrackEntry* lead = leadEntry();
    if (lead && lead->animationName() == leadAnim->data()->animationName && !leadAnim->force &&
        lead->loop == leadAnim->loop)
        return std::nullopt;
    // Null if the entry could not be started, so the same request can be tried again.
    // currentParameters is set only afterwards: start callbacks run inside this call still see the
    // previous request.
    leadEntry_ = InitializeTrackWithTransition(leadAnim, 0);
    currentParameters = leadAnim;
    return AnimationTicket{};
}

std::optional<AnimationTicket> Animations::SetAnimation(const AnimationRequest& leadAnim) {
    return SetAnimationParallel(leadAnim, {});
}

std::optional<AnimationTicket> Animations::SetAnimation(const AnimRecord& data, bool loop, bool transitive,
                                                        bool endOnHip, bool useZeroMixTime) {
    auto request = std::make_shared<AnimationParams>(data);
    request->loop = loop;
    request->transitive = transitive;
    request->endOnHip = endOnHip;
    request->useZeroMixTime = useZeroMixTime;
    return SetAnimation(request);
}

std::optional<AnimationTicket> Animations::SetAnimation(std::string_view animationName, bool loop, bool transitive,
                                                        bool endOnHip, float /*mixTime*/) {
    // A name without a record in the container, or a layer without a container, still plays
    // through a record made on the spot. The `loop` argument decides about looping, not the
    // record's shouldLoop, and the mix time is not used.
    AnimRecord record = container ? container->FindByName(animationName) : nullptr;
    if (!record) record = StandAloneRecord(animationName);
    return SetAnimation(record, loop, transitive, endOnHip, false);
}

engine::TrackEntry* Animations::InitializeTrackWithTransition(const AnimationRequest& animationParams, int track) {
    engine::AnimationState* state = Skeleton() ? spineAnimationState() : nullptr;
    if (!state) return nullptr;
    if (!animationParams || !animationParams->transitive || !animationParams->data())
        return InitializeTrack(animationParams, track, true);
    engine::TrackEntry* current = state->GetCurrent(track);
    // With nothing on the track `from` is empty, so no chain that starts with a named animation
    // matches and the request plays directly.
    std::string_view from = current ? std::string_view(current->animationName()) : std::string_view();
    AnimationsContainer* c = container.get();
    const AnimationTransitionTable* table = c ? c->transitionTable.get() : nullptr;
    const AnimationTransitionTable::Chain* chain =
        table ? table->GetTransition(from, animationParams->data()->animationName) : nullptr;
    if (!chain) return InitializeTrack(animationParams, track, true);
    // The transition animations play first (a two-element chain plays its target once as
    // the transition); the request itself is queued after them.
    bool set = true;
    // A chain A, t1, t2, B has size 4, so `last` is 2 and t1 and t2 play before the request. For
    // A, B it is max(1, 0) = 1, so B is the step. With a single record the subtraction wraps to a
    // huge value, and the test against size() below ends the loop before it begins.
    size_t last = std::max<size_t>(1, chain->size() - 2);
    for (size_t i = 1; i <= last && i < chain->size(); ++i) {
        const AnimRecord& step = (*chain)[i];
        if (!step) continue;  // a missing record in the chain is passed over
        // `set` stays true until a step has really started: the first entry that starts replaces
        // what plays and the later ones queue up. If none starts, the request itself replaces it.
        if (InitializeTransition(step, track, set)) set = false;
    }
    return InitializeTrack(animationParams, track, set);
}

namespace {

// Handlers are kept to what std::function holds without allocating.
template <class F>
F FitsFunctionBuffer(F f) {
    // This is why handlers capture a Ref or a SlotKey and not the request: a shared pointer is not
    // trivially copyable and would fail here.
    static_assert(std::is_trivially_copyable_v<F> && sizeof(F) <= sizeof(void (engine::Object::*)()),
                  "an entry handler must fit in std::function's own buffer");
    return f;
}

}  // namespace

// Null once the layer is gone or the slot has been released, so a handler that runs late has
// nothing to do.
const AnimationEntrySlots::Slot* Animations::SlotKey::Find() const {
    Animations* a = owner.get();
    return a ? a->slots_.Find(key) : nullptr;
}

engine::TrackEntry* Animations::StartEntry(const AnimAndSoundData& record, int track, bool set, bool loop) {
    engine::AnimationState* state = spineAnimationState();
    if (!state) return nullptr;
    // Null when the skeleton does not know the name (logged by the runtime).
    return set ? state->SetAnimation(track, record.animationName, loop)
               : state->AddAnimation(track, record.animationName, loop, 0);
}

// The slot holds the request and the record for as long as the entry needs them; each use is
// paired with ReleaseAtEnd. The state is dereferenced without a check, so callers make sure of it
// first.
Animations::SlotKey Animations::TakeSlot(engine::TrackEntry& entry, AnimationRequest request, AnimRecord record) {
    return SlotKey{engine::Ref<Animations>(this),
                   slots_.Acquire(*spineAnimationState(), &entry, std::move(request), std::move(record))};
}

void Animations::WatchSounds(engine::TrackEntry& entry, const SlotKey& slot) {
    entry.onEvent += FitsFunctionBuffer([slot](engine::TrackEntry&, const engine::EventKey& e) {
        const AnimationEntrySlots::Slot* s = slot.Find();
        if (!s) return;
        // A copy of the shared pointer, so the record stays alive through the call even if the
        // slot is released meanwhile.
        AnimRecord record = s->record;
        slot.owner->OnAnimationEvent(*record, e);
    });
}

// Subscribed last, so that the entry's own End handlers still find the slot.
void Animations::ReleaseAtEnd(engine::TrackEntry& entry, const SlotKey& slot) {
    entry.onEnd += FitsFunctionBuffer([slot](engine::TrackEntry&) {
        if (Animations* a = slot.owner.get()) a->slots_.Release(slot.key);
    });
}

// Steps play once and carry no request, hence no callbacks and no change to root motion. A step
// without sounds needs neither a slot nor handlers. The null result for a step that did not start
// tells the caller to leave `set` as it is.
engine::TrackEntry* Animations::InitializeTransition(const AnimRecord& step, int track, bool set) {
    if (!step || !spineAnimationState()) return nullptr;
    engine::TrackEntry* entry = StartEntry(*step, track, set, false);
    if (!entry) return nullptr;
    if (!step->soundEvents.empty()) {
        SlotKey slot = TakeSlot(*entry, nullptr, step);
        WatchSounds(*entry, slot);
        ReleaseAtEnd(*entry, slot);
    }
    return entry;
}

engine::TrackEntry* Animations::InitializeTrack(const AnimationRequest& aParams, int track, bool set) {
    engine::AnimationState* state = spineAnimationState();
    if (!aParams || !aParams->data() || !state) return nullptr;
    AnimRecord record = aParams->data();  // as it was when the entry started
    const bool loop = aParams->loop;
    engine::TrackEntry* entry = StartEntry(*record, track, set, loop);
    if (!entry) return nullptr;
    engine::Ref<Animations> self(this);

    if (aParams->endOnHip || aParams->useZeroMixTime) entry->mixDuration = 0;
    if (aParams->useZeroMixTime) {
        if (engine::TrackEntry* lead = state->GetCurrent(0); lead && !lead->isEmptyAnimation()) {
            const std::string& from = lead->animationName();
            const std::string& to = record->animationName;
            auto known = std::find_if(tempDictionary.begin(), tempDictionary.end(), [&](const auto& kept) {
                return kept.first.first == from && kept.first.second == to;
            });
            // Stored only the first time a pair is seen: a later read could find the 0 written
            // below and lose the real mix time.
            if (known == tempDictionary.end()) tempDictionary.emplace(std::pair{from, to}, state->GetMix(from, to));
            state->SetMix(from, to, 0);
        }
    }
    entry->onEnd += FitsFunctionBuffer([self](engine::TrackEntry& e) {
        Animations* a = self.get();
        if (!a) return;
        if (a->leadEntry_ == &e) a->leadEntry_ = nullptr;  // its storage is reused after this
        a->RestoreMixes();
    });
    entry->onInterrupt += FitsFunctionBuffer([self](engine::TrackEntry&) {
        if (Animations* a = self.get()) a->RestoreMixes();
    });
    if (engine::SkeletonRootMotion* motion = rootMotion.get()) {
        if (aParams->endOnHip) {
            motion->SetEnabled(true);
            motion->useY = !aParams->killRootMotionY;
            motion->scale = aParams->scaleMovement;
        } else if (isActiveAndEnabled()) {
            // Switching off goes through a routine of this component, so it is asked for only
            // while the component is active and enabled. Switching on, above, takes effect at
            // once.
            DisableRootMotionNextFrame();
        }
    }

    // An entry that was set is current already, so its start list runs here. A queued one starts
    // later and runs the list from its onStart handler instead.
    if (set) RunCallbacks(aParams->onStart);
    // Read after the start callbacks, which may add to the request.
    const bool startLater = !set && !aParams->onStart.empty();
    const bool finishAtEnd = loop && !aParams->onFinish.empty();
    const bool loops = loop && !aParams->onLoop.empty();
    // A single play finishes at Complete. For a loop, Complete comes at the end of every pass and
    // serves onLoop, so its finish list waits for End.
    const bool finishAtComplete = !loop && !aParams->onFinish.empty();
    const bool finishAtInterrupt = !aParams->skipOnInterrupt && !aParams->onFinish.empty();
    const bool sounds = !record->soundEvents.empty();
    // With nothing to run or to hear, no slot is taken; the handlers subscribed above need only
    // the Ref.
    if (!(startLater || finishAtEnd || loops || finishAtComplete || finishAtInterrupt || sounds)) return entry;

    // The handlers find the request through the slot, in the order they always ran.
    SlotKey slot = TakeSlot(*entry, aParams, record);
    using List = AnimationCallbacks AnimationParams::*;
    // The member pointer picks which list of the request to run, so the handlers differ by one
    // constant and capture nothing but the slot.
    static constexpr auto run = [](const SlotKey& k, List list) {
        const AnimationEntrySlots::Slot* s = k.Find();
        if (!s) return;
        AnimationRequest request = s->request;  // kept while its callbacks run
        RunCallbacks((*request).*list);
    };
    if (startLater)
        entry->onStart += FitsFunctionBuffer([slot](engine::TrackEntry&) { run(slot, &AnimationParams::onStart); });
    if (finishAtEnd)
        entry->onEnd += FitsFunctionBuffer([slot](engine::TrackEntry&) { run(slot, &AnimationParams::onFinish); });
    if (loops)
        entry->onComplete += FitsFunctionBuffer([slot](engine::TrackEntry&) { run(slot, &AnimationParams::onLoop); });
    if (finishAtComplete)
        entry->onComplete += FitsFunctionBuffer([slot](engine::TrackEntry&) { run(slot, &AnimationParams::onFinish); });
    // This comes on top of the finish handlers above, so one entry can run the list twice, for a
    // loop at Interrupt and again at End. One-time callbacks run just the first time; others have
    // to allow for it.
    if (finishAtInterrupt)
        entry->onInterrupt += FitsFunctionBuffer([slot](engine::TrackEntry&) { run(slot, &AnimationParams::onFinish); });
    if (sounds) WatchSounds(*entry, slot);
    ReleaseAtEnd(*entry, slot);
    return entry;
}

// The stored values are not removed, so the repeated calls from End and Interrupt handlers write
// the same mix times again and do no harm.
void Animations::RestoreMixes() {
    engine::AnimationState* state = spineAnimationState();
    if (!state) return;
    for (const auto& [pair, mix] : tempDictionary) state->SetMix(pair.first, pair.second, mix);
}

void Animations::DisableRootMotionNextFrame() {
    if (!rootMotionWatch_.running()) {
        // A deactivation ended the watch, and the requests it held with it.
        rootMotionOffAt_ = rootMotionOffLater_ = -1;
        rootMotionWatch_ = StartRoutine(RootMotionWatch());
    }
    // As a routine waiting for the next frame: one started inside a frame resumes in the
    // next, one started between frames in the coming one.
    const int due = engine::Engine::nextFrameIndex();
    // Two dates are kept at most. A call in frame 10 is due in 11; another in frame 11, before the
    // watch has run, is due in 12 and goes to rootMotionOffLater_. A second call with the same due
    // frame adds nothing.
    if (rootMotionOffAt_ < 0)
        rootMotionOffAt_ = due;
    else if (due != rootMotionOffAt_)
        rootMotionOffLater_ = due;
}

engine::Routine Animations::RootMotionWatch() {
    while (true) {
        co_await engine::WaitForNextFrame{};
        const int now = engine::Engine::framesRun();
        if (rootMotionOffAt_ < 0 || rootMotionOffAt_ > now) continue;
        // In that example the watch, at frame 11, moves 12 into first place and still handles 11
        // below. A later date that is not after `now` is dropped, as this pass covers it.
        rootMotionOffAt_ = rootMotionOffLater_ > now ? rootMotionOffLater_ : -1;
        rootMotionOffLater_ = -1;
        // Decided by the request in force now, not the one that asked for the switch-off: if the
        // present lead moves by root motion, it stays on and the date is used up.
        if (currentParameters && currentParameters->endOnHip) continue;
        if (engine::SkeletonRootMotion* motion = rootMotion.get()) motion->SetEnabled(false);
    }
}

void Animations::OnAnimationEvent(const AnimAndSoundData& record, const engine::EventKey& e) {
    const SoundEvent* sound = record.FindSoundEvent(e.name());
    if (!sound) return;
    // Checked at the moment of the event, so muting the layer or deactivating its object also
    // silences an animation that is already playing.
    if (!playSounds || !gameObject()->activeInHierarchy() || mute || ReadinessGate::isNotStartReady()) return;
    engine::SoundEngine::PostEvent(sound->wwiseEventName, gameObject());
}

void Animations::SetupParallel(std::span<const AnimationRequest> mix) {
    engine::AnimationState* state = Skeleton() ? spineAnimationState() : nullptr;
    if (!state) return;
    auto playing = GetTracksState();
    // Element i goes to track i + 1 and elements after the third are ignored. A mix of A and null
    // plays A on track 1, clears track 2 and does not touch track 3.
    size_t count = std::min<size_t>(mix.size(), 3);
    for (size_t i = 0; i < count; ++i) {
        int track = static_cast<int>(i) + 1;
        const AnimationRequest& element = mix[i];
        if (!element) {
            state->ClearTrack(track);
            continue;
        }
        if (!element->data()) continue;  // nothing to play; the track keeps what it has
        // Only the name counts here: unlike for the lead, a different loop flag or `force` does
        // not restart a parallel animation.
        if (playing[i] && *playing[i] == element->data()->animationName) continue;
        InitializeTrack(element, track, true);
    }
}

AnimationTicket Animations::QueueAnimation(std::string_view animationName, bool loop, bool transitive, bool endOnHip) {
    // Queuing by name needs a container; without one nothing is added, though a ticket still comes
    // back. The overload for a ready request has no such condition.
    if (AnimationsContainer* c = container.get()) {
        AnimRecord record = c->FindByName(animationName);
        if (!record) record = StandAloneRecord(animationName);
        auto request = std::make_shared<AnimationParams>(record);
        request->loop = loop;
        request->transitive = transitive;
        request->endOnHip = endOnHip;
        waitingAnimations.push_back(std::move(request));
    }
    return AnimationTicket{};
}

AnimationTicket Animations::QueueAnimation(const AnimationRequest& leadAnim) {
    if (leadAnim) waitingAnimations.push_back(leadAnim);
    return AnimationTicket{};
}

void Animations::CleanupRoutine(bool dequeueNext) {
    if (dequeueNext && !waitingAnimations.empty()) {
        AnimationRequest next = std::move(waitingAnimations.front());
        // Taken off the queue before it plays, so its start callbacks see the queue without it and
        // may add to it. Without dequeueNext, everything that waits is dropped.
        waitingAnimations.pop_front();
        SetAnimation(next);
    } else {
        waitingAnimations.clear();
    }
    // Both branches end at normal speed, undoing a time scale set for the whole skeleton; scales
    // set on single entries stay.
    if (engine::SkeletonAnimation* s = Skeleton()) s->timeScale = 1;
}

void Animations::SetSkin(std::string_view skinName) {
    engine::SkeletonAnimation* s = Skeleton();
    if (!s || !s->skeleton()) {
        // Clearing the skin with an empty name is not reported as an error when there is no
        // skeleton yet.
        if (!skinName.empty()) engine::Log::Error("Unable to set skin " + std::string(skinName) + " on " + name());
        return;
    }
    s->skeleton()->SetSkin(skinName);
}

void Animations::SetAnimationsTimeScale(float timeScale) {
    if (engine::SkeletonAnimation* s = Skeleton()) s->timeScale = timeScale;
}

void Animations::SetAnimationsTimeScale(float timeScale, int trackIdx) {
    engine::AnimationState* state = Skeleton() ? spineAnimationState() : nullptr;
    if (!state) return;
    // Applies to the entry now current on the track, not to those queued behind it.
    if (engine::TrackEntry* e = state->GetCurrent(trackIdx)) e->timeScale = timeScale;
}

void Animations::ForceStopAnimations() {
    // Requests in waitingAnimations stay queued. leadEntry_ is not reset, but leadEntry() returns
    // it only while it is among the live entries.
    if (engine::AnimationState* state = spineAnimationState()) state->ClearTracks();
}

void Animations::StopAllAnimations(bool /*ignoreEndEvent*/) { ForceStopAnimations(); }

std::optional<std::string_view> Animations::GetCurrentAnimationName(int trackNumber) const {
    engine::AnimationState* state = spineAnimationState();
    if (!state) return std::nullopt;
    engine::TrackEntry* e = state->GetCurrent(trackNumber);
    if (!e) return std::nullopt;
    // The view refers to the entry's own text, so copy it if it is needed after the track changes.
    // No state or an empty track gives no value, which differs from an empty name.
    return std::string_view(e->animationName());
}

std::array<std::optional<std::string_view>, 3> Animations::GetTracksState() const {
    return {GetCurrentAnimationName(1), GetCurrentAnimationName(2), GetCurrentAnimationName(3)};
}

}  // namespace tavlin
