// build.json: any bytes give the scene list, tags, layers and collision pairs, or a logged
// refusal that leaves the settings as they were. Accepted settings must answer their own
// questions consistently.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/scene/build_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetConsoleEnabled(false);
    engine::BuildSettings::Reset();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto doc = engine::ParseJson(text, "build.json");
    if (doc && doc->is_object() && engine::BuildSettings::LoadFromJson(*doc, "build.json")) {
        for (int i = 0; i < engine::BuildSettings::sceneCount(); ++i)
            if (engine::BuildSettings::sceneIndex(engine::BuildSettings::sceneName(i)) < 0) std::abort();
        for (int layer = 0; layer < 32; ++layer) {
            const std::string& name = engine::BuildSettings::LayerToName(layer);
            if (!name.empty() && engine::BuildSettings::NameToLayer(name) < 0) std::abort();
            for (int other = 0; other < 32; ++other)
                if (engine::BuildSettings::LayersCollide(layer, other) != engine::BuildSettings::LayersCollide(other, layer))
                    std::abort();
        }
        for (const auto& name : engine::BuildSettings::sortingLayers()) (void)engine::BuildSettings::SortingLayerId(name);
    }
    engine::BuildSettings::Reset();
    return 0;
}
