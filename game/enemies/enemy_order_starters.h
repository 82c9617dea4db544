#pragma once
// The two small starters of enemy orders: StartBehaviour starts one when the stage begins (not
// on an enemy a checkpoint restored into a state) or when it is enabled again; PlayerTrigger
// starts one when an accepted child walks into its trigger.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/characters/character_type.h"

namespace tavlin {

class AI_Behaviour;
class EnemyController;

class StartBehaviour : public engine::Behaviour {
public:
    engine::Ref<AI_Behaviour> nextBehaviour;      // the order to start
    engine::Ref<EnemyController> enemyController; // on this enemy
    bool UseAtStartup = false;                    // start it when the stage starts
    bool UseOnce = false;                         // never again when enabled later
    bool calledInStart = false;                   // started since last enabled

    template <class V> void Fields(V& v) {
        v("nextBehaviour", nextBehaviour);
        v("enemyController", enemyController);
        v("UseAtStartup", UseAtStartup);
        v("UseOnce", UseOnce);
    }

    // Starts the order on `c` at the end of this frame, from the persistent root, so that it
    // happens even when this object is disabled at once.
    void StartTheBehaviour(EnemyController* c);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine StartWhenReady();
};

class PlayerTrigger : public engine::Behaviour {
public:
    bool recognizeBoyOrGirl = false;   // accept only `boyOrGirl`
    CharacterType boyOrGirl = CharacterType::boy;
    bool onlyInPair = false;           // accept only a child in a pair
    bool oneTime = true;
    engine::Ref<EnemyController> target;
    engine::Ref<AI_Behaviour> behaviour;
    bool used = false;

    template <class V> void Fields(V& v) {
        v("recognizeBoyOrGirl", recognizeBoyOrGirl);
        v("boyOrGirl", boyOrGirl);
        v("onlyInPair", onlyInPair);
        v("oneTime", oneTime);
        v("target", target);
        v("behaviour", behaviour);
    }

    void ResetTrigger() { used = false; }
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace tavlin
