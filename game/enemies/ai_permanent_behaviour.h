#pragma once
// AI_PermanentBehaviour: what kind of enemy this is and how it reacts to its senses. Starting
// it installs the kind's persistent state in the enemy's machine, replacing the one before, so
// an enemy never has two reaction handlers.
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/save_state.h"

namespace tavlin {

class EnemyController;

class AI_PermanentBehaviour : public engine::Behaviour, public ISaveState {
public:
    enum class BehaveType : int { Civilian = 0, Policeman = 1, Soldier = 2, Dancer = 3, Drone = 4, DeepPoliceman = 5,
                                  DeepSoldier = 6, None = 7 };

    BehaveType BehaveLike = BehaveType::Civilian;  // the enemy's kind
    bool agressive = false;                        // chases and arrests at all
    bool reactOnlyToRed = false;                   // chases only a child that counts as red
    bool canBeTired = false;                       // a chase tires
    float timeToTire = 0;                          // seconds of chase before it tires
    engine::Ref<EnemyController> currentController;  // the enemy it was last started for

    template <class V> void Fields(V& v) {
        v("BehaveLike", BehaveLike);
        v("agressive", agressive);
        v("reactOnlyToRed", reactOnlyToRed);
        v("canBeTired", canBeTired);
        v("timeToTire", timeToTire);
    }

    // Keys: BehaveLike, agressive, reactOnlyToRed, canBeTired, timeToTire. A restore starts
    // the behaviour again for the enemy it was started for.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
    // Installs the kind's persistent state on `c`, or on the enemy last started without one.
    virtual void StartBehaviour(EnemyController* c);
    void StartBehaviour(EnemyController& c) { StartBehaviour(&c); }
};

}  // namespace tavlin
