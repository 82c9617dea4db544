/*
 * Turns a tag into a playing animation: the record is looked up in the container of the enemy's
 * layer, wrapped in a request and handed to that layer. A missing layer, container or record
 * passes along as null and ends with nothing played, so callers can chain the steps without tests.
 */
#include "game/enemies/enemy_animations.h"

#include "game/characters/animations.h"
#include "game/enemies/enemy_controller.h"

namespace tavlin {

namespace {
const AnimationsContainer* EnemyContainerOf(const EnemyController& enemy) {
    const Animations* layer = enemy.animator.get();
    return layer ? layer->container.get() : nullptr;
}
}  // namespace

AnimRecord FindEnemyAnimation(const EnemyController& enemy, std::string_view tag) {
    const AnimationsContainer* c = EnemyContainerOf(enemy);
    return c ? c->FindByTag(tag) : nullptr;
}

AnimRecord FindEnemyAnimation(const EnemyController& enemy, std::span<const TagRef> tags) {
    const AnimationsContainer* c = EnemyContainerOf(enemy);
    return c ? c->FindByTags(tags) : nullptr;
}

AnimationRequest EnemyAnimationRequest(AnimRecord record, bool loop, bool force) {
    if (!record) return nullptr;
    auto request = std::make_shared<AnimationParams>(std::move(record));
    request->loop = loop;
    request->force = force;
    return request;
}

namespace {
template <class List> List EnemyEmptied(List& list) {
    List kept = std::move(list);
    kept.clear();
    return kept;
}
}  // namespace

void RenewEnemyAnimationRequest(AnimationRequest& kept, AnimRecord record, bool loop, bool force) {
    // A use count above 1 means someone else still holds the request; it must not change under
    // them, so a new one is made.
    if (!record || !kept || kept.use_count() != 1) {
        kept = EnemyAnimationRequest(std::move(record), loop, force);
        return;
    }
    AnimationParams& r = *kept;
    // The emptied lists are taken out first because the assignment below replaces the whole
    // object, and their storage with it.
    AnimationCallbacks onStart = EnemyEmptied(r.onStart), onLoop = EnemyEmptied(r.onLoop), onFinish = EnemyEmptied(r.onFinish);
    auto onTime = EnemyEmptied(r.onTime);
    r = AnimationParams(std::move(record));
    r.onStart = std::move(onStart);
    r.onLoop = std::move(onLoop);
    r.onFinish = std::move(onFinish);
    r.onTime = std::move(onTime);
    r.loop = loop;
    r.force = force;
}

AnimationCallbackPtr WhileEnemyState(EnemyController& enemy, const State<EnemyController>* state,
                                     std::function<void(EnemyController&)> then) {
    // The callback can outlive the enemy, so the reference is tested on each run; the state
    // pointer is only compared, never dereferenced.
    engine::Ref<EnemyController> guard(&enemy);
    return std::make_shared<AnimationCallback>(
        [guard, state, then = std::move(then)] {
            EnemyController* g = guard.get();
            if (g && g->stateMachine && g->stateMachine->currentMachineState().get() == state) then(*g);
        },
        false);
}

void PlayEnemyAnimation(EnemyController& enemy, const AnimationRequest& request) {
    if (Animations* layer = enemy.animator.get(); layer && request) layer->SetAnimation(request);
}

}  // namespace tavlin
