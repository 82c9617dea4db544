#pragma once
// LightGenerator: a light bubble or lamp whose trigger marks a child as in the light. The girl's
// motor stops her at the "LightGeneratorBlock" edges of the generators she stands in. The
// bubble itself (growing with light-key pushes, fading with time) is not built yet, so a push
// changes nothing.
#include "engine/object/behaviour.h"

namespace tavlin {

class CharacterControler;

class LightGenerator : public engine::Behaviour {
public:
    bool ignoreAnimation = false;  // showing the bubble at a restore plays no lamp animation
    bool canPush = true;           // light-key pushes grow the bubble
    float currentTime = 0;         // seconds since the last light-key push

    template <class V> void Fields(V& v) {
        v("ignoreAnimation", ignoreAnimation);
        v("canPush", canPush);
    }

    // The carrier steps into a hiding place and out again: the light goes with him.
    void GoIntoHiding(float duration) { (void)duration; }
    void GoOutOfHiding(float duration) { (void)duration; }

    // A light-key press by the carrier, moving or not.
    void Pushed(bool moving, CharacterControler* owner) {
        (void)moving;
        (void)owner;
    }
};

}  // namespace tavlin
