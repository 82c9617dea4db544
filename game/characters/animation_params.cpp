#include "game/characters/animation_params.h"

namespace tavlin {

void AnimationCallback::Run() {
    if (!callback) return;
    if (oneTime) {
        if (called) return;
        called = true;
    }
    callback();
}

void RunCallbacks(const AnimationCallbacks& callbacks) {
    // By index: a callback may add to the request it belongs to.
    for (size_t i = 0; i < callbacks.size(); ++i) {
        AnimationCallbackPtr c = callbacks[i];
        if (c) c->Run();
    }
}

void AnimationParams::data(AnimRecord record) {
    if (currentData && record && currentData->animationName != record->animationName) changed = true;
    currentData = std::move(record);
}

}  // namespace tavlin
