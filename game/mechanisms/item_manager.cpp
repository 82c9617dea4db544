/*
 * Keeps track of the one item a carrier holds and moves items between the ground, children and
 * enemies. A pick-up from the ground is animated; thefts and exchanges drop the item from its old
 * carrier first and then attach it to the new one at once. That order matters, because Drop clears
 * whichever carrier the item names as its owner. Saving records only the id of the held object.
 */
#include "game/mechanisms/item_manager.h"

#include <array>
#include <cmath>

#include "engine/physics/physics_2d.h"
#include "game/character_states/state_cant_pick_item.h"
#include "game/characters/character_controler.h"
#include "game/enemies/enemy_controller.h"
#include "game/mechanisms/item_behavior.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

struct ItemManagerSaveData {
    StringTouple heldItemId = StringTouple::Empty;
    template <class V> void SaveFields(V& v) { v("heldItemId", heldItemId); }
};

// A null carrier, one without an itemManager and one with empty hands all give null.
ItemBehavior* HeldOf(engine::GameObject* carrier) {
    auto* holder = carrier ? carrier->GetComponent<itemManager>() : nullptr;
    return holder ? holder->held() : nullptr;
}

void ItemManagerFire(const engine::Ref<GameplayAction>& action, engine::GameObject* caller) {
    if (GameplayAction* a = action.get()) a->Action(caller);
}

}  // namespace

// Also null when the held object has no ItemBehavior, so this is a narrower test than checking
// heldItem itself.
ItemBehavior* itemManager::held() const {
    engine::GameObject* o = heldItem.get();
    return o ? o->GetComponent<ItemBehavior>() : nullptr;
}

bool itemManager::ItemManagment(CharacterControler* cc) {
    if (!cc) return false;
    ItemBehavior* item = cc->nearbyObjects.currentItemNear.get();
    if (!item || !cc->myState.isNearItem || !item->pickable) return false;
    if (!heldItem) {
        // Cleared at once, so the same contact cannot offer the item again after it is taken.
        cc->myState.isNearItem = false;
        heldItem = item->gameObject();
        item->PickedUp(gameObject(), true, 1, true);
        return true;
    }
    // With full hands the child changes state, yet the result is false because nothing was picked
    // up.
    if (cc->stateMachine) cc->stateMachine->SwitchState(std::make_shared<State_CantPickItem>(cc));
    return false;
}

// The steal action runs while the victim still holds the item, with the thief as caller. Dropping
// after the pick-up would release the thief instead, since owner would already name it.
void itemManager::TakeFrom(engine::GameObject* owner, engine::GameObject* victim, ItemBehavior* item) {
    ItemManagerFire(item->actionOnSteal, owner);
    item->Drop(victim->transform()->position(), false);
    item->PickedUp(owner, false, 1, true);
    heldItem = item->gameObject();
}

void itemManager::Steal(engine::GameObject* owner, engine::GameObject* victim) {
    if (heldItem || !owner || !victim) return;
    if (ItemBehavior* item = HeldOf(victim)) TakeFrom(owner, victim, item);
}

void itemManager::Steal(engine::GameObject* owner) {
    if (heldItem || !owner) return;
    // At most 32 colliders are looked at; n says how many entries were filled.
    std::array<engine::Collider2D*, 32> hits{};
    const engine::Vector3 at = owner->transform()->position();
    const int n = engine::Physics2D::OverlapBox({at.x, at.y}, {kStealBoxWidth, kStealBoxHeight}, 0, hits);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* enemy = hits[static_cast<size_t>(i)]->gameObject();
        if (!enemy->GetComponent<EnemyController>()) continue;
        ItemBehavior* item = HeldOf(enemy);
        if (!item) continue;
        // One theft: with several armed enemies in reach the thief would otherwise hand its
        // loot to the next one and take it back, leaving that enemy's own item orphaned.
        TakeFrom(owner, enemy, item);
        return;
    }
}

// Must be called on the owner's own itemManager, since held() and heldItem stand for the owner's
// side here. Without withActions the exchange actions fire and the drops are silent; with it the
// drop actions fire instead. The pick-up actions fire either way. If only the owner holds
// something, b moves to the other child and the owner ends with empty hands.
void itemManager::Swap(CharacterControler* owner, bool withActions) {
    CharacterControler* other = owner->getOtherCharacter();
    if (!other) return;
    auto* otherHolder = other->GetComponent<itemManager>();
    if (!otherHolder) return;
    // Both items are read before the first drop, because dropping empties the holder.
    ItemBehavior* a = otherHolder->held();
    ItemBehavior* b = held();
    if (a) {
        if (!withActions) ItemManagerFire(a->actionOnExchange, owner->gameObject());
        a->Drop(other->transform()->position(), withActions);
        other->iAmTriggeredExit(a->myBox.get());
    }
    if (b) {
        if (!withActions) ItemManagerFire(b->actionOnExchange, owner->gameObject());
        b->Drop(owner->transform()->position(), withActions);
        owner->iAmTriggeredExit(b->myBox.get());
    }
    // Hand-over starts only after both drops: a late drop of a would clear the other child's slot
    // and wipe the picture of b just put there.
    if (b) {
        otherHolder->heldItem = b->gameObject();
        b->PickedUp(other->gameObject(), false, 1, true);
        other->iAmTriggered(b->myBox.get());
    }
    if (a) {
        heldItem = a->gameObject();
        a->PickedUp(owner->gameObject(), false, 1, true);
        owner->iAmTriggered(a->myBox.get());
    }
}

void itemManager::Exchange(CharacterControler* owner) {
    if (!owner) return;
    CharacterControler* other = owner->getOtherCharacter();
    if (!other) return;
    const engine::Vector3 d = owner->transform()->position() - other->transform()->position();
    // The distance must be strictly smaller: at a limit of 3, 2.9 passes and 3.0 does not. Written
    // as a negated test, it also refuses a distance that is not a number.
    if (!(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < maxExchangeDistance)) return;
    Swap(owner, false);
}

void itemManager::NoDistanceExchange(CharacterControler* owner) {
    if (owner) Swap(owner, true);
}

std::string itemManager::ProcessSave() {
    ItemManagerSaveData r;
    // Empty hands leave the id at its default, Empty.
    if (engine::GameObject* o = heldItem.get()) r.heldItemId = IdOf(o->transform());
    return RecordText(r);
}

void itemManager::RestoreFromSave(const std::string& savedData) {
    ItemManagerSaveData r;
    // Empty or unreadable text leaves the current state as it is.
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of itemManager")) return;
    // A held item is put back by the item's own record.
    if (!r.heldItemId.IsNull()) return;
    // Reached only for a null id, so the picture and the reference are cleared; the item object
    // itself is not moved here.
    ItemBehavior::ClearItemSlot(gameObject());
    heldItem = nullptr;
}

}  // namespace tavlin
