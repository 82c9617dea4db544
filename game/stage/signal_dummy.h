#pragma once
// SignalDummy: a test object that rises one unit per second until the stage has loaded.
#include "engine/core/event.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"

namespace tavlin {

class SignalDummy : public engine::Behaviour {
public:
    bool gameLoadingDone = false;
    engine::Vector3 startPosition;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Event<>::Token token_ = 0;
};

}  // namespace tavlin
