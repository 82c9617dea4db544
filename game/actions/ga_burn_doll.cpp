/*
 * Burns a figure by writing two shader values to its mesh frame by frame. One static routine does
 * the work, so that other code can run it with callbacks of its own. Its loops follow one another:
 * darkening alone, darkening with dissolve, dissolve alone, then a wait for a middle callback
 * still due. They are timed against one start time, not by adding up frames. The target is tested
 * after each wait, and a figure destroyed meanwhile ends the burn and drops the callbacks not yet
 * fired.
 */
#include "game/actions/ga_burn_doll.h"

#include <algorithm>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/sound/sound_engine.h"
#include "game/characters/animations.h"

namespace tavlin {

// The figure's two burn values, applied to its mesh.
struct BurnBlock {
    engine::Ref<engine::MeshRenderer> mesh;
    float t0 = 0;       // start of the burn
    float G = 0;        // go-to-black time
    engine::MaterialPropertyBlock values;
    void Set(const char* name, float value) { values.SetFloat(name, value); }
    void Apply() {
        if (mesh) mesh->SetPropertyBlock(values);
    }
    // The share of G that has passed, held within 0 and 1: with t0 = 10 and G = 4, t = 11 gives
    // 0.25. A G of 0 counts as fully dark and avoids the division.
    float AlphaAt(float t) const { return G > 0 ? std::clamp((t - t0) / G, 0.f, 1.f) : 1.f; }
};

void GA_Burn_Doll::RunCoroutineMiddle::Check(float now) {
    if (fired || !callback || now < startTime + middleTime) return;
    // Set before the call, so a callback that leads back here cannot fire twice.
    fired = true;
    callback();
}

// With G = 3, O = 1 and a curve ending at 2, the figure darkens alone until second 2, does both
// until 3 and dissolves alone until 4. The parameters are taken by value because the routine
// outlives the call that starts it.
engine::Routine GA_Burn_Doll::BurnCoroutine(engine::Ref<Animations> target, engine::AnimationCurve curve,
                                            std::vector<engine::Ref<engine::ParticleSystem>> systems, float G,
                                            float O, bool sound, std::function<void()> onEnd, float middleTime,
                                            std::function<void()> onMiddle) {
    if (!target) co_return;
    const float t0 = engine::Time::time();
    // An empty curve has no length: the dissolve is skipped.
    if (curve.keys().empty()) engine::Log::Warning("Burn of " + target->gameObject()->name() + " has an empty dissolve curve");
    const float d = curve.keys().empty() ? 0.f : curve.keys().back().time;
    RunCoroutineMiddle middle{std::move(onMiddle), t0, middleTime};
    engine::Ref<engine::MeshRenderer> mesh = target->GetComponentInChildren<engine::MeshRenderer>(true);
    BurnBlock block{mesh, t0, G, {}};
    block.Set("_BurnAlpha", 0);
    block.Set("_BurnDegree", 0);
    block.Apply();
    if (sound) {
        engine::SoundEngine::PostEvent("Play_spalanie1", target->gameObject());
        engine::SoundEngine::PostEvent("Play_spalanie2", target->gameObject());
    }
    for (auto& system : systems)
        if (system) system->Play();

    while (engine::Time::time() <= t0 + G - O) {
        co_await engine::WaitForNextFrame{};
        if (!target) co_return;
        block.Set("_BurnAlpha", block.AlphaAt(engine::Time::time()));
        block.Apply();
        middle.Check(engine::Time::time());
    }
    if (auto* skeleton = target->GetComponentInChildren<engine::SkeletonAnimation>(true)) {
        if (engine::Skeleton* s = skeleton->skeleton(); s && s->FindSlot("item")) s->FindSlot("item")->SetAttachmentIndex(-1);
    }
    while (engine::Time::time() < t0 + G) {
        const float t = engine::Time::time();
        block.Set("_BurnAlpha", block.AlphaAt(t));
        // Curve time is 0 when the overlap begins and O when the darkening ends, so the next loop
        // carries on with the same formula without a jump.
        block.Set("_BurnDegree", curve.Evaluate(O + (t - t0 - G)));
        block.Apply();
        middle.Check(t);
        co_await engine::WaitForNextFrame{};
        if (!target) co_return;
    }
    while (engine::Time::time() < t0 + G + d - O) {
        const float t = engine::Time::time();
        block.Set("_BurnDegree", curve.Evaluate(O + (t - t0 - G)));
        block.Apply();
        middle.Check(t);
        co_await engine::WaitForNextFrame{};
        if (!target) co_return;
    }
    // A dissolve shorter than the middle time (or none authored) still reaches the middle.
    while (middle.callback && !middle.fired) {
        middle.Check(engine::Time::time());
        if (middle.fired) break;
        co_await engine::WaitForNextFrame{};
        if (!target) co_return;
    }
    // Comes after the middle callback, if there is one, and only for a figure that outlived every
    // wait.
    if (onEnd) onEnd();
}

void GA_Burn_Doll::Awake() {
    GameplayAction::Awake();
    systems.clear();
    if (Animations* figure = target.get()) {
        engine::Transform* parent = figure->transform()->parent();
        // Searching from the parent also finds effects placed beside the figure. The list is built
        // once here, so systems added later are not played by this action.
        engine::GameObject* root = parent ? parent->gameObject() : figure->gameObject();
        for (auto* system : root->GetComponentsInChildren<engine::ParticleSystem>(true)) systems.emplace_back(system);
        if (stopAnimation) figure->ForceStopAnimations();
    }
}

void GA_Burn_Doll::PerformedAction() {
    StartRoutine(BurnCoroutine(target, dissolveCurve, systems, goToBlackTime, overlapTime, true, nullptr, 0, nullptr));
}

}  // namespace tavlin
