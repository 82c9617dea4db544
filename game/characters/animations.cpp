#include "game/characters/animations.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/sound/sound_engine.h"
#include "game/audio/sound_zone.h"
#include "game/core/tavlin_game.h"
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
    if (signedToSoundZone) return;
    SoundZone::SignAnimationToTheZone(this);
    signedToSoundZone = true;
}

void Animations::Start() { StartRoutine(StartSequence()); }

void Animations::OnDestroy() { stepper_.Detach(); }

engine::Routine Animations::StartSequence() {
    while (TavlinGame::notInitReady()) co_await engine::WaitForNextFrame{};
    if (FindOwner) owner = FindOwner(*gameObject());
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    if (!skeletonAnimation) {
        engine::Log::Error("Animations on " + name() + " has no SkeletonAnimation to play on");
        co_return;
    }
    stepper_.Attach(skeletonAnimation.get());
    while (skeletonAnimation && !skeletonAnimation->valid()) co_await engine::WaitForEndOfFrame{};
    if (!skeletonAnimation) co_return;
    if (!container) container = GetComponentInParent<AnimationsContainer>();
    WarmUp();
    startReady = true;
    while (TavlinGame::isNotStartReady()) co_await engine::WaitForNextFrame{};
}

void Animations::WarmUp() {
    if (initialized) return;
    initialized = true;
    engine::SkeletonAnimation* skeleton = Skeleton();
    if (!skeleton || skeleton->AnimationName.empty() || !container) return;
    // Played again through the layer so that the starting animation gets its sound events.
    auto request = std::make_shared<AnimationParams>(container->FindByName(skeleton->AnimationName));
    request->loop = skeleton->loop;
    SetAnimation(request);
}

engine::SkeletonAnimation* Animations::Skeleton() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    return skeletonAnimation.get();
}

engine::AnimationState* Animations::spineAnimationState() const {
    engine::SkeletonAnimation* s = skeletonAnimation.get();
    return s ? s->state() : nullptr;
}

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
    AnimRecord record = container ? container->FindByName(animationName) : nullptr;
    if (!record) record = StandAloneRecord(animationName);
    return SetAnimation(record, loop, transitive, endOnHip, false);
}

engine::TrackEntry* Animations::InitializeTrackWithTransition(const AnimationRequest& animationParams, int track) {
    engine::AnimationState* state = Skeleton() ? spineAnimationState() : nullptr;
    if (!state) return nullptr;
    if (!animationParams || !animationParams->transitive || !animationParams->data())
        return InitializeTrack(animationParams, track, true, false);
    engine::TrackEntry* current = state->GetCurrent(track);
    std::string_view from = current ? std::string_view(current->animationName()) : std::string_view();
    AnimationsContainer* c = container.get();
    const AnimationTransitionTable* table = c ? c->transitionTable.get() : nullptr;
    const AnimationTransitionTable::Chain* chain =
        table ? table->GetTransition(from, animationParams->data()->animationName) : nullptr;
    if (!chain) return InitializeTrack(animationParams, track, true, false);
    // The transition animations play first (a two-element chain plays its target once as
    // the transition); the request itself is queued after them.
    bool set = true;
    size_t last = std::max<size_t>(1, chain->size() - 2);
    for (size_t i = 1; i <= last && i < chain->size(); ++i) {
        const AnimRecord& step = (*chain)[i];
        if (!step) continue;  // a missing record in the chain is passed over
        auto transition = std::make_shared<AnimationParams>(step);
        transition->transitive = false;
        transition->loop = false;
        if (InitializeTrack(transition, track, set, true)) set = false;
    }
    return InitializeTrack(animationParams, track, set, false);
}

engine::TrackEntry* Animations::InitializeTrack(const AnimationRequest& aParams, int track, bool set,
                                                bool isTransition) {
    engine::AnimationState* state = spineAnimationState();
    if (!aParams || !aParams->data() || !state) return nullptr;
    AnimRecord record = aParams->data();
    bool loop = isTransition ? false : aParams->loop;
    engine::TrackEntry* entry = set ? state->SetAnimation(track, record->animationName, loop)
                                    : state->AddAnimation(track, record->animationName, loop, 0);
    if (!entry) return nullptr;  // the skeleton does not know the name (logged by the runtime)
    engine::Ref<Animations> self(this);

    if (!isTransition) {
        if (aParams->endOnHip || aParams->useZeroMixTime) entry->mixDuration = 0;
        if (aParams->useZeroMixTime) {
            if (engine::TrackEntry* lead = state->GetCurrent(0); lead && !lead->isEmptyAnimation()) {
                std::pair<std::string, std::string> pair{lead->animationName(), record->animationName};
                if (!tempDictionary.contains(pair)) tempDictionary.emplace(pair, state->GetMix(pair.first, pair.second));
                state->SetMix(pair.first, pair.second, 0);
            }
        }
        entry->onEnd += [self](engine::TrackEntry& e) {
            Animations* a = self.get();
            if (!a) return;
            if (a->leadEntry_ == &e) a->leadEntry_ = nullptr;  // its storage is reused after this
            a->RestoreMixes();
        };
        entry->onInterrupt += [self](engine::TrackEntry&) {
            if (Animations* a = self.get()) a->RestoreMixes();
        };
        if (engine::SkeletonRootMotion* motion = rootMotion.get()) {
            if (aParams->endOnHip) {
                motion->SetEnabled(true);
                motion->useY = !aParams->killRootMotionY;
                motion->scale = aParams->scaleMovement;
            } else if (isActiveAndEnabled()) {
                StartRoutine(DisableRootMotionNextFrame());
            }
        }
    }

    if (set) {
        RunCallbacks(aParams->onStart);
    } else if (!aParams->onStart.empty()) {
        entry->onStart += [aParams](engine::TrackEntry&) { RunCallbacks(aParams->onStart); };
    }
    if (loop) {
        if (!aParams->onFinish.empty())
            entry->onEnd += [aParams](engine::TrackEntry&) { RunCallbacks(aParams->onFinish); };
        if (!aParams->onLoop.empty())
            entry->onComplete += [aParams](engine::TrackEntry&) { RunCallbacks(aParams->onLoop); };
    } else if (!aParams->onFinish.empty()) {
        entry->onComplete += [aParams](engine::TrackEntry&) { RunCallbacks(aParams->onFinish); };
    }
    if (!aParams->skipOnInterrupt && !aParams->onFinish.empty())
        entry->onInterrupt += [aParams](engine::TrackEntry&) { RunCallbacks(aParams->onFinish); };
    if (!record->soundEvents.empty()) {
        entry->onEvent += [self, record](engine::TrackEntry&, const engine::EventKey& e) {
            if (Animations* a = self.get()) a->OnAnimationEvent(*record, e);
        };
    }
    return entry;
}

void Animations::RestoreMixes() {
    engine::AnimationState* state = spineAnimationState();
    if (!state) return;
    for (const auto& [pair, mix] : tempDictionary) state->SetMix(pair.first, pair.second, mix);
}

engine::Routine Animations::DisableRootMotionNextFrame() {
    co_await engine::WaitForNextFrame{};
    if (currentParameters && currentParameters->endOnHip) co_return;
    if (engine::SkeletonRootMotion* motion = rootMotion.get()) motion->SetEnabled(false);
}

void Animations::OnAnimationEvent(const AnimAndSoundData& record, const engine::EventKey& e) {
    const SoundEvent* sound = record.FindSoundEvent(e.name());
    if (!sound) return;
    if (!playSounds || !gameObject()->activeInHierarchy() || mute || TavlinGame::isNotStartReady()) return;
    engine::SoundEngine::PostEvent(sound->wwiseEventName, gameObject());
}

void Animations::SetupParallel(std::span<const AnimationRequest> mix) {
    engine::AnimationState* state = Skeleton() ? spineAnimationState() : nullptr;
    if (!state) return;
    auto playing = GetTracksState();
    size_t count = std::min<size_t>(mix.size(), 3);
    for (size_t i = 0; i < count; ++i) {
        int track = static_cast<int>(i) + 1;
        const AnimationRequest& element = mix[i];
        if (!element) {
            state->ClearTrack(track);
            continue;
        }
        if (!element->data()) continue;  // nothing to play; the track keeps what it has
        if (playing[i] && *playing[i] == element->data()->animationName) continue;
        InitializeTrack(element, track, true, false);
    }
}

AnimationTicket Animations::QueueAnimation(std::string_view animationName, bool loop, bool transitive, bool endOnHip) {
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
        waitingAnimations.pop_front();
        SetAnimation(next);
    } else {
        waitingAnimations.clear();
    }
    if (engine::SkeletonAnimation* s = Skeleton()) s->timeScale = 1;
}

void Animations::SetSkin(std::string_view skinName) {
    engine::SkeletonAnimation* s = Skeleton();
    if (!s || !s->skeleton()) {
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
    if (engine::TrackEntry* e = state->GetCurrent(trackIdx)) e->timeScale = timeScale;
}

void Animations::ForceStopAnimations() {
    if (engine::AnimationState* state = spineAnimationState()) state->ClearTracks();
}

void Animations::StopAllAnimations(bool /*ignoreEndEvent*/) { ForceStopAnimations(); }

std::optional<std::string_view> Animations::GetCurrentAnimationName(int trackNumber) const {
    engine::AnimationState* state = spineAnimationState();
    if (!state) return std::nullopt;
    engine::TrackEntry* e = state->GetCurrent(trackNumber);
    if (!e) return std::nullopt;
    return std::string_view(e->animationName());
}

std::array<std::optional<std::string_view>, 3> Animations::GetTracksState() const {
    return {GetCurrentAnimationName(1), GetCurrentAnimationName(2), GetCurrentAnimationName(3)};
}

}  // namespace tavlin
