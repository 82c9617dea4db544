/*
 * Counts up frame time and, once the period is passed, plays preset 0 on the given shake or,
 * without one, on PelvornShake's shared instance. The period, the elapsed time and the enabled
 * flag go through a save, so a restored timer goes on from where it stood.
 */
#include "game/camera/follow/shake_at_timer.h"

#include "engine/core/time.h"
#include "game/camera/follow/pelvorn_shake.h"
#include "game/save/save_record.h"

namespace tavlin {
namespace {
struct ShakeAtTimerSaveData {
    float timer = 0;
    float currentTime = 0;
    bool enabled = true;
    template <class V> void SaveFields(V& v) {
        v("timer", timer);
        v("currentTime", currentTime);
        v("enabled", enabled);
    }
};
}  // namespace

void ShakeAtTimer::Update() {
    currentTime += engine::Time::deltaTime();
    if (!(timer < currentTime)) return;
    if (PelvornShake* s = shake ? shake.get() : PelvornShake::Instance()) s->ShakeUsingPreset(0);
    // The overshoot is dropped, and the count restarts even if no shake was found.
    currentTime = 0;
}

std::string ShakeAtTimer::ProcessSave() { return RecordText(ShakeAtTimerSaveData{timer, currentTime, enabled()}); }

void ShakeAtTimer::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    ShakeAtTimerSaveData save{timer, currentTime, enabled()};
    if (!ReadRecordText(savedData, save, "save of shake timer '" + name() + "'")) return;
    timer = save.timer;
    currentTime = save.currentTime;
    SetEnabled(save.enabled);
}

}  // namespace tavlin
