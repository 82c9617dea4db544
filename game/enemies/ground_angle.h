#pragma once
// GroundAngle: a slope zone (tagged "GroundAngle"); walkers entering it copy its two values into
// their motor. The four named kinds set their values when the zone first runs; ByHand keeps
// the authored ones.
#include "engine/object/game_object.h"

namespace tavlin {

class GroundAngle : public engine::Behaviour {
public:
    enum class AngleType : int { UpHill30 = 0, DownHill30 = 1, UpHill15 = 2, DownHill15 = 3, ByHand = 4 };

    AngleType type = AngleType::UpHill30;
    bool downHill = true;
    float modifier = 0.15f;

    template <class V> void Fields(V& v) {
        v("type", type);
        v("downHill", downHill);
        v("modifier", modifier);
    }

    void Start() override {
        switch (type) {
            case AngleType::UpHill30: Set(false, 0.3f); break;
            case AngleType::DownHill30: Set(true, 0.3f); break;
            case AngleType::UpHill15: Set(false, 0.15f); break;
            case AngleType::DownHill15: Set(true, 0.15f); break;
            case AngleType::ByHand: break;
        }
    }

private:
    void Set(bool down, float value) {
        downHill = down;
        modifier = value;
    }
};

}  // namespace tavlin
