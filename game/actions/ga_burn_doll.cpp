#include "game/actions/ga_burn_doll.h"

#include <algorithm>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/time.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/sound/sound_engine.h"
#include "game/characters/animations.h"

namespace tavlin {

void GA_Burn_Doll::RunCoroutineMiddle::Check(float now) {
    if (fired || !callback || now < startTime + middleTime) return;
    fired = true;
    callback();
}

engine::Routine GA_Burn_Doll::BurnCoroutine(engine::Ref<Animations> target, engine::AnimationCurve curve,
                                            std::vector<engine::Ref<engine::ParticleSystem>> systems, float G,
                                            float O, bool sound, std::function<void()> onEnd, float middleTime,
                                            std::function<void()> onMiddle) {
    if (!target) co_return;
    const float t0 = engine::Time::time();
    const float d = curve.keys().empty() ? 0.f : curve.keys().back().time;
    RunCoroutineMiddle middle{std::move(onMiddle), t0, middleTime};
    engine::Ref<engine::MeshRenderer> mesh = target->GetComponentInChildren<engine::MeshRenderer>(true);
    engine::MaterialPropertyBlock block;
    auto set = [&](const char* name, float value) { block.SetFloat(name, value); };
    auto apply = [&] {
        if (mesh) mesh->SetPropertyBlock(block);
    };
    auto alphaAt = [&](float t) { return G > 0 ? std::clamp((t - t0) / G, 0.f, 1.f) : 1.f; };

    set("_BurnAlpha", 0);
    set("_BurnDegree", 0);
    apply();
    if (sound) {
        engine::SoundEngine::PostEvent("Play_spalanie1", target->gameObject());
        engine::SoundEngine::PostEvent("Play_spalanie2", target->gameObject());
    }
    for (auto& system : systems)
        if (system) system->Play();

    while (engine::Time::time() <= t0 + G - O) {
        co_await engine::WaitForNextFrame{};
        if (!target) co_return;
        set("_BurnAlpha", alphaAt(engine::Time::time()));
        apply();
        middle.Check(engine::Time::time());
    }
    if (auto* skeleton = target->GetComponentInChildren<engine::SkeletonAnimation>(true)) {
        if (engine::Skeleton* s = skeleton->skeleton(); s && s->FindSlot("item")) s->FindSlot("item")->SetAttachmentIndex(-1);
    }
    while (engine::Time::time() < t0 + G) {
        const float t = engine::Time::time();
        set("_BurnAlpha", alphaAt(t));
        set("_BurnDegree", curve.Evaluate(O + (t - t0 - G)));
        apply();
        middle.Check(t);
        co_await engine::WaitForNextFrame{};
        if (!target) co_return;
    }
    while (engine::Time::time() < t0 + G + d - O) {
        const float t = engine::Time::time();
        set("_BurnDegree", curve.Evaluate(O + (t - t0 - G)));
        apply();
        middle.Check(t);
        co_await engine::WaitForNextFrame{};
        if (!target) co_return;
    }
    if (onEnd) onEnd();
}

}  // namespace tavlin
