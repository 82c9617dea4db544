#include "engine/video/video_clock.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/object/ref.h"
#include "engine/video/video_player.h"

namespace engine::video_detail {
namespace {

struct VideoClock {
    long frame = 0;
    std::vector<Ref<VideoPlayer>> players, stepping;
    bool hooked = false;
};

VideoClock& V() {
    static VideoClock v;
    return v;
}

void StepAll() {
    auto& v = V();
    // Handlers may prepare other players or destroy these: step a copy, through handles.
    v.stepping.assign(v.players.begin(), v.players.end());
    for (auto& ref : v.stepping)
        if (VideoPlayer* p = ref.get()) p->Step(v.frame);
    auto& list = v.players;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<VideoPlayer>& r) { return !r || r->idle(); }),
               list.end());
}

void EnsureHooked() {
    auto& v = V();
    if (v.hooked) return;
    v.hooked = true;
    // A frame counter that moves at the very start of each frame, so "the frame after a call"
    // is the same whether the call came inside a frame or before the first one.
    Engine::AddHook(Phase::Time, "video", [] { ++V().frame; });
    Engine::AddHook(Phase::Animation, "video", [] { StepAll(); });
    Engine::AddResetHook("video", [] {
        V().players.clear();
        V().stepping.clear();
    });
}

}  // namespace

long CurrentFrame() {
    EnsureHooked();
    return V().frame;
}

void Track(VideoPlayer* player) {
    EnsureHooked();
    auto& list = V().players;
    for (auto& r : list)
        if (r.get() == player) return;
    list.emplace_back(player);
}

}  // namespace engine::video_detail
