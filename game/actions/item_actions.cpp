/*
 * Moves items between the children, the scene and fixed places, and also unlocks extras and clears
 * the burn effect from a figure. The item actions work through ItemBehavior: they drop the item to
 * free it from its carrier, then adjust its body, vertical movement and pickable flag, in that
 * order where a drop could affect the result. Extras take a separate path through ExtrasManager,
 * which is asked at start and after loading whether the pick-up is already used up. An empty
 * target usually just ends the action.
 */
#include "game/actions/item_actions.h"

#include "engine/core/log.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/character_states/state_cant_pick_item.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/vertical_movement.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/item_manager.h"
#include "game/hud/extra_prompt_canvas.h"
#include "game/ui/extras_manager.h"

namespace tavlin {

namespace {
// Added to the item's height just before a scripted pick-up.
constexpr float kItemLiftOutOfReach = 100;
}

void GA_Unburn_Doll::PerformedAction() {
    Animations* figure = target.get();
    if (!figure) return;
    auto* mesh = figure->GetComponentInChildren<engine::MeshRenderer>(true);
    if (!mesh) return;
    // The block starts empty and nothing is read back from the mesh, so it carries just the two
    // burn values, both zero.
    engine::MaterialPropertyBlock fresh;
    fresh.SetFloat("_BurnAlpha", 0);
    fresh.SetFloat("_BurnDegree", 0);
    mesh->SetPropertyBlock(fresh);
}

void GA_Drop_Item::PerformedAction() {
    ItemBehavior* it = target.get();
    if (!it) return;
    it->pickable = isPickable;
    it->Drop(transform()->position() + dropPosition, true);
    if (beSureThatItFalls) {
        // Turns on both switches that other actions turn off: GA_Hang_Item disables the component
        // and GA_Item_Set_Parent clears autoUpdate. An item handled by either would otherwise not
        // be sure to follow the ground again.
        if (VerticalMovement* v = it->vertical.get()) {
            v->SetEnabled(true);
            v->autoUpdate = true;
        }
    }
}

void GA_Exchange_Item::Start() {
    // The carrier is read once, at start. If nobody carries the item then, owner stays empty and
    // later uses do nothing; a later change of carrier is not noticed.
    if (engine::Transform* t = target.get())
        if (auto* it = t->gameObject()->GetComponent<ItemBehavior>()) owner = it->owner.get();
}

void GA_Exchange_Item::PerformedAction() {
    engine::GameObject* carrier = owner.get();
    if (!carrier) return;
    auto* holder = carrier->GetComponent<itemManager>();
    auto* cc = carrier->GetComponent<CharacterControler>();
    // The carrier needs both components, so an owner that is not a child with an item manager is
    // left alone.
    if (holder && cc) holder->NoDistanceExchange(cc);
}

void GA_Hang_Item::PerformedAction() {
    ItemBehavior* it = target.get();
    if (!it) return;
    // Read before the drop, which may clear the item's own owner. It also decides the way to place
    // the item: a carried one must be dropped, a free one is only moved.
    owner = it->owner.get();
    const engine::Vector3 place = transform()->position() + hangPosition;
    if (owner) it->Drop(place, true);
    else it->transform()->SetPosition(place);
    // The body is fixed and vertical movement disabled after the drop, so that nothing the drop
    // does to them can undo the hanging.
    if (engine::Rigidbody2D* body = it->myRigidbody.get()) body->SetBodyType(engine::RigidbodyType2D::Static);
    if (VerticalMovement* v = it->vertical.get()) v->SetEnabled(false);
    it->pickable = isPickable;
    for (auto* sr : it->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) sr->SetEnabled(true);
}

void GA_Item_Set_Parent::PerformedAction() {
    ItemBehavior* it = item.get();
    engine::GameObject* parent = target.get();
    if (!it || !parent) return;
    // Worked out before the drop can move the item. Without snapping it is dropped where it
    // already is; with snapping, a parent at (5, 1, 0) and a point of (0, 2, 0) give (5, 3, 0),
    // unaffected by the parent's rotation.
    const engine::Vector3 place = snapToPoint ? parent->transform()->position() + point : it->transform()->position();
    it->Drop(place, true);
    it->transform()->SetParent(parent->transform(), true);
    if (VerticalMovement* v = it->vertical.get()) v->autoUpdate = false;
    if (engine::Rigidbody2D* body = it->myRigidbody.get()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // Clears the remaining speed, since a kinematic body would go on drifting with it away
        // from the new parent.
        body->SetVelocity({0, 0});
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    }
}

void GA_Item_Set_Pickup_Glitter::PerformedAction() {
    if (ItemBehavior* it = target.get()) it->glitterAfterPickup = glitterAfterPickup;
}

void GA_Pick_Up_Extra::Start() { StartRoutine(WaitForExtras()); }

// The manager may not exist yet when this object starts, so the routine looks again each frame. An
// extra that is already unlocked switches off the action's own object, not the figure in extra.
engine::Routine GA_Pick_Up_Extra::WaitForExtras() {
    while (!ExtrasManager::instance()) co_await engine::WaitForNextFrame{};
    if (ExtrasManager::instance()->IsExtraUnlocked(extraTitle)) gameObject()->SetActive(false);
}

// The three steps do not depend on each other: without a canvas or a figure the extra is still
// unlocked.
void GA_Pick_Up_Extra::Collect(engine::GameObject* extra, const std::string& title, bool blink) {
    if (extra) extra->SetActive(false);
    if (ExtraPromptCanvas* canvas = ExtraPromptCanvas::instance(); canvas && blink) canvas->BlinkText("EXTRA_PICKED_UP");
    if (ExtrasManager* extras = ExtrasManager::instance()) extras->UnlockExtra(title);
}

void GA_Pick_Up_Extra::PerformedAction() { Collect(extra.get(), extraTitle, true); }

// Repeats the check made at start, because loading can happen after that routine has finished.
void GA_Pick_Up_Extra::RestoreFromSave(const std::string& savedData) {
    GameplayAction::RestoreFromSave(savedData);
    if (ExtrasManager* extras = ExtrasManager::instance(); extras && extras->IsExtraUnlocked(extraTitle))
        gameObject()->SetActive(false);
}

// An assigned item wins over the id and overwrites itemId with its own. The search by id runs only
// without one, and only its failure disables the action; an assigned object without ItemBehavior
// just returns false.
bool GA_Player_Pick_Item::CheckItem() {
    if (engine::Transform* t = item.get()) {
        iBehave = t->gameObject()->GetComponent<ItemBehavior>();
        if (iBehave) itemId = iBehave->itemId;
        return iBehave.get() != nullptr;
    }
    iBehave = ItemBehavior::Find(itemId);
    if (iBehave) return true;
    engine::Log::Error("The " + gameObject()->name() + " has invalid item id, and no item assigned. Disabling!");
    SetEnabled(false);
    return false;
}

void GA_Player_Pick_Item::PerformedAction() {
    // Replaces the configured picker at each use; without a caller the target becomes empty and
    // the action ends below.
    if (usePlayerThatTriggered) target = objectUsing ? objectUsing->transform() : nullptr;
    engine::Transform* picker = target.get();
    if (!picker || !CheckItem()) return;
    ItemBehavior* it = iBehave.get();
    // The picker's hands first: a refused pick-up must leave the item where it was, not out
    // of reach above it.
    auto* holder = picker->gameObject()->GetComponent<itemManager>();
    if (holder && holder->heldItem) {
        if (auto* cc = picker->gameObject()->GetComponent<CharacterControler>(); cc && cc->stateMachine)
            cc->stateMachine->SwitchState(std::make_shared<State_CantPickItem>(cc));
        return;
    }
    // Lets even an item hung as not pickable be taken. It is then dropped high above its place,
    // from (3, 2, 0) to (3, 102, 0), which frees it from a former carrier before PickedUp gives it
    // to the new one.
    it->pickable = true;
    it->Drop(it->transform()->position() + engine::Vector3{0, kItemLiftOutOfReach, 0}, false);
    it->PickedUp(picker->gameObject(), useAnimation, forceTurn, turnRight, pickItemDelay, true);
}

}  // namespace tavlin
