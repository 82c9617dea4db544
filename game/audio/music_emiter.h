#pragma once
// MusicEmiter: the persistent object that interface sounds are posted on. So far only the
// confirm click that the loading screen plays when it closes.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class MusicEmiter : public engine::Behaviour {
public:
    static MusicEmiter* instance() { return instance_.get(); }
    // The confirm click on the emitter; nothing without one.
    static void ClickForwardStatic();

    void Awake() override;

private:
    static inline engine::Ref<MusicEmiter> instance_;
};

}  // namespace tavlin
