/*
 * Gives the disguise states null-tolerant access to the costume's skeleton, motor and animation
 * table, all reached through the DisguiseController. Playing an animation takes three steps:
 * DisguiseRequest makes a request without a record, DisguiseFind supplies the record, and
 * DisguisePlay submits the two together.
 */
#include "game/character_states/disguise_costume.h"

#include <memory>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "game/character_states/state_place_enter.h"
#include "game/characters/animations.h"
#include "game/characters/character_motor.h"
#include "game/characters/disguise_controller.h"

namespace tavlin {

engine::SkeletonAnimation* DisguiseCostume(DisguiseController& d) {
    Animations* anim = d.animator.get();
    return anim ? anim->skeletonAnimation.get() : nullptr;
}

void DisguiseSetAlpha(DisguiseController& d, float a) {
    engine::SkeletonAnimation* s = DisguiseCostume(d);
    if (engine::Skeleton* skeleton = s ? s->skeleton() : nullptr) skeleton->a = a;
}

// The skeleton and the sprites go into a single Fade call, so they share one duration and one
// alpha range. The routine runs on the disguise controller, not on the state that asked for it.
engine::RoutineHandle DisguiseFadeCostume(DisguiseController& d, float seconds, float from, float to) {
    std::vector<engine::SpriteRenderer*> found;
    d.gameObject()->GetComponentsInChildren(found, true);
    return d.StartRoutine(
        State_PlaceEnter::Fade(0, DisguiseCostume(d), seconds, from, to, HidingRenderers(found.begin(), found.end())));
}

void DisguiseMotorStop(DisguiseController& d) {
    if (CharacterMotor* motor = d.movement.get()) motor->Zero_Speed();
}

AnimRecord DisguiseFind(DisguiseController& d, std::string_view tag) {
    Animations* anim = d.animator.get();
    AnimationsContainer* container = anim ? anim->container.get() : nullptr;
    return container ? container->FindByTag(tag) : nullptr;
}

void DisguisePlay(DisguiseController& d, const AnimationRequest& request) {
    // A request whose record wasn't found is dropped here, so the costume's current animation
    // isn't replaced.
    if (Animations* anim = d.animator.get(); anim && request && request->data()) anim->SetAnimation(request);
}

// The caller must set the record before playing; DisguisePlay ignores the request otherwise.
AnimationRequest DisguiseRequest(bool loop, bool force) {
    auto r = std::make_shared<AnimationParams>();
    r->loop = loop;
    r->transitive = true;
    r->force = force;
    return r;
}

}  // namespace tavlin
