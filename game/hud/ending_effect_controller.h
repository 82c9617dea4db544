#pragma once
// EndingEffectController: the end-of-attempt circle effect. The stage loader adds one to its own
// object; the game-over sequence sets its run (centre from start to end, size from startSize to
// endSize over duration), calls Activate and waits while it is active.
#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/hud/ending_effect_script.h"

namespace tavlin {

class EndingEffectController : public engine::Behaviour {
public:
    engine::Ref<EndingEffectScript> endingEffect;  // the effect driven
    engine::Vector2 start, end;                    // iris centre at the start and end of a run
    float duration = 1;                            // seconds of a run
    float startSize = 0, endSize = 0;
    float counter = 0;                             // seconds run so far
    bool isActive = false;
    bool reverse = false;                          // opens the iris from 100 to 0 (unused by the game)

    bool IsActive() const { return isActive; }
    // Starts a run; the effect is enabled.
    void Activate(bool reverseRun);
    void Update() override;

private:
    float unboundScale_ = 0;  // the size of a run without an effect
};

}  // namespace tavlin
