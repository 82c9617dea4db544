/*
 * Switches playSounds on the animations listed in an area according to which follow camera leads
 * and whether the main camera is inside. Zones register themselves in a static list in Awake,
 * which SignAnimationToTheZone searches by position, and listen for camera changes from Start on.
 * Animations join a list through that search or through the trigger callbacks, and take on the
 * zone's current state as they join. Later changes of state pass through SetZone, which updates
 * the listed animations and then active.
 */
#include "game/audio/sound_zone.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/build_settings.h"
#include "game/camera/pelvorn.h"
#include "game/characters/animations.h"

namespace tavlin {

namespace {

// Goes by the tag alone, not by the hierarchy; an animation that passes is kept off the zone
// lists.
bool SoundZoneIsChild(const engine::Component* c) {
    return c->CompareTag("Player") || c->CompareTag("PlayerAnimations");
}

// The animation of an object entering or leaving: its own, else the first in its children.
Animations* SoundZoneAnimationOf(engine::Collider2D* other) {
    engine::GameObject* g = other->gameObject();
    if (Animations* a = g->GetComponent<Animations>()) return a;
    return g->GetComponentInChildren<Animations>();
}

}  // namespace

void SoundZone::EnsureResetHook() {
    // The flag is static, so the hook is added once however many zones wake.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::Engine::AddResetHook("sound zones", [] { zones_.clear(); });
}

void SoundZone::Awake() {
    EnsureResetHook();
    // Registered before the pelvorn check, so a zone without a camera is in the list too. Its
    // Awake returns before colider is taken, and the position search passes over zones that have
    // none.
    zones_.emplace_back(this);
    if (!pelvorn) {
        engine::Log::Error("SoundZone does not have pelvorn set");
        SetEnabled(false);
        return;
    }
    int layer = engine::BuildSettings::NameToLayer("AudioEnv");
    // A negative answer means the layer name is not known, and the object keeps the layer it has.
    if (layer >= 0) gameObject()->SetLayer(layer);
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!body) body = gameObject()->AddComponent<engine::Rigidbody2D>();
    // A body already present is reused but still made kinematic, so forces such as gravity do not
    // move the zone.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    animations.clear();
    colider = GetComponent<engine::Collider2D>();
}

void SoundZone::Start() {
    engine::Ref<SoundZone> self = this;
    cameraToken_ = Pelvorn::onCameraChanged.Subscribe([self](Pelvorn* cam) {
        if (SoundZone* z = self.get()) z->OnCameraChanged(cam);
    });
}

void SoundZone::OnDestroy() {
    // Clears out references to zones already destroyed along with this one.
    std::erase_if(zones_, [this](const engine::Ref<SoundZone>& z) { return !z || z.get() == this; });
    // The token is still zero if the zone is destroyed before Start, and then there is nothing to
    // unsubscribe.
    if (cameraToken_) Pelvorn::onCameraChanged.Unsubscribe(cameraToken_);
    cameraToken_ = 0;
}

void SoundZone::OnCameraChanged(Pelvorn* cam) {
    if (cam && cam == pelvorn.get()) {
        currentCamOk = true;
        // Acts only on a change of state, so a repeated notice does not rewrite playSounds on the
        // whole list.
        if (!active) SetZone(true);
    } else {
        currentCamOk = false;
        if (active) SetZone(false);
    }
}

void SoundZone::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    if (other->CompareTag(CAMERA_TAG)) {
        // Asked afresh because OnCameraChanged hears only of changes made after Start subscribed;
        // this camera may have been leading before that.
        currentCamOk = Pelvorn::currentCamera && Pelvorn::currentCamera.get() == pelvorn.get();
        engine::Log::Info("Camera In");
        cameraIn = true;
        if (currentCamOk) SetZone(true);
        return;
    }
    Animations* anim = SoundZoneAnimationOf(other);
    if (!anim || SoundZoneIsChild(anim)) return;
    // An animation may be listed already, through SignAnimationToTheZone or another of its
    // colliders; a second entry would serve no purpose.
    for (auto& listed : animations)
        if (listed.get() == anim) return;
    animations.emplace_back(anim);
    TryActivate(anim, active);
}

void SoundZone::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other || SoundZoneIsChild(other)) return;
    if (other->CompareTag(CAMERA_TAG)) {
        engine::Log::Info("Camera Out");
        cameraIn = false;
        // Turns the zone off even if its own camera still leads; currentCamOk is left as it was.
        SetZone(false);
        return;
    }
    // An animation leaving keeps its setting.
    if (Animations* anim = SoundZoneAnimationOf(other))
        std::erase_if(animations, [anim](const engine::Ref<Animations>& a) { return a.get() == anim; });
}

void SoundZone::TryActivate(Animations* anim, bool val) {
    if (!anim) return;
    // The name only selects which object is logged; playSounds is set below for others as well.
    if (anim->gameObject()->name() == "DEBUGED")
        engine::Log::Error(std::string("TryActivate ") + (val ? "True" : "False") + " " + gameObject()->name());
    anim->playSounds = val;
}

void SoundZone::SetZone(bool val) {
    // References emptied by destroyed animations may remain in the list; TryActivate returns on
    // null.
    for (auto& a : animations) TryActivate(a.get(), val);
    active = val;
}

bool SoundZone::SignAnimationToTheZone(Animations* animation) {
    if (!animation || SoundZoneIsChild(animation)) return false;
    // Tests the position of the transform, not a collider, so an animation that merely overlaps
    // the zone's edge is not taken here.
    engine::Vector2 point = animation->transform()->position().xy();
    for (auto& ref : zones_) {
        SoundZone* zone = ref.get();
        if (!zone || !zone->colider || !zone->colider->OverlapPoint(point)) continue;
        for (auto& listed : zone->animations)
            if (listed.get() == animation) return false;
        zone->animations.emplace_back(animation);
        animation->playSounds = zone->active;
        return true;
    }
    return false;
}

}  // namespace tavlin
