#pragma once
// tireRotation: a wheel sprite of a pushed object; the push states turn it by the distance the
// object moves.
#include "engine/object/behaviour.h"

namespace tavlin {

class tireRotation : public engine::Behaviour {
public:
    float rotationSpeed = 0;  // degrees of turn per world unit moved

    template <class V> void Fields(V& v) { v("rotationSpeed", rotationSpeed); }
};

}  // namespace tavlin
