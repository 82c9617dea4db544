#pragma once
// GetOnPlatform: the lever-operated lift, a lower ledge edge whose top rides on the lift. Only
// its landing spots are asked of it so far (the window look walks back onto the lift).
#include "engine/math/vector3.h"
#include "game/character_states/ledges.h"

namespace tavlin {

class GetOnPlatform : public DownLedge {
public:
    template <class V> void Fields(V& v) { DownLedge::Fields(v); }

    // Up: onto the lift (its upper ledge plus the climb end); otherwise beside it.
    engine::Vector3 GetLandingSpot(bool up) const {
        return up && target ? target->GetPlayerPositionAfterClimbing() : DownLedge::GetLandingSpot();
    }
};

}  // namespace tavlin
