#pragma once
// CharacterState: a child's plain flag record, copied whole. The trigger contacts, the states
// and the actions set its flags; the checkpoint stores it whole (ToJson / ReadJson, keys in
// field order) and puts it back whole. A scene may author it on a child, so a stage can start a
// child controlled or in a dark part.
#include <string_view>

#include "engine/io/json.h"

namespace tavlin {

// The row layer a child stands in (far, walk, stealth); the level parts name their layers by it.
enum class RowType : int { Far = 0, Walk = 1, Stealth = 2 };

struct CharacterState {
    enum class Role : int { Alone = 0, Lead = 1, Follow = 2 };

    bool canDo2PushPull = false;          // in a two-child push-pull zone
    bool cantPair = false;                // this child cannot form a pair (an action, a moving platform)
    bool cantUnpair = false;              // limits dissolving a pair and silences it
    bool neverFaceOtherCharacter = false; // the waiting state does not turn toward the other child
    bool canDoPushPullLadder = false;     // in the zone of a pushable ladder
    RowType currentRow = RowType::Far;    // the row layer; kept, not read
    bool isControlled = false;            // the player controls this child
    bool isWalking = false;               // walk only: the motor keeps sneaking and running
    bool isWieldingFishingRod = false;    // holds the fishing rod
    bool isNearButton = false;            // at least one button zone in reach
    bool isNearJumpLedge = false;         // at a running-jump ledge
    bool isNearColumn = false;            // behind a column
    bool isHitByKillObject = false;       // a kill zone caught the child; only a restore clears it
    bool isNearColumnMini = false;        // at a small column
    bool isNearGate = false;              // kept, not read
    bool isNearHidingPlace = false;       // at a hiding place
    bool isNearItem = false;              // at an item
    bool isNearLadderJump = false;        // at a ladder jump
    bool isNearLight = false;             // at a light source
    bool isNearNarrowSpace = false;       // in a narrow passage: the motor keeps sneaking and running
    bool isNearStealthPlace = false;      // kept, not read
    bool isNearTeleporterPlace = false;   // at a teleporter
    bool isNearUpLedge = false;           // at a ledge to climb down from
    bool isNearPlatform = false;          // in a platform zone
    bool isRed = false;                   // wears red; zones, buttons and enemies read it
    bool isInLight = false;               // inside the light of at least one light generator
    bool insideLightLevel = false;        // in a dark part: the girl moves only inside the light
    bool dontDoIdleAnims = false;         // free movement plays no idle variations
    Role roleInPair = Role::Alone;        // the pair role
    bool isNearEntryPoint = false;        // at an entry point
    bool isNearItemZone = false;          // in an enemy's item zone
    bool justToppeled = false;            // the topple flag of ITopplable
    bool isHiding = false;                // hidden; enemy sight ignores the child
    bool cantExitMirror = false;          // the mirror-aiming states keep the child

    CharacterState() = default;
    CharacterState(const CharacterState& lastState) = default;
    CharacterState& operator=(const CharacterState&) = default;

    bool inPair() const { return roleInPair != Role::Alone; }

    // The 34 keys in field order; enumerations as integers.
    engine::ordered_json ToJson() const;
    // Takes every present key; a key of the wrong type is logged with the context and keeps
    // its value. False when j is not an object.
    bool ReadJson(const engine::ordered_json& j, std::string_view context);

    template <class V> void Fields(V& v) {
        v("canDo2PushPull", canDo2PushPull);
        v("cantPair", cantPair);
        v("cantUnpair", cantUnpair);
        v("neverFaceOtherCharacter", neverFaceOtherCharacter);
        v("canDoPushPullLadder", canDoPushPullLadder);
        v("currentRow", currentRow);
        v("isControlled", isControlled);
        v("isWalking", isWalking);
        v("isWieldingFishingRod", isWieldingFishingRod);
        v("isNearButton", isNearButton);
        v("isNearJumpLedge", isNearJumpLedge);
        v("isNearColumn", isNearColumn);
        v("isHitByKillObject", isHitByKillObject);
        v("isNearColumnMini", isNearColumnMini);
        v("isNearGate", isNearGate);
        v("isNearHidingPlace", isNearHidingPlace);
        v("isNearItem", isNearItem);
        v("isNearLadderJump", isNearLadderJump);
        v("isNearLight", isNearLight);
        v("isNearNarrowSpace", isNearNarrowSpace);
        v("isNearStealthPlace", isNearStealthPlace);
        v("isNearTeleporterPlace", isNearTeleporterPlace);
        v("isNearUpLedge", isNearUpLedge);
        v("isNearPlatform", isNearPlatform);
        v("isRed", isRed);
        v("isInLight", isInLight);
        v("insideLightLevel", insideLightLevel);
        v("dontDoIdleAnims", dontDoIdleAnims);
        v("roleInPair", roleInPair);
        v("isNearEntryPoint", isNearEntryPoint);
        v("isNearItemZone", isNearItemZone);
        v("justToppeled", justToppeled);
        v("isHiding", isHiding);
        v("cantExitMirror", cantExitMirror);
    }
};

}  // namespace tavlin
