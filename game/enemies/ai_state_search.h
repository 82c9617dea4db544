#pragma once
// AI_State_Search: a guard that lost a child, or only heard one, runs to where it was last
// seen (or to the place it hid in), sneaks to a few search points around it, looking at each,
// and goes back to what it was doing. A chaseable child in sight ends it at once. It is locked:
// only what it returns (or a forced state) takes the guard out of it.
#include <string>
#include <utility>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/characters/animation_params.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"

namespace engine {
class Collider2D;
}

namespace tavlin {

class CharacterControler;
class EnemyController;
class EnemySenses;

class AI_State_Search : public State<EnemyController>, public ISaveState {
public:
    AI_State_Search() = default;
    AI_State_Search(CharacterControler* chased, StatePtr<EnemyController> lastState, float chaseStartPoint);

    engine::Vector3 point;      // the search point walked to now
    float turnTime = 3.5f;      // seconds of each look
    float currentTime = 1;      // so the first look lasts 2.5 s
    int turnCount = 0;
    int turns = 0;
    engine::Ref<CharacterControler> chased;
    engine::Ref<EnemySenses> sense;
    engine::Ref<engine::Collider2D> hidingCollider;
    bool first = true;          // still running to the last seen point
    StatePtr<EnemyController> lastState;  // returned to when the search ends
    float chaseStartPoint = 0;            // world x where the search began
    engine::Vector3 lastSeenPoint;

    // Kept from the search it replaces in the enemy's state cache: its animation requests.
    void KeepStorage(AI_State_Search& old) {
        run_ = std::move(old.run_);
        sneak_ = std::move(old.sneak_);
        look_ = std::move(old.look_);
    }

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;
    StatePtr<EnemyController> ExitState(EnemyController& owner) override;

    // Keys: hidingColliderID, turns, lastPoint (always zero), startingPoint (the start x), chased.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    void PickNextPoint(const EnemyController& owner);
    void FindHidingCollider(const CharacterControler& child);
    StatePtr<EnemyController> Sighted(EnemyController& owner);

    AnimationRequest run_, sneak_, look_;  // made once on entry
};

}  // namespace tavlin
