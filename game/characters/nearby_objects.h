#pragma once
// NearbyObjects: the interactive objects a child is at, filled and cleared by its trigger
// contacts (and the rod by its action). The checkpoint saves it but never puts it back.
#include <vector>

#include "engine/object/ref.h"

namespace engine { class BoxCollider2D; }

namespace tavlin {

class ButtonMessenger;
class Column;
class DownLedge;
class EnemyController;
class EntryPoint;
class FishingRod;
class HidingPlace;
class ItemBehavior;
class LadderJump;
class LightGenerator;
class LightSource;
class RunningJump;
class Teleporter_Simplified;
class UpLedge;

struct NearbyObjects {
    engine::Ref<engine::BoxCollider2D> current2PullPushCollider;      // the two-child push-pull zone
    std::vector<engine::Ref<ButtonMessenger>> currentButton;          // button zones in reach, by entry
    engine::Ref<RunningJump> currentJumpLedge;                        // the running-jump ledge
    engine::Ref<DownLedge> currentDownLedge;                          // the ledge to climb up or be lifted to
    engine::Ref<EnemyController> currentEnemyItemMenader;             // whose item zone the child is in
    engine::Ref<EntryPoint> currentEntryPoint;
    engine::Ref<Column> currentColumn;                                // big or small
    engine::Ref<HidingPlace> currentHidingPlace;
    engine::Ref<ItemBehavior> currentItemNear;
    engine::Ref<LadderJump> currentLadderJump;
    engine::Ref<LightSource> currentLight;
    engine::Ref<engine::BoxCollider2D> currentPullPushLadderCollider; // the pushable-ladder zone
    engine::Ref<Teleporter_Simplified> currentTeleporterPlace;
    engine::Ref<UpLedge> currentUpLedge;                              // the ledge to climb down from
    std::vector<engine::Ref<LightGenerator>> currentLightGenerators;  // whose light the child stands in
    engine::Ref<FishingRod> currentFishingRod;                        // set by the rod action, never cleared
};

}  // namespace tavlin
