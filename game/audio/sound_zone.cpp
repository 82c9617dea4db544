#include "game/audio/sound_zone.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "game/characters/animations.h"

namespace tavlin {

void SoundZone::EnsureResetHook() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::Engine::AddResetHook("sound zones", [] { zones_.clear(); });
}

void SoundZone::Awake() {
    EnsureResetHook();
    zones_.emplace_back(this);
    colider = GetComponent<engine::Collider2D>();
}

void SoundZone::OnDestroy() {
    std::erase_if(zones_, [this](const engine::Ref<SoundZone>& z) { return !z || z.get() == this; });
}

void SoundZone::TryActivate(Animations* anim, bool val) {
    if (anim) anim->playSounds = val;
}

void SoundZone::SetZone(bool val) {
    for (auto& a : animations) TryActivate(a.get(), val);
    active = val;
}

bool SoundZone::SignAnimationToTheZone(Animations* animation) {
    if (!animation) return false;
    if (animation->CompareTag("Player") || animation->CompareTag("PlayerAnimations")) return false;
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
