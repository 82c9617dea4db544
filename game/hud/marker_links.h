#pragma once
// What the active-player marker reaches of the children: a child as the marker sees it, the
// controlled one and the other, and the characters' events channel to listen to. The
// characters install the answers at start-up.
#include <functional>

#include "engine/animation/skeleton_animation.h"
#include "engine/object/game_object.h"

namespace tavlin {

struct MarkedChild {
    engine::GameObject* object = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    bool isGirl = false;
};

struct MarkerCalls {
    std::function<void(engine::Behaviour* child)> select;
    std::function<void()> pair, unpair;
};

struct MarkerLinks {
    static inline MarkedChild (*describe)(engine::Behaviour* child) = nullptr;
    static inline MarkedChild (*controlled)() = nullptr;
    static inline MarkedChild (*other)() = nullptr;
    // Subscribes the calls on the broadcaster now, or once it is loaded; false without links.
    static inline bool (*subscribe)(engine::Behaviour* listener, MarkerCalls calls) = nullptr;
};

}  // namespace tavlin
