#pragma once
// Wiadro: a bucket pushed along three steps of a rail by an action that calls Move each time it
// runs. It goes up to the top once (onEnd), can then be brought all the way down (onEnd2), and is
// finished there.
#include <string>

#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/core/save_state.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class Wiadro : public engine::Behaviour, public ISaveState {
public:
    static constexpr float kReach = 0.01f;  // how close counts as reached

    engine::Ref<engine::Transform> wiadro;  // the bucket; its positions are local
    engine::Vector3 startingPositionChange, position1Change, position2Change, position3Change;
    engine::Vector3 positionStarting, position1, position2, position3;  // computed on first run
    float movementSpeed = 25;  // local units per second
    int current = 0;           // the step the bucket is on, 0..2
    bool alreadyDone = false;  // the top has been reached once
    bool block = false;        // Move does not move the bucket
    bool block2 = false;       // finished: the starting action no longer calls Move
    engine::Ref<GameplayAction> onMove, onStop, onEnd, onEnd2;
    float lastPushed = 0, currentlyPushing = 0;
    bool moveThisFrame = false;

    template <class V> void Fields(V& v) {
        v("wiadro", wiadro);
        v("startingPositionChange", startingPositionChange);
        v("position1Change", position1Change);
        v("position2Change", position2Change);
        v("position3Change", position3Change);
        v("movementSpeed", movementSpeed);
        v("onMove", onMove);
        v("onStop", onStop);
        v("onEnd", onEnd);
        v("onEnd2", onEnd2);
    }

    void Start() override;
    void Update() override;
    void Move(float f);

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    // One step towards the goal; true once within reach of it.
    bool Towards(engine::Vector3 goal);
    // Runs a required end action, or logs when the scene left it out.
    void RunEnd(const engine::Ref<GameplayAction>& action, const char* field);
};

}  // namespace tavlin
