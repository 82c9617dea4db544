#pragma once
// AI_PermanentBehaviour: what kind of enemy this is and how it reacts to its senses. So far the
// authored values the controller reads; installing the kind's persistent state is the stealth
// logic's (until then StartBehaviour installs nothing and the enemy reacts to no event).
#include "engine/object/game_object.h"

namespace tavlin {

class EnemyController;

class AI_PermanentBehaviour : public engine::Behaviour {
public:
    enum class BehaveType : int { Civilian = 0, Policeman = 1, Soldier = 2, Dancer = 3, Drone = 4, DeepPoliceman = 5,
                                  DeepSoldier = 6, None = 7 };

    BehaveType BehaveLike = BehaveType::Civilian;  // the enemy's kind
    bool agressive = false;                        // chases and arrests at all
    bool reactOnlyToRed = false;                   // chases only a child that counts as red
    bool canBeTired = false;                       // a chase tires
    float timeToTire = 0;                          // seconds of chase before it tires

    template <class V> void Fields(V& v) {
        v("BehaveLike", BehaveLike);
        v("agressive", agressive);
        v("reactOnlyToRed", reactOnlyToRed);
        v("canBeTired", canBeTired);
        v("timeToTire", timeToTire);
    }

    virtual void StartBehaviour(EnemyController& c) { (void)c; }
};

}  // namespace tavlin
