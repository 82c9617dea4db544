// Scene files come from the data folder and from downloaded bundles: any bytes must give a
// built scene or logged refusals, never a crash, and the built objects must live through a few
// frames and a reset.
#include <cstddef>
#include <cstdint>
#include <string_view>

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
