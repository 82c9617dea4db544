/*
 * Connects the tween runner to the engine's objects and frame loop. One shared runner is created
 * on first use and hooked into the tween phase and the engine reset. The helpers build accessors
 * that look their Transform up again at each call, and For ties a tween's life and kill key to its
 * target before the runner gets it.
 */
#include "engine/animation/tweens.h"

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace engine::tweens {
namespace {

struct Service {
    TweenRunner runner;
    bool hooked = false;
};

Service& S() {
    static Service s;
    if (!s.hooked) {
        // Set before registering, so a nested call to S() does not add the hooks twice.
        s.hooked = true;
        Engine::AddHook(Phase::Tweens, "tweens", [] { S().runner.Advance(Time::deltaTime(), Time::unscaledDeltaTime()); });
        Engine::AddResetHook("tweens", [] { S().runner.KillAll(); });
    }
    return s;
}

template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
Vector3Access Access(Transform* t) {
    // The accessors keep a Ref, not the raw pointer: once it yields null, reads give a zero vector
    // and writes do nothing.
    Ref<Transform> ref(t);
    return {[ref] {
                Transform* x = ref.get();
                return x ? (x->*Get)() : Vector3{};
            },
            [ref](Vector3 v) {
                if (Transform* x = ref.get()) (x->*Set)(v);
            }};
}

}  // namespace

TweenRunner& Runner() { return S().runner; }

Vector3Access Position(Transform* t) { return Access<&Transform::position, &Transform::SetPosition>(t); }
Vector3Access LocalPosition(Transform* t) { return Access<&Transform::localPosition, &Transform::SetLocalPosition>(t); }
Vector3Access LocalEulerAngles(Transform* t) {
    return Access<&Transform::localEulerAngles, &Transform::SetLocalEulerAngles>(t);
}
Vector3Access LocalScale(Transform* t) { return Access<&Transform::localScale, &Transform::SetLocalScale>(t); }

TweenOptions For(Object* target, TweenOptions options) {
    Ref<Object> ref(target);
    // The target is tested first, so the caller's own test runs only while the target exists.
    options.alive = [ref, own = std::move(options.alive)] { return ref && (!own || own()); };
    // Components are keyed by their GameObject, so KillTweensOf on the object or on another of its
    // components finds the tween too. An owner set by the caller is replaced.
    if (auto* c = dynamic_cast<Component*>(target)) options.owner = c->gameObject();
    else options.owner = target;
    return options;
}

TweenId MoveTo(Transform* t, Vector3 to, TweenOptions o, uint8_t axes) {
    return Runner().MoveTo(Position(t), to, For(t, std::move(o)), axes);
}

TweenId MoveLocalTo(Transform* t, Vector3 to, TweenOptions o, uint8_t axes) {
    return Runner().MoveTo(LocalPosition(t), to, For(t, std::move(o)), axes);
}

TweenId MoveBy(Transform* t, Vector3 offset, TweenOptions o, uint8_t axes) {
    return Runner().MoveBy(Position(t), offset, For(t, std::move(o)), axes);
}

TweenId Start(Object* target, const TweenSpec& spec) {
    // Binds a copy, leaving the caller's spec free to be started again for another target.
    TweenSpec bound = spec;
    bound.options() = For(target, spec.options());
    return Runner().Start(bound);
}

int KillTweensOf(Object* target) {
    const void* owner = target;
    // Must map a component to its key the same way as For, or the owners would not match.
    if (auto* c = dynamic_cast<Component*>(target)) owner = c->gameObject();
    return Runner().KillOwner(owner);
}

}  // namespace engine::tweens
