/*
 * Feeds game state to the sound engine as switches, a distance parameter and a volume factor. The
 * skin switch waits for its skeleton in a routine before it settles whether Update keeps running,
 * while the start switches are sent once. The distance component measures each frame, turns the
 * result into 0..1 through ValueAt and sends it only when it differs from lastVal. The volume area
 * writes straight into the AudioSourceControl found under an enemy's collider.
 */
#include "game/audio/sound_parameters.h"

#include <cmath>

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/sound/sound_engine.h"
#include "game/audio/audio_source_control.h"
#include "game/audio/music_emiter.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void WWise_SwitchWithSkin::Awake() { skeletonAnimation = GetComponent<engine::SkeletonAnimation>(); }

void WWise_SwitchWithSkin::Start() { StartRoutine(WaitForSkeleton()); }

engine::Routine WWise_SwitchWithSkin::WaitForSkeleton() {
    while (!skeletonAnimation || !skeletonAnimation->skeleton()) co_await engine::WaitForNextFrame{};
    // Disabling stops the per-frame Update when detectOnruntime is off; the direct SetSwitch call
    // that follows still sets the switch once.
    SetEnabled(detectOnruntime);
    SetSwitch();
}

void WWise_SwitchWithSkin::SetSwitch() {
    engine::SkeletonAnimation* anim = skeletonAnimation.get();
    engine::Skeleton* skeleton = anim ? anim->skeleton() : nullptr;
    if (!skeleton || !skeleton->skin()) return;
    // The first entry matching the worn skin wins, and with no match the current switch is left
    // alone.
    for (const SkinToSwitch& s : skinSwitches)
        if (s.skinName == skeleton->skinName()) {
            engine::SoundEngine::SetSwitch(s.switchGroup, s.switchName, gameObject());
            return;
        }
}

void StartSwitches::Start() {
    if (!targetObject) targetObject = gameObject();
    for (const SwitchSettings& s : startSettings)
        engine::SoundEngine::SetSwitch(s.groupName, s.switchName, targetObject.get());
}

void DistanceToRtpc::Awake() {
    // Equal distances are refused because ValueAt divides by their difference.
    if (!first || !second || minDistance == maxDistance) {
        SetEnabled(false);
        return;
    }
    // A camera on the second object takes precedence over one on the first; with neither, cam
    // stays empty and Update skips its camera test.
    cam = second->gameObject()->GetComponent<engine::Camera>();
    if (!cam) cam = first->gameObject()->GetComponent<engine::Camera>();
}

void DistanceToRtpc::Start() { StartRoutine(WaitForInit()); }

engine::Routine DistanceToRtpc::WaitForInit() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    if (targetIsMusicEmiter)
        if (MusicEmiter* e = MusicEmiter::instance()) targetObject = e->gameObject();
}

float DistanceToRtpc::ValueAt(float d) const {
    if (d > maxDistance) return 0;
    if (d < minDistance) return 1;
    // Falls linearly from 1 at minDistance to 0 at maxDistance: with 2 and 10, a distance of 4
    // gives 1 - 2/8 = 0.75, sent as 75.
    return 1 - (d - minDistance) / (maxDistance - minDistance);
}

void DistanceToRtpc::Update() {
    // Either end gone (destroyed with its scene): nothing to measure this frame.
    engine::Transform* a = first.get();
    engine::Transform* b = second.get();
    if (!a || !b) return;
    engine::Vector3 pa = a->position(), pb = b->position();
    float d = onlyAxisX ? std::abs(pa.x - pb.x) : (pa - pb).magnitude();
    float value = ValueAt(d);
    // A disabled camera counts as out of range, however close the two transforms are.
    if (cam && !cam->enabled()) value = 0;
    // lastVal starts at -1, which ValueAt does not return, so the first measurement is sent even
    // when it is 0.
    if (value == lastVal) return;
    engine::SoundEngine::SetRTPCValue(rtpcName, value * 100, targetObject.get());
    lastVal = value;
}

void VolumeChange::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Enemy")) return;
    if (auto* c = other->gameObject()->GetComponentInChildren<AudioSourceControl>()) c->volumeMultiplier = volumeMultiplier;
}

void VolumeChange::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Enemy")) return;
    if (auto* c = other->gameObject()->GetComponentInChildren<AudioSourceControl>()) c->volumeMultiplier = 1;
}

}  // namespace tavlin
