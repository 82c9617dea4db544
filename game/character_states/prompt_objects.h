#pragma once
// Small interactive objects of the child states: the ladder jump (the spot below a ladder out of
// reach), the disguise spot and the steal target.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class GameplayAction;
class Ladder;

// The spot below a ladder whose lowest rung is out of reach.
class LadderJump : public engine::Behaviour {
public:
    engine::Ref<Ladder> ladder;  // left empty: the first ladder on this object or below
    bool liftReady = false;      // run time: the girl stands ready to lift
    bool faceRight = false;
    engine::Vector3 startPositionGirl, startPositionBoy;  // from the spot
    bool drawGizmosAllTime = false;
    bool fastAnim = false;
    engine::Vector3 visualButtonOffset;
    engine::Ref<GameplayAction> boyAloneAction;
    engine::Ref<GameplayAction> boyTriesToGoDownAction;
    engine::Ref<GameplayAction> boyCatchedLadder;
    float boyTriesToGoDownTime = 0.75f;
    float frontloadingWindow = 0.5f;
    bool autoclimb = false;
    engine::Vector2 movementScale{1, 1};

    template <class V> void Fields(V& v) {
        v("ladder", ladder);
        v("faceRight", faceRight);
        v("startPositionGirl", startPositionGirl);
        v("startPositionBoy", startPositionBoy);
        v("drawGizmosAllTime", drawGizmosAllTime);
        v("fastAnim", fastAnim);
        v("visualButtonOffset", visualButtonOffset);
        v("boyAloneAction", boyAloneAction);
        v("boyTriesToGoDownAction", boyTriesToGoDownAction);
        v("boyCatchedLadder", boyCatchedLadder);
        v("boyTriesToGoDownTime", boyTriesToGoDownTime);
        v("frontloadingWindow", frontloadingWindow);
        v("autoclimb", autoclimb);
        v("movementScale", movementScale);
    }

    engine::Vector3 StartPosWorldGirl() const { return startPosWorldGirl_; }
    engine::Vector3 StartPosWorldBoy() const { return startPosWorldBoy_; }

    void Awake() override;
    void Start() override;

private:
    engine::Vector3 startPosWorldGirl_, startPosWorldBoy_;
};

class ChangePlace : public engine::Behaviour {
public:
    engine::Vector3 visualButtonOffset;
    engine::Ref<GameplayAction> actionOnAlone;  // fired when a child comes without its partner
};

class StealParameters : public engine::Behaviour {
public:
    engine::Vector3 visualButtonOffset;
};

}  // namespace tavlin
