// Sound in steady play. Area polls: 100 positional-clip areas, each tracking three agents that
// drift across it (ns per area poll). Component frames: the two children's footstep and speed
// components and 20 distance parameters whose ends move (ns per component frame). Sound zones:
// 50 zones, each listing 4 animations, switched on and off by camera changes (ns per zone per
// change). Allocations are counted per steady frame; the sound log is off, as in play.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/alloc_counter.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/sound/sound_engine.h"
#include "game/audio/audio_agent.h"
#include "game/audio/audio_source_control.h"
#include "game/audio/footstep_sound.h"
#include "game/audio/sound_parameters.h"
#include "game/audio/sound_zone.h"
#include "game/camera/pelvorn.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/registration.h"

namespace {
using namespace engine;
using namespace tavlin;

// First half of each benchmark here, paired with BenchAudioRun. The log goes off before any object
// exists, so stored log entries do not show up as allocations.
void BenchAudioSetUp() {
    Engine::Reset();
    RegisterGameComponents();
    SoundEngine::KeepLog(false);
}

// Second half: warms up, measures and tears down. frame does one round of work over perFrame
// items. The engine is reset at the end, so callers must not touch their objects after this
// returns.
template <class F>
void BenchAudioRun(benchmark::State& st, int perFrame, F&& frame) {
    // Twenty unmeasured rounds let buffers reach their working size before the allocation count is
    // read.
    for (int i = 0; i < 20; ++i) frame();
    const long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : st) {
        frame();
        ++frames;
    }
    // Zero frames gives 0 instead of a division by zero.
    st.counters["allocs_per_frame"] =
        frames ? static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames) : 0;
    // The inverted rate is time per item, in seconds: 1,000 frames of 100 items in 0.01 s make 10
    // million items a second, hence 1e-7 s, or 100 ns.
    st.counters["ns_per_item"] = benchmark::Counter(static_cast<double>(frames) * perFrame,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SoundEngine::KeepLog(true);
    Engine::Reset();
}

// Polls the areas by calling their methods directly, so the cost of a whole engine frame stays out
// of the result.
void BM_AudioAreaPoll(benchmark::State& st) {
    BenchAudioSetUp();
    constexpr int kAreas = 100;
    std::vector<AudioAgent*> agents;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = GameObject::Create("Agent");
        // Kept inactive while it is put together, so activation meets an object with all its
        // components; the other objects here with fields to set are built the same way.
        o->SetActive(false);
        o->AddComponent<AudioListener>();
        agents.push_back(o->AddComponent<AudioAgent>());
        o->SetActive(true);
    }
    std::vector<AudioSourceControl*> areas;
    for (int i = 0; i < kAreas; ++i) {
        GameObject* o = GameObject::Create("Area");
        // Centres lie 4 apart, from 0 to 396, while each area reaches 6 to either side, so
        // neighbours overlap and an agent is usually inside several at once.
        o->transform()->SetPosition({static_cast<float>(i) * 4, 0, 0});
        o->SetActive(false);
        for (int s = 0; s < 2; ++s) o->AddComponent<AudioSource>()->SetPlayOnAwake(false);
        auto* c = o->AddComponent<AudioSourceControl>();
        c->leftBoundary = -6;
        c->rightBoundary = 6;
        o->SetActive(true);
        for (AudioAgent* a : agents) c->trackedObjects.emplace_back(a);
        // Room for all three agents up front, so an agent entering an area does not grow the list
        // during a measured frame.
        c->objInTrigger.reserve(agents.size());
        areas.push_back(c);
    }
    float t = 0;
    BenchAudioRun(st, kAreas, [&] {
        // The agents move 0.37 per round, 5 apart, and jump back to the start after about 1,081
        // rounds, so entering and leaving areas goes on however long the run is.
        t += 0.37f;
        if (t > 400) t = 0;
        for (int i = 0; i < 3; ++i) agents[i]->transform()->SetPosition({t + 5.0f * i, 0, 0});
        for (AudioSourceControl* c : areas) {
            // The world position is refreshed before the bounds check that follows it, as a poll
            // in play would need for an area that moves.
            c->CalculateWorldPos();
            c->CheckBounds();
        }
    });
}
BENCHMARK(BM_AudioAreaPoll)->Unit(benchmark::kMicrosecond);

// Wires both children by hand, then calls Update on the sound components directly instead of
// running engine frames.
void BM_AudioComponentFrame(benchmark::State& st) {
    BenchAudioSetUp();
    std::vector<SendSurfaceToWwise*> senders;
    std::vector<WWiseSpeedSetter*> setters;
    std::vector<CharacterMotor*> motors;
    for (CharacterType type : {CharacterType::boy, CharacterType::girl}) {
        GameObject* o = GameObject::Create(type == CharacterType::boy ? "Boy" : "Girl");
        o->SetActive(false);
        CharacterMotor* motor = o->AddComponent<CharacterMotor>();
        auto* c = o->AddComponent<CharacterControler>();
        c->myType = type;
        c->movement = motor;
        auto* sender = o->AddComponent<SendSurfaceToWwise>();
        sender->emiterObject = o;
        sender->characterMotor = motor;
        auto* setter = o->AddComponent<WWiseSpeedSetter>();
        setter->controler = c;
        setter->motor = motor;
        setter->myType = type;
        o->SetActive(true);
        motors.push_back(motor);
        senders.push_back(sender);
        setters.push_back(setter);
    }
    std::vector<DistanceToRtpc*> distances;
    std::vector<Transform*> ends;
    for (int i = 0; i < 20; ++i) {
        GameObject* a = GameObject::Create("A");
        GameObject* b = GameObject::Create("B");
        GameObject* o = GameObject::Create("Distance");
        o->SetActive(false);
        auto* d = o->AddComponent<DistanceToRtpc>();
        d->first = a->transform();
        d->second = b->transform();
        d->minDistance = 2;
        d->maxDistance = 30;
        d->rtpcName = "rtpc_distance_to_drone";
        o->SetActive(true);
        distances.push_back(d);
        ends.push_back(b->transform());
    }
    // 2 senders, 2 setters and 20 distances make 24 items. Moving the motors and ends is timed too
    // but not counted as items.
    const int perFrame = static_cast<int>(senders.size() + setters.size() + distances.size());
    float t = 0;
    BenchAudioRun(st, perFrame, [&] {
        // A cycle takes about 800 rounds: the children move at speed 2 for the first half and
        // stand still for the second.
        t += 0.05f;
        if (t > 40) t = 0;
        for (CharacterMotor* m : motors) m->SetCurrentSpeed(t < 20 ? 2.0f : 0.0f);
        // The ends sweep x from 0 to 40, below the minimum of 2 and beyond the maximum of 30, so
        // both limits are exercised as well as the range between.
        for (Transform* e : ends) e->SetPosition({t, 0, 0});
        for (auto* s : senders) s->Update();
        for (auto* s : setters) s->Update();
        for (auto* d : distances) d->Update();
    });
}
BENCHMARK(BM_AudioComponentFrame)->Unit(benchmark::kMicrosecond);

// Raises the camera event itself, so each round is exactly one change delivered to the 50 zones.
void BM_AudioSoundZoneCameraChange(benchmark::State& st) {
    BenchAudioSetUp();
    Pelvorn* cams[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* o = GameObject::Create("Cam");
        o->SetActive(false);
        o->AddComponent<Camera>();
        cams[i] = o->AddComponent<Pelvorn>();
        cams[i]->SetEnabled(false);
        o->SetActive(true);
    }
    constexpr int kZones = 50;
    std::vector<SoundZone*> zones;
    for (int i = 0; i < kZones; ++i) {
        GameObject* o = GameObject::Create("Zone");
        o->SetActive(false);
        o->AddComponent<BoxCollider2D>();
        auto* z = o->AddComponent<SoundZone>();
        // Even zones belong to the first camera and odd ones to the second, 25 each, so every
        // change concerns both halves.
        z->pelvorn = cams[i % 2];
        o->SetActive(true);
        for (int a = 0; a < 4; ++a) z->animations.emplace_back(GameObject::Create("Anim")->AddComponent<Animations>());
        zones.push_back(z);
    }
    Engine::Frame(1.f / 60);  // the zones subscribe to camera changes
    int which = 0;
    // Flips between 1 and 0, starting with the second camera. Raising the same camera twice
    // running would be no change and would leave the switching unmeasured.
    BenchAudioRun(st, kZones, [&] { Pelvorn::onCameraChanged.Raise(cams[which ^= 1]); });
}
BENCHMARK(BM_AudioSoundZoneCameraChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
