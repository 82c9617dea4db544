#pragma once
// TriggerOnCameraChanged: fires a gameplay action when a given follow camera becomes the
// leading one, while play runs; `oneTime` keeps it to the first such change.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace tavlin {

class GameplayAction;
class Pelvorn;

class TriggerOnCameraChanged : public engine::Behaviour {
public:
    engine::Ref<GameplayAction> onCameraActive;
    engine::Ref<Pelvorn> camera2D;  // the camera waited for
    bool oneTime = false;
    bool used = false;              // fired once already

    template <class V> void Fields(V& v) {
        v("onCameraActive", onCameraActive);
        v("camera2D", camera2D);
        v("oneTime", oneTime);
    }

    void Start() override;
    void OnDestroy() override;

    // The handler of the follow cameras' camera-changed event.
    void Callback(Pelvorn* setCamera);

private:
    engine::Routine Subscribe();
    int token_ = 0;
};

}  // namespace tavlin
