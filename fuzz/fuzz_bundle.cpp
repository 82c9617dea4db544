// Bundle files are downloaded: any bytes must give a whole bundle or a logged refusal, never a
// crash. An accepted bundle must hold only plain entry names, scenes with object lists and
// assets with a type, and its scenes must build.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/bundles/bundle_reader.h"
#include "engine/engine.h"
#include "engine/io/safe_join.h"
#include "engine/scene/scene_data.h"
#include "fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpOnce();  // every component registered: bundled scenes reach their field readers
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto bundle = engine::ReadBundle(text, "fuzz.bundle");
    if (!bundle) return 0;
    for (const auto& scene : bundle->scenes) {
        if (!engine::IsPlainFileName(scene.path) || !scene.data || !scene.data->objects.is_array()) std::abort();
        engine::BuildScene(*scene.data);
    }
    for (const auto& asset : bundle->assets)
        if (!engine::IsPlainFileName(asset.name) || asset.type.empty() || !asset.data || !asset.data->is_object())
            std::abort();
    engine::Engine::Reset();
    return 0;
}
