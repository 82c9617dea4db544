// Prefab files are instantiated under a parent at a given pose, and live objects are copied
// through the same field lists: any prefab text must give objects or logged refusals, and a copy
// of what was made must build as well.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_data.h"
#include "fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpOnce();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto prefab = engine::SceneData::Parse(text, "fuzz_prefab.json")) {
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        holder->transform()->SetPosition({2, -1, 0});
        engine::GameObject* made = engine::Instantiate(*prefab, {1, 2, 0}, engine::Quaternion::Euler(0, 0, 30),
                                                       holder->transform());
        if (made) {
            // The root goes under the holder; a component may detach it when it wakes (a drop
            // shadow leaves its owner), but it never ends under anything else.
            engine::Transform* parent = made->transform()->parent();
            if (parent && parent != holder->transform()) std::abort();
            engine::Instantiate(made, {-3, 0, 0}, engine::Quaternion::identity());
        }
        for (int i = 0; i < 2; ++i) engine::Engine::Frame(engine::Engine::kHeadlessFrame);
    }
    engine::Engine::Reset();
    return 0;
}
