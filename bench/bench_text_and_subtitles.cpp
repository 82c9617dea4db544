// Texts and subtitles. The subtitle step: GetForTime over a 2,000-block file, once per frame as
// a movie plays (time moves 1/60 s a call). Present-key lookups in a 2,000-key table. A full
// options screen's refresh after a change of language: 60 translated texts under the screen,
// each looked up and shown again. Figures: nanoseconds per step, lookup or text, and heap
// allocations per step or lookup.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/ui/text.h"
#include "game/registration.h"
#include "game/text/language_asset.h"
#include "game/text/locale_manager.h"
#include "game/text/tavlin_ui_text.h"
#include "game/ui/srt_parser.h"

namespace {
using namespace engine;
using namespace tavlin;

constexpr int kBlocks = 2000;
constexpr int kKeys = 2000;
constexpr int kTexts = 60;

std::string TwoThousandBlocks() {
    std::string srt;
    for (int i = 0; i < kBlocks; ++i) {
        const int from = i * 2, to = i * 2 + 1;  // one second shown, one second of gap
        auto stamp = [](int s) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%02d:%02d:%02d,000", s / 3600, s / 60 % 60, s % 60);
            return std::string(buf);
        };
        srt += std::to_string(i + 1) + "\r\n" + stamp(from) + " --> " + stamp(to) + "\r\nLine number " +
               std::to_string(i + 1) + "\r\n\r\n";
    }
    return srt;
}

void BM_SubtitleStep(benchmark::State& st) {
    const std::string srt = TwoThousandBlocks();
    SRTParser parser(srt);
    float time = 0;
    long long steps = 0, allocs = 0;
    for (auto _ : st) {
        const long long before = bench::allocations.load();
        const SubtitleBlock* block = parser.GetForTime(time);
        allocs += bench::allocations.load() - before;
        benchmark::DoNotOptimize(block);
        time += 1.0f / 60;
        ++steps;
        if (!block) {
            st.PauseTiming();
            parser.Load(srt);
            time = 0;
            st.ResumeTiming();
        }
    }
    st.counters["allocs_per_step"] = steps ? static_cast<double>(allocs) / static_cast<double>(steps) : 0;
    st.counters["ns_per_step"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SubtitleStep);

void BM_PresentKeyLookup(benchmark::State& st) {
    LanguageAsset table;
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) {
        keys.push_back("MENU_KEY_NUMBER_" + std::to_string(i));
        table.arrayKeys.push_back({keys.back(), "The translation of entry " + std::to_string(i)});
    }
    table.OnEnable();
    size_t at = 0;
    long long lookups = 0;
    const long long before = bench::allocations.load();
    for (auto _ : st) {
        const std::string* value = table.Find(keys[at]);
        benchmark::DoNotOptimize(value);
        at = at + 1 == keys.size() ? 0 : at + 1;
        ++lookups;
    }
    st.counters["allocs_per_lookup"] =
        lookups ? static_cast<double>(bench::allocations.load() - before) / static_cast<double>(lookups) : 0;
    st.counters["ns_per_lookup"] = benchmark::Counter(static_cast<double>(lookups), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PresentKeyLookup);

void BM_OptionsScreenRefresh(benchmark::State& st) {
    Engine::Reset();
    RegisterGameComponents();
    // A language manager holding a table (the bench has no data folder to load one from).
    auto* manager = GameObject::Create("Languages")->AddComponent<LocaleManager>();
    auto table = std::make_shared<LanguageAsset>();
    for (int i = 0; i < 12; ++i) table->arrayKeys.push_back({"OPTIONS_LABEL_" + std::to_string(i), "Etykieta " + std::to_string(i)});
    table->OnEnable();
    manager->currentTranslations = table;
    GameObject* screen = GameObject::Create("OptionsCanvas");
    for (int i = 0; i < kTexts; ++i) {
        GameObject* o = GameObject::Create("Label");
        o->transform()->SetParent(screen->transform(), false);
        auto* t = o->AddComponent<TavlinUIText>();
        t->txt = o->AddComponent<Text>();
        t->currentKey = "OPTIONS_LABEL_" + std::to_string(i % 12);
        t->isMenuString = true;
        if (i % 3 == 0) o->SetActive(false);
    }
    std::vector<TavlinUIText*> texts;
    long long refreshes = 0;
    for (auto _ : st) {
        texts.clear();
        screen->GetComponentsInChildren(texts, true);
        for (TavlinUIText* t : texts) t->RefreshText();
        refreshes += static_cast<long long>(texts.size());
    }
    st.counters["ns_per_text"] = benchmark::Counter(static_cast<double>(refreshes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_OptionsScreenRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
