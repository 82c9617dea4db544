/*
 * Makes a puppet follow another figure by difference, not by absolute position. Awake records the
 * figure's position and facing and matches the puppet's facing to it; Start records the position
 * again once the game is ready. Update then applies what has changed since the last record, so
 * those stored values must be refreshed whenever a change is used.
 */
#include "game/camera/scenery/copy_cat.h"

#include <memory>

#include "engine/animation/animation_state.h"
#include "engine/animation/track_entry.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "game/characters/animations.h"
#include "game/characters/animations_container.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

// Zero counts as positive, so the result is never 0 and two signs can be compared directly.
float CopyCatSign(float v) { return v < 0 ? -1.f : 1.f; }

void CopyCatFlipX(engine::Transform& t) {
    engine::Vector3 s = t.localScale();
    s.x = -s.x;
    t.SetLocalScale(s);
}

}  // namespace

void CopyCat::Awake() {
    sAnimations = GetComponent<Animations>();
    aParams = std::make_shared<AnimationParams>();
    engine::Transform* target = copyTargetTransform.get();
    if (!target || !copyTargetAnim) {
        SetEnabled(false);
        return;
    }
    targetLastPosition = target->position();
    targetScaleSignX = CopyCatSign(target->localScale().x);
    if (CopyCatSign(transform()->localScale().x) != targetScaleSignX) CopyCatFlipX(*transform());
}

void CopyCat::Start() {
    engine::Ref<CopyCat> self = this;
    // The lambda captures nothing and takes the reference as a parameter, which the coroutine
    // keeps across its waits. The check after the loop covers a puppet that was destroyed
    // meanwhile.
    StartRoutine([](engine::Ref<CopyCat> c) -> engine::Routine {
        while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
        if (c && c->copyTargetTransform) c->targetLastPosition = c->copyTargetTransform->position();
    }(self));
}

void CopyCat::Update() {
    engine::Transform* target = copyTargetTransform.get();
    // The stored position is not refreshed here, so a figure that moved while inactive passes on
    // the whole distance in one step when it returns.
    if (!target || !target->gameObject()->activeInHierarchy()) return;
    engine::Transform* own = transform();
    const float z = own->position().z;
    const engine::Vector3 now = target->position();
    if (!(now == targetLastPosition)) {
        // With a movescale of 0.5, a figure going from x 4 to x 6 moves the puppet by 1.
        own->SetPosition(own->position() + (now - targetLastPosition) * movescale);
        targetLastPosition = now;
    }
    Animations* puppet = sAnimations.get();
    Animations* figure = copyTargetAnim.get();
    engine::AnimationState* state = figure ? figure->spineAnimationState() : nullptr;
    if (engine::TrackEntry* lead = state ? state->GetCurrent(0) : nullptr; lead && puppet && puppet->container) {
        // If the puppet has no animation of that name, aParams stays as it was and the earlier
        // request is repeated below.
        if (AnimRecord mine = puppet->container->FindByName(lead->animationName())) {
            aParams->data(mine);
            aParams->loop = lead->loop;
        }
    }
    if (puppet && aParams->currentData) puppet->SetAnimation(aParams);
    // The flip answers a change in the figure's sign, so the puppet's scale keeps its own size.
    if (const float sign = CopyCatSign(target->localScale().x); sign != targetScaleSignX) {
        CopyCatFlipX(*own);
        targetScaleSignX = sign;
    }
    if (keepPuppetsZ) {
        // Restores the depth read before the move, as the figure's step may include z.
        engine::Vector3 p = own->position();
        p.z = z;
        own->SetPosition(p);
    }
}

}  // namespace tavlin
