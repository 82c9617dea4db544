/*
 * Converts a character's nearby objects to table ids and back. Create and RestoreNearyObjects both
 * walk the single references through ForEachPair, each with its own lambda for the direction, and
 * handle the two lists separately. A missing reference table is logged but stops neither of them.
 */
#include "game/save/save_nearby_objects.h"

#include <type_traits>

#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "game/character_states/ledges.h"
#include "game/character_states/prompt_objects.h"
#include "game/characters/running_jump.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/hiding_place.h"
#include "game/mechanisms/fishing_rod.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/mechanisms/teleporter_simplified.h"
#include "game/minigames/light_generator.h"
#include "game/save/record_ids.h"
#include "game/scripting/button_messenger.h"

namespace tavlin {
namespace {

constexpr const char* kMissingTable = "Missing the reference table on the stage!";

// Both directions list the pairs once, so the two cannot drift apart.
template <class Saved, class Live, class F>
void ForEachPair(Saved& s, Live& o, F&& f) {
    // Constness is deduced from the arguments: Create passes a const live side, restoring a const
    // saved side. A new single reference needs a line here as well as its key in SaveFields, or it
    // is written to the file but never filled.
    f(s.current2PullPushCollider, o.current2PullPushCollider);
    f(s.currentJumpLedge, o.currentJumpLedge);
    f(s.currentDownLedge, o.currentDownLedge);
    f(s.currentEnemyItemMenader, o.currentEnemyItemMenader);
    f(s.currentEntryPoint, o.currentEntryPoint);
    f(s.currentColumn, o.currentColumn);
    f(s.currentHidingPlace, o.currentHidingPlace);
    f(s.currentItemNear, o.currentItemNear);
    f(s.currentLadderJump, o.currentLadderJump);
    f(s.currentLight, o.currentLight);
    f(s.currentPullPushLadderCollider, o.currentPullPushLadderCollider);
    f(s.currentTeleporterPlace, o.currentTeleporterPlace);
    f(s.currentUpLedge, o.currentUpLedge);
    f(s.currentFishingRod, o.currentFishingRod);
}

}  // namespace

SaveNearbyObjects SaveNearbyObjects::Create(const NearbyObjects* objs) {
    if (!ReferenceTable::instance()) engine::Log::Error(kMissingTable);
    SaveNearbyObjects saved;
    // The record returned here has empty texts, not the all-zero GUIDs of StringTouple::Empty;
    // IsNull treats both as naming nothing.
    if (!objs) {
        engine::Log::Error("No nearby objects!");
        return saved;
    }
    ForEachPair(saved, *objs, [](StringTouple& id, const auto& ref) { id = IdOf(ref.get()); });
    for (const auto& g : objs->currentLightGenerators) saved.currentLightGenerators.push_back(IdOf(g.get()));
    for (const auto& b : objs->currentButton) saved.currentButton.push_back(IdOf(b.get()));
    return saved;
}

NearbyObjects SaveNearbyObjects::RestoreNearyObjects() const {
    if (!ReferenceTable::instance()) engine::Log::Error(kMissingTable);
    NearbyObjects objs;
    ForEachPair(*this, objs, [](const StringTouple& id, auto& ref) {
        using T = std::remove_pointer_t<decltype(ref.get())>;
        ref = Resolve<T>(id);
    });
    // Each saved id adds one element, so the restored lists keep the saved length and order.
    for (const auto& id : currentLightGenerators) objs.currentLightGenerators.emplace_back(Resolve<LightGenerator>(id));
    for (const auto& id : currentButton) objs.currentButton.emplace_back(Resolve<ButtonMessenger>(id));
    return objs;
}

}  // namespace tavlin
