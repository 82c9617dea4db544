#pragma once
// Actions that start and end the lamp boss and drive the sleeping bomb creature.
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/scripting/gameplay_action.h"

#include "game/characters/vertical_movement.h"
#include "game/enemies/creatures/bomb.h"
#include "game/enemies/creatures/bomb_distance.h"
#include "game/enemies/creatures/boss_controller.h"

namespace tavlin {

class GA_StartBoss : public GameplayAction {
public:
    engine::Ref<BossController> boss;
    bool secondStageMode = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("boss", boss);
        v("secondStageMode", secondStageMode);
    }
    void PerformedAction() override;
};

class GA_ExitBoss : public GameplayAction {
public:
    engine::Ref<BossController> boss;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("boss", boss);
    }
    void PerformedAction() override;
};

// The bomb creature's end: panic at once, the eyes burst a second of play later, everything
// stops another second later.
class GA_Bomb_Break_Nose : public GameplayAction {
public:
    engine::Ref<bomb> b;                  // the one on this object's parent, found at the use
    engine::Ref<VerticalMovement> nose;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("nose", nose);
    }
    void PerformedAction() override;

private:
    engine::Routine ThenEyes();
    engine::Routine ThenStill();
};

class GA_Bomb_Close : public GameplayAction {
public:
    engine::Ref<BombDistance> bomb;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("bomb", bomb);
    }
    void PerformedAction() override;
};

class GA_Set_Bomb_Blind : public GameplayAction {
public:
    engine::Ref<BombDistance> bomb;
    bool enable = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("bomb", bomb);
        v("enable", enable);
    }
    void PerformedAction() override;
};

// Registers the boss and bomb actions.
void RegisterBossAndBombActionComponents();

}  // namespace tavlin
