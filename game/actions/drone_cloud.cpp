/*
 * Runs a timed drone cloud encounter as coroutines. PerformedAction switches the cloud on, then
 * goes by withWave: 1 or 2 plays a series of attacks from the spawner's entries, and other values
 * stop the earlier action's routines and send the cloud sweeping through fixed points. The sweep
 * slides a camera object alongside and ends in the game-over action if doGO still holds. Objects
 * can vanish during the waits, so the movement loops and spawns test them again after resuming.
 */
#include "game/actions/drone_cloud.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/sound/sound_engine.h"
#include "game/characters/animation_params.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/enemies/drones/attack_drones_spawner.h"
#include "game/enemies/drones/drone_attack_states.h"

namespace tavlin {
namespace {

// Turns by at most maxDeg: 90 degrees apart with a limit of 30 gives a Slerp fraction of 1/3.
// Within the limit it returns the goal itself, so the turn ends exactly there.
engine::Quaternion DroneCloudTurnToward(const engine::Quaternion& from, const engine::Quaternion& to, float maxDeg) {
    const float angle = engine::Quaternion::Angle(from, to);
    if (angle <= maxDeg || angle == 0) return to;
    return engine::Quaternion::Slerp(from, to, maxDeg / angle);
}

}  // namespace

float GA_Start_Drone_Cloud::SeriesOpening(int wave) { return wave == 1 ? 2.5f : 1.f; }

// Entries are indices into the spawner's attackdata. The tables are static, so the reference
// AttackSeries loops over stays valid across its waits.
const std::vector<GA_Start_Drone_Cloud::SeriesStep>& GA_Start_Drone_Cloud::SeriesSteps(int wave) {
    static const std::vector<SeriesStep> one{{{0}, 3.5f},    {{2}, 3.5f},    {{1}, 5.5f},
                                             {{0, 2}, 5.5f}, {{0, 1}, 5.5f}, {{0, 1, 2}, 3.5f}};
    static const std::vector<SeriesStep> two{{{3}, 3.5f}, {{4}, 3.5f}, {{5}, 3.5f},
                                             {{3}, 3.5f}, {{4}, 3.5f}, {{3, 4}, 3.5f}};
    return wave == 1 ? one : two;
}

void GA_Start_Drone_Cloud::PerformedAction() {
    if (!droneCloud) {
        engine::Log::Error("GA_Start_Drone_Cloud " + gameObject()->name() + " has no cloud");
        return;
    }
    droneCloud->SetActive(true);
    if (withWave == 1 || withWave == 2) {
        // One more than the highest index in the series' table: 2 for the first, 5 for the second.
        const size_t needed = withWave == 1 ? 3 : 6;
        if (!attackSpawner || attackSpawner->attackdata.size() < needed) {
            engine::Log::Error("GA_Start_Drone_Cloud " + gameObject()->name() + " needs a spawner with " +
                               std::to_string(needed) + " attack entries for series " + std::to_string(withWave));
            return;
        }
        StartRoutine(AttackSeries(withWave));
        return;
    }
    // Stops the earlier routines first, so that a series still running there does not go on during
    // the departure. Without an earlier action the departure starts all the same.
    if (prev)
        prev->StopAllRoutines();
    else
        engine::Log::Error("GA_Start_Drone_Cloud " + gameObject()->name() + " has no earlier cloud action to stop");
    StartRoutine(Departure());
}

void GA_Start_Drone_Cloud::OnDisable() {
    GameplayAction::OnDisable();
    for (const auto& o : spawned)
        if (o) engine::Destroy(o.get());
}

// When the cloud, its animation layer or the named animation is missing, onFinish is never called,
// so a chain of animations built on it ends there.
void GA_Start_Drone_Cloud::Play(const char* animation, bool loop, std::function<void()> onFinish) {
    Animations* layer = droneCloud ? droneCloud->GetComponent<Animations>() : nullptr;
    if (!layer) return;
    AnimRecord record = layer->container ? layer->container->FindByName(animation) : nullptr;
    if (!record) {
        engine::Log::Warning("GA_Start_Drone_Cloud " + gameObject()->name() + ": the cloud has no animation " +
                             animation);
        return;
    }
    auto request = std::make_shared<AnimationParams>(record);
    request->loop = loop;
    if (onFinish) request->onFinish.push_back(std::make_shared<AnimationCallback>(std::move(onFinish)));
    layer->SetAnimation(request);
}

// Waits a fixed half second, not for the animation's end, so the caller can spawn while the attack
// animation may still be playing. The return to idle comes separately from the finish callback.
engine::Routine GA_Start_Drone_Cloud::FaceAttack() {
    engine::Ref<GA_Start_Drone_Cloud> self(this);
    Play("MONSTER_DRON_FACE_ATTACK", false, [self] {
        if (self) self->Play("MONSTER_DRON_IDLE_01", true);
    });
    co_await engine::WaitForSeconds{0.5f};
}

// In series 1 the first spawn comes about 3 s in (2.5 opening plus 0.5 facing) and the second
// about 4 s later (3.5 wait plus 0.5).
engine::Routine GA_Start_Drone_Cloud::AttackSeries(int wave) {
    Play("MONSTER_DRON_IDLE_01", true);
    co_await engine::WaitForSeconds{SeriesOpening(wave)};
    for (const SeriesStep& step : SeriesSteps(wave)) {
        co_await FaceAttack();
        for (int entry : step.entries)
            if (attackSpawner && static_cast<size_t>(entry) < attackSpawner->attackdata.size())
                attackSpawner->Spawn(attackSpawner->attackdata[static_cast<size_t>(entry)]);
        co_await engine::WaitForSeconds{step.wait};
    }
    co_await engine::WaitForNextFrame{};
}

engine::Routine GA_Start_Drone_Cloud::Departure() {
    engine::Transform* cloud = droneCloud->transform();
    // The depth is read once and used in all three points, so the cloud keeps its z throughout.
    const float z = cloud->localPosition().z;
    const engine::Vector3 a{-58, 11, z}, b{-35, 8.01f, z}, c{-8, 4.5f, z};
    Play("MONSTER_DRON_IDLE_02", false);
    co_await engine::WaitForNextFrame{};
    engine::Ref<GA_Start_Drone_Cloud> self(this);
    // This chain advances by finish callbacks while the movement below runs on its own clock.
    Play("MONSTER_DRON_IDLE_01", false, [self] {
        if (!self) return;
        self->Play("MONSTER_DRON_IDLE_TO_TUNEL", false, [self] {
            if (self) self->Play("MONSTER_DRON_TUNEL", true);
        });
    });
    co_await engine::WaitForSeconds{1.5f};
    // The cloud reference is tested before the raw transform pointer is used, since the cloud may
    // be destroyed between frames. MoveTowards lands exactly on the first point, whose y of 11
    // ends the loop; a cloud starting at or below 11 skips this leg.
    while (droneCloud && cloud->localPosition().y > 11) {
        const float dt = engine::Time::deltaTime();
        cloud->SetLocalPosition(engine::Vector3::MoveTowards(cloud->localPosition(), a, 20 * dt));
        cloud->SetLocalRotation(DroneCloudTurnToward(cloud->localRotation(), engine::Quaternion::identity(), 30 * dt));
        co_await engine::WaitForNextFrame{};
    }
    if (influence)
        StartRoutine(CameraSlide());
    else
        engine::Log::Error("GA_Start_Drone_Cloud " + gameObject()->name() + " has no camera object to slide");
    co_await engine::WaitForSeconds{5};
    Play("MONSTER_DRON_TUNEL_FAST", true);
    if (doGO && falseButton) falseButton->Action(droneCloud.get());
    // At 25 units a second the leg from x -58 to -35 takes about 0.9 s and the next, to -8, about
    // 1.1 s.
    while (droneCloud && cloud->localPosition().x < -35) {
        cloud->SetLocalPosition(engine::Vector3::MoveTowards(cloud->localPosition(), b, 25 * engine::Time::deltaTime()));
        co_await engine::WaitForNextFrame{};
    }
    while (droneCloud && cloud->localPosition().x < -8) {
        cloud->SetLocalPosition(engine::Vector3::MoveTowards(cloud->localPosition(), c, 25 * engine::Time::deltaTime()));
        co_await engine::WaitForNextFrame{};
    }
    // doGO is read again after the sweep, so clearing it on the way still prevents the game over,
    // even though falseButton may already have been fired.
    if (doGO && droneCloud) {
        CharacterControler* boy = CharacterControler::boy.get();
        engine::SoundEngine::PostEvent(soundOnGameOver, boy ? boy->gameObject() : nullptr);
        if (GAMEOVER) GAMEOVER->Action(droneCloud.get());
    }
    engine::Log::Info("GA_Start_Drone_Cloud " + gameObject()->name() + " swept across" +
                      (doGO ? "" : ", disarmed"));
    co_await engine::WaitForNextFrame{};
}

engine::Routine GA_Start_Drone_Cloud::CameraSlide() {
    engine::Transform* t = influence->transform();
    const engine::Vector3 target{0, 3.5f, t->localPosition().z};
    // Stops at x -2, short of the target's 0. From x -12 at height 3.5 that is 10 units, or 2 s; a
    // start at -2 or beyond does not move.
    while (influence && t->localPosition().x < -2) {
        t->SetLocalPosition(engine::Vector3::MoveTowards(t->localPosition(), target, 5 * engine::Time::deltaTime()));
        co_await engine::WaitForNextFrame{};
    }
}

void GA_Dron_Activate_Zeta_Protocol::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("ZetaProtocol")) return;
    if (auto* part = other->gameObject()->GetComponent<OverRideDronProtocolZeta>()) part->StartOverRideProtocolZeta();
    // Switching the collider off keeps the same one from setting this off again while it stays
    // disabled.
    other->SetEnabled(false);
    if (go)
        go->doGO = false;
    else
        engine::Log::Warning("GA_Dron_Activate_Zeta_Protocol " + gameObject()->name() + " has no sweep to disarm");
    engine::Log::Info("Zeta protocol activated by " + other->gameObject()->name());
}

}  // namespace tavlin
