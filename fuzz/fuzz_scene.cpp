// Scene files come from the data folder and from downloaded bundles: any bytes must give a
// built scene or logged refusals, never a crash, and the built objects must live through a few
// frames and a reset. Under libFuzzer a stage file (the seeds) also has one of its numbers
// replaced by a hostile one of the same kind (tiny, huge, negative, the integer limits), so
// that lengths, speeds, counts and time scales meet the values a damaged bundle may hold.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/scene/scene_data.h"
#include "fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpOnce();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto scene = engine::SceneData::Parse(text, "fuzz_scene.json")) {
        engine::BuildScene(*scene);
        for (int i = 0; i < 3; ++i) engine::Engine::Frame(engine::Engine::kHeadlessFrame);
    }
    engine::Engine::Reset();
    return 0;
}

#ifdef TAVLIN_LIBFUZZER
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

// Hostile numbers by field kind.
constexpr double kSceneFuzzHostileFloats[] = {0.0, -0.0, -1.0, 1e-45, 1e-30, 1e-3, -1e-3, 1e8, 1e15, 3.4e38, -3.4e38};
constexpr int64_t kSceneFuzzHostileInts[] = {0, -1, 100000000, 2147483647, -2147483647 - 1, 4294967295LL};

void SceneFuzzNumbers(nlohmann::json& j, std::vector<nlohmann::json*>& out, int depth) {
    if (depth > 64) return;
    if (j.is_number()) {
        out.push_back(&j);
    } else if (j.is_structured()) {
        for (auto& child : j) SceneFuzzNumbers(child, out, depth + 1);
    }
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::mt19937 random(seed);
    auto text = std::string_view(reinterpret_cast<const char*>(data), size);
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    std::vector<nlohmann::json*> numbers;
    if (!j.is_discarded()) SceneFuzzNumbers(j, numbers, 0);
    if (numbers.empty() || random() % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    nlohmann::json* target = numbers[random() % numbers.size()];
    if (target->is_number_float())
        *target = kSceneFuzzHostileFloats[random() % std::size(kSceneFuzzHostileFloats)];
    else
        *target = kSceneFuzzHostileInts[random() % std::size(kSceneFuzzHostileInts)];
    std::string mutated = j.dump();
    if (mutated.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, mutated.data(), mutated.size());
    return mutated.size();
}
#endif
