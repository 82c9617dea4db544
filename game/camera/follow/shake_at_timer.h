#pragma once
// ShakeAtTimer: shakes the camera with its first preset once every period, as a distant rumble.
#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/core/save_state.h"

namespace tavlin {

class PelvornShake;

class ShakeAtTimer : public engine::Behaviour, public ISaveState {
public:
    engine::Ref<PelvornShake> shake;
    float timer = 10;       // seconds between shakes
    float currentTime = 0;  // seconds since the last one

    template <class V> void Fields(V& v) {
        v("shake", shake);
        v("timer", timer);
        v("currentTime", currentTime);
    }

    void Update() override;
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

}  // namespace tavlin
