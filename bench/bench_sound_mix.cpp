// The mix: 32 voices at once, each panned, its gain changing every block and played at its own
// rate (resampled), in 10 ms blocks at 48 kHz. Reports the share of one core a block takes and
// the allocations per block.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/alloc_counter.h"
#include "engine/audio/voice_mixer.h"

namespace {
using namespace engine;

std::shared_ptr<const PcmClip> Tone(float hz, float seconds) {
    auto clip = std::make_shared<PcmClip>();
    clip->name = "tone";
    const auto frames = static_cast<std::size_t>(seconds * kMixRate);
    clip->samples.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const float v = 0.1f * std::sin(6.2831853f * hz * static_cast<float>(i) / kMixRate);
        clip->samples[i * 2] = v;
        clip->samples[i * 2 + 1] = v;
    }
    return clip;
}

void BM_MixThirtyTwoVoices(benchmark::State& state) {
    constexpr int kVoices = 32;
    constexpr std::size_t kBlock = kMixRate / 100;  // 10 ms
    VoiceMixer mixer;
    std::vector<VoiceHandle> voices;
    std::vector<std::shared_ptr<const PcmClip>> clips;
    for (int i = 0; i < kVoices; ++i) {
        clips.push_back(Tone(110.f * (1 + i % 7), 2.f));
        voices.push_back(mixer.Start({clips.back(), 0.5f, -1.f + 2.f * i / (kVoices - 1), 0.8f + 0.013f * i, true}));
    }
    std::vector<std::int16_t> out(kBlock * 2);
    long long blocks = 0;
    auto step = [&] {
        // Every block moves each voice's gain and pan, so every voice ramps.
        for (int i = 0; i < kVoices; ++i) {
            const float phase = static_cast<float>(blocks + i);
            mixer.SetGain(voices[i], 0.3f + 0.2f * std::sin(phase * 0.1f));
            mixer.SetPan(voices[i], std::sin(phase * 0.05f));
        }
        mixer.Mix(out.data(), kBlock);
        ++blocks;
    };
    for (int i = 0; i < 10; ++i) step();
    const auto start = std::chrono::steady_clock::now();
    const long long first = blocks;
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(out.data());
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const double perBlock = ns / static_cast<double>(blocks - first);
    state.counters["us_per_block"] = perBlock / 1000;
    state.counters["percent_of_core"] = perBlock / 1e7 * 100;  // a block is 10 ms of sound
    const long long before = bench::allocations.load();
    for (int i = 0; i < 1000; ++i) step();
    state.counters["allocs_per_block"] = static_cast<double>(bench::allocations.load() - before) / 1000;
    if (mixer.activeVoices() != kVoices) state.SkipWithError("a voice ended");
}
BENCHMARK(BM_MixThirtyTwoVoices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
