// Skeleton files: any bytes give skeleton data or a logged refusal. Accepted data must pose,
// play each of its animations on two tracks with mixing, and loop one under a huge time scale
// in bounded time.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_data.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetConsoleEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto skeletonData = engine::SkeletonData::Parse(text, "fuzz_skeleton.json");
    if (!skeletonData) return 0;
    engine::Skeleton skeleton(skeletonData);
    engine::AnimationState state(skeletonData);
    skeleton.UpdateWorldTransform();
    const auto& animations = skeletonData->animations();
    for (size_t i = 0; i < animations.size() && i < 8; ++i) {
        state.SetAnimation(0, animations[i].name, i % 2 == 0);
        state.AddAnimation(1, animations[(i + 1) % animations.size()].name, true, 0.1f);
        for (int step = 0; step < 4; ++step) {
            state.Update(0.05f);
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
        }
    }
    // Hostile speeds on a looping track must still give bounded updates.
    if (!animations.empty())
        if (engine::TrackEntry* e = state.SetAnimation(0, animations[0].name, true)) {
            e->timeScale = 1e15f;
            state.timeScale = 3e38f;
            for (int step = 0; step < 4; ++step) state.Update(0.05f);
            state.timeScale = 1;
        }
    state.SetEmptyAnimation(0, 0.2f);
    state.Update(0.3f);
    state.Apply(skeleton);
    return 0;
}
