#pragma once
// EnemySave: an enemy's facing, time-out, activity, rifle aim and its current and persistent
// states (class name plus save text).
// Keys: enemyId, stateParameters, permaStateParameters, stateName, permaStateName,
// looksRight, tm, useTmCoroutine, maxTime, timeOutBehaviourId, gameObjectActive,
// wasGameObjectActiveSet, aimRifle.
#include <string>

#include "game/save/save_record.h"
#include "game/save/save_restorable.h"
#include "game/save/string_touple.h"

namespace tavlin {

class EnemyController;

struct EnemySave : ISaveRestorable {
    StringTouple enemyId;
    std::string stateParameters;
    std::string permaStateParameters;
    std::string stateName;       // "" for none
    std::string permaStateName;  // "" for none
    bool looksRight = false;
    float tm = 0;
    bool useTmCoroutine = false;
    float maxTime = 0;
    StringTouple timeOutBehaviourId;
    bool gameObjectActive = false;
    bool wasGameObjectActiveSet = false;
    bool aimRifle = false;

    EnemySave() = default;
    EnemySave(EnemyController* enemy, const std::string& gosId, const std::string& id);

    template <class V> void SaveFields(V& v) {
        v("enemyId", enemyId);
        v("stateParameters", stateParameters);
        v("permaStateParameters", permaStateParameters);
        v("stateName", stateName);
        v("permaStateName", permaStateName);
        v("looksRight", looksRight);
        v("tm", tm);
        v("useTmCoroutine", useTmCoroutine);
        v("maxTime", maxTime);
        v("timeOutBehaviourId", timeOutBehaviourId);
        v("gameObjectActive", gameObjectActive);
        v("wasGameObjectActiveSet", wasGameObjectActiveSet);
        v("aimRifle", aimRifle);
    }
    void Restore() override;
    const char* className() const override { return "EnemySave"; }
};

}  // namespace tavlin
