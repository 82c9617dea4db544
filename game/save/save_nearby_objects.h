#pragma once
// SaveNearbyObjects: the saved form of a child's nearby objects, each as its table id.
// Keys: current2PullPushCollider, currentChangePlace, currentChest, currentJumpLedge,
// currentDownLedge, currentEnemyItemMenader, currentEntryPoint, currentColumn,
// currentHidingPlace, currentItemNear, currentLadderJump, currentLight,
// currentPullPushCollider, currentPullPushLadderCollider, currentTeleporterPlace,
// currentUpLedge, currentFishingRod, currentLightGenerators, currentButton.
// currentChangePlace, currentChest and currentPullPushCollider name nothing the child keeps
// and stay empty.
#include <vector>

#include "game/characters/nearby_objects.h"
#include "game/save/save_record.h"
#include "game/save/string_touple.h"

namespace tavlin {

struct SaveNearbyObjects {
    StringTouple current2PullPushCollider, currentChangePlace, currentChest, currentJumpLedge, currentDownLedge,
        currentEnemyItemMenader, currentEntryPoint, currentColumn, currentHidingPlace, currentItemNear,
        currentLadderJump, currentLight, currentPullPushCollider, currentPullPushLadderCollider,
        currentTeleporterPlace, currentUpLedge, currentFishingRod;
    std::vector<StringTouple> currentLightGenerators;
    std::vector<StringTouple> currentButton;

    // Without a reference table: "Missing the reference table on the stage!"; without a
    // record: "No nearby objects!" and every reference empty.
    static SaveNearbyObjects Create(const NearbyObjects* objs);
    // The objects the ids name now, each of its field's kind.
    NearbyObjects RestoreNearyObjects() const;

    template <class V> void SaveFields(V& v) {
        v("current2PullPushCollider", current2PullPushCollider);
        v("currentChangePlace", currentChangePlace);
        v("currentChest", currentChest);
        v("currentJumpLedge", currentJumpLedge);
        v("currentDownLedge", currentDownLedge);
        v("currentEnemyItemMenader", currentEnemyItemMenader);
        v("currentEntryPoint", currentEntryPoint);
        v("currentColumn", currentColumn);
        v("currentHidingPlace", currentHidingPlace);
        v("currentItemNear", currentItemNear);
        v("currentLadderJump", currentLadderJump);
        v("currentLight", currentLight);
        v("currentPullPushCollider", currentPullPushCollider);
        v("currentPullPushLadderCollider", currentPullPushLadderCollider);
        v("currentTeleporterPlace", currentTeleporterPlace);
        v("currentUpLedge", currentUpLedge);
        v("currentFishingRod", currentFishingRod);
        v("currentLightGenerators", currentLightGenerators);
        v("currentButton", currentButton);
    }
};

}  // namespace tavlin
