#pragma once
// Small interactive objects of the child states: the ladder jump (the spot below a ladder out of
// reach), the disguise spot and the steal target.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/core/event.h"
#include "game/core/save_state.h"

namespace tavlin {

class CharacterControler;
class DisguiseController;
class EnemyController;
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

// The spot where the two children put the disguise on together.
class ChangePlace : public engine::Behaviour {
public:
    engine::Ref<DisguiseController> disguiseController;
    engine::Vector3 visualButtonOffset;
    engine::Ref<GameplayAction> onDisquise;     // fired, with the disguise, when it goes on
    engine::Ref<GameplayAction> actionOnAlone;  // fired when a child comes without its partner

    template <class V> void Fields(V& v) {
        v("disguiseController", disguiseController);
        v("visualButtonOffset", visualButtonOffset);
        v("onDisquise", onDisquise);
        v("actionOnAlone", actionOnAlone);
    }

    // Called by the second child to wait here: the disguise goes on after 1.5 seconds.
    void StartDisguise();
};

// The spot beside an enemy carrying an item, from which the sneaking boy steals it once.
class StealParameters : public engine::Behaviour, public ISaveState {
public:
    engine::Ref<EnemyController> victim;
    engine::Ref<GameplayAction> onStealComplete;  // authored; the steal does not run it
    engine::Vector3 visualButtonOffset;
    engine::Vector3 stealWalkOffset;  // where the boy stops; only x counts
    float stealAnimationSpeed = 4;    // time scale of the boy's animations while he steals
    engine::Event<> onDisableAction;
    bool actionPerformed = false;

    template <class V> void Fields(V& v) {
        v("victim", victim);
        v("onStealComplete", onStealComplete);
        v("visualButtonOffset", visualButtonOffset);
        v("stealWalkOffset", stealWalkOffset);
        v("stealAnimationSpeed", stealAnimationSpeed);
        v("actionPerformed", actionPerformed);
    }

    // The boy, sneaking, at a spot not yet used.
    bool CanPerformAction(const CharacterControler* owner) const;

    void OnDisable() override { onDisableAction.Raise(); }
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

}  // namespace tavlin
