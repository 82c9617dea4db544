#pragma once
// A level object that answers a finger held on it: from the hold time on, its key code is
// pressed for one touch step in every step the finger stays. Lifting the finger on it ends the
// hold; a new touch starts it again.
#include "engine/object/game_object.h"

namespace tavlin {

class HoldObjectTouchEventSender : public engine::Behaviour {
public:
    int key = 0;
    float _targetHoldDuration = 0.25f;

    void OnMouseDownHandler();
    void OnMouseHandler();
    void OnMouseUpHandler();

    bool isHoldStarted() const { return _isHoldStarted; }
    float currentHoldDuration() const { return _currentHoldDuration; }

    template <class V> void Fields(V& v) {
        v("key", key);
        v("_targetHoldDuration", _targetHoldDuration);
    }

private:
    bool _isHoldStarted = false;
    float _currentHoldDuration = 0;
};

}  // namespace tavlin
