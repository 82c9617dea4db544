#pragma once
// GroundAngle: a slope zone (tagged "GroundAngle"); walkers entering it copy its two values into
// their motor.
#include "engine/object/game_object.h"

namespace tavlin {

class GroundAngle : public engine::Behaviour {
public:
    enum class AngleType : int { UpHill30 = 0, DownHill30 = 1, UpHill15 = 2, DownHill15 = 3, ByHand = 4 };

    AngleType type = AngleType::UpHill30;
    bool downHill = false;
    float modifier = 0;

    template <class V> void Fields(V& v) {
        v("type", type);
        v("downHill", downHill);
        v("modifier", modifier);
    }
};

}  // namespace tavlin
