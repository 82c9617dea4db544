#pragma once
// breakableGroundAnimations: the look of a floor giving way: its shake, the dust cloud and the
// loose pieces that drop and tumble. Its three phases are called from authored data (animation
// events), in the order Phase1, Phase2, Phase3.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/core/save_state.h"

namespace tavlin {

class breakableGroundAnimations : public engine::Behaviour, public ISaveState {
public:
    static constexpr float kMaxDelay = 0.5f;  // seconds: the latest a piece starts falling

    engine::Ref<engine::Animator> floor;  // the shake
    engine::Ref<engine::Animator> dust;   // the dust cloud
    std::vector<engine::Ref<engine::GameObject>> explodingFloor;  // the loose pieces, each with a 2D body
    bool fired = false;                   // the pieces have been released
    std::vector<float> rotation;          // run time: each piece's present angle, degrees
    std::vector<float> rotationDir;       // run time: its turning direction and rate factor
    float rotationSpeed = 200;            // degrees per second for a factor of 1

    template <class V> void Fields(V& v) {
        v("floor", floor);
        v("dust", dust);
        v("explodingFloor", explodingFloor);
        v("rotationSpeed", rotationSpeed);
    }

    void Update() override;

    void Phase1();
    void Phase2();
    void Phase3();

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    engine::Routine FallPiece(engine::Ref<engine::GameObject> piece);
};

}  // namespace tavlin
