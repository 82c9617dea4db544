/*
 * Moves an item between lying free and being carried. PickedUp records the carrier and stops the
 * body, then either enters the pick-up state or parents the item and calls AttachTo at once. Drop
 * has Release make the carrier forget the item, then shows it again at a world position. The bond
 * is stored twice, as owner here and as heldItem on the carrier's itemManager, and both ends must
 * change together. While owner is set, Update keeps the picture's bone straight.
 */
#include "game/mechanisms/item_behavior.h"

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/character_states/state_pick_item.h"
#include "game/characters/character_controler.h"
#include "game/mechanisms/item_manager.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

engine::Skeleton* ItemCarrierSkeleton(engine::GameObject* carrier) {
    if (!carrier) return nullptr;
    auto* anim = carrier->GetComponentInChildren<engine::SkeletonAnimation>(true);
    return anim ? anim->skeleton() : nullptr;
}

// FindSlot logs unknown names; a carrier without the slot is normal here.
engine::Slot* ItemSlot(engine::Skeleton* skeleton) {
    if (!skeleton) return nullptr;
    for (engine::Slot& slot : skeleton->slots())
        if (slot.name() == "item") return &slot;
    return nullptr;
}

void ItemFire(const engine::Ref<GameplayAction>& action, engine::GameObject* caller) {
    if (GameplayAction* a = action.get()) a->Action(caller);
}

}  // namespace

// The map is built on the first call, so items can register without depending on the order in
// which globals are initialised.
std::map<int, engine::Ref<ItemBehavior>>& ItemBehavior::allItems() {
    static std::map<int, engine::Ref<ItemBehavior>> items;
    return items;
}

ItemBehavior* ItemBehavior::Find(int id) {
    auto it = allItems().find(id);
    return it == allItems().end() ? nullptr : it->second.get();
}

void ItemBehavior::Awake() {
    myRigidbody = GetComponent<engine::Rigidbody2D>();
    vertical = GetComponent<VerticalMovement>();
    if (!myBox) myBox = GetComponent<engine::BoxCollider2D>();
    if (auto* sr = GetComponentInChildren<engine::SpriteRenderer>(true)) originalOrder = sr->sortingOrder();
    allItems()[itemId] = this;
    // Only an untagged object gets the default tag; one chosen in the scene stays.
    if (gameObject()->CompareTag("Untagged")) gameObject()->SetTag("Item");
}

void ItemBehavior::Start() { StartRoutine(StartRoutine_()); }

engine::Routine ItemBehavior::StartRoutine_() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    if (doCustomAnim) {
        tagsToPickAnim = customAnimTags;
    } else {
        switch (PickAnimation) {
            case PickEnum::Up: tagsToPickAnim = {"pick", "up"}; break;
            case PickEnum::Down: tagsToPickAnim = {"pick", "down"}; break;
            case PickEnum::Forward: tagsToPickAnim = {"pick", "forward"}; break;
            case PickEnum::None: tagsToPickAnim.clear(); break;
        }
    }
    // An owner set in the scene carries the item from the start: no animation, but the pick-up
    // actions do fire. This waits for the readiness gate above.
    if (engine::GameObject* o = owner.get()) PickedUp(o, false, false, true, 1, true);
}

void ItemBehavior::Update() {
    if (!ReadinessGate::gameplayReady() || !owner) return;
    engine::Skeleton* skeleton = ItemCarrierSkeleton(owner.get());
    if (!ItemSlot(skeleton)) return;
    // The carried picture never turns with the animation.
    for (engine::Bone& bone : skeleton->bones())
        if (bone.name() == "item") bone.rotation = 0;
}

void ItemBehavior::SetChildrenActive(bool active) {
    for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(active);
}

void ItemBehavior::ClearItemSlot(engine::GameObject* carrier) {
    // Index -1 leaves the slot without an attachment.
    if (engine::Slot* slot = ItemSlot(ItemCarrierSkeleton(carrier))) slot->SetAttachmentIndex(-1);
}

void ItemBehavior::AttachTo(engine::GameObject* g, bool hideAll) {
    if (!g) return;
    // A carrier without the slot gets no picture, but the clip, the hiding of sprites and the hang
    // position below still apply.
    if (engine::Skeleton* skeleton = ItemCarrierSkeleton(g); ItemSlot(skeleton)) {
        engine::SpriteAttachment att;
        att.sprite = sprite ? sprite->name : std::string();
        att.shader = "Spine/Skeleton Burn";
        att.premultipliedAlpha = true;
        // The pointer is kept so that the glitter can fade the carried picture. It refers to the
        // carrier's slot, so Release and OnDestroy reset it when they clear that slot.
        spriteAtt = skeleton->SetSpriteAttachment("item", std::move(att));
    }
    if (AudioSourceControl* c = control.get(); c && !pickClip.empty()) c->Play(pickClip);
    if (hideAll) {
        for (auto* sr : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) sr->SetEnabled(false);
    } else if (auto* sr = GetComponentInChildren<engine::SpriteRenderer>(true)) {
        sr->SetEnabled(false);
    }
    engine::Vector3 hang;
    if (auto* holder = g->GetComponent<itemManager>()) hang = holder->hangPoint;
    transform()->SetLocalPosition({hang.x, hang.y, transform()->position().z});
}

void ItemBehavior::PickedUp(engine::GameObject* g, bool anim, bool forcedTurn, bool turnRight, float pickDelay,
                            bool doAction) {
    if (pickable && g) {
        owner = g;
        if (auto* holder = g->GetComponent<itemManager>()) holder->heldItem = gameObject();
        gameObject()->SetLayer(g->layer());
        if (!vertical) vertical = GetComponent<VerticalMovement>();
        if (!myRigidbody) myRigidbody = GetComponent<engine::Rigidbody2D>();
        if (VerticalMovement* v = vertical.get()) {
            v->autoUpdate = false;
            if (!v->body) v->body = myRigidbody.get();
        } else {
            engine::Log::Error("No vertical movement on " + gameObject()->name());
        }
        if (engine::Rigidbody2D* body = myRigidbody.get()) {
            // A kinematic body ignores gravity, and the zeroed velocity stops earlier motion, so
            // the item does not drift away from its carrier.
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
            body->SetVelocity({0, 0});
            body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
        } else {
            engine::Log::Error("No 2D body on " + gameObject()->name());
        }
        if (!myBox) myBox = GetComponent<engine::BoxCollider2D>();
        if (myBox) myBox->SetEnabled(false);
        else engine::Log::Error("No box collider on " + gameObject()->name());

        auto* cc = g->GetComponent<CharacterControler>();
        // The animated way needs a character with a state machine and a non-empty tag list. An
        // item with PickEnum::None has no tags unless custom ones are used, so it is attached at
        // once even when anim is true.
        if (cc && anim && !tagsToPickAnim.empty() && cc->stateMachine) {
            // The collider was switched off above, so the character is told directly that the
            // contact has ended.
            cc->iAmTriggeredExit(myBox.get());
            cc->stateMachine->SwitchState(std::make_shared<State_Pick_Item>(
                cc->currentState(), tagsToPickAnim, this, forcedTurn, turnRight, pickDelay));
        } else {
            // Parenting comes first because AttachTo sets a local position, which has to count
            // from the carrier.
            transform()->SetParent(g->transform(), true);
            AttachTo(g, true);
            if (doAction) {
                ItemFire(actionOnPickup, g);
                // This fires in addition to actionOnPickup, not in its place.
                if (actionOnOwner && actionOwner.get() == g) ItemFire(actionOnOwner, g);
            }
        }
    }
    SetChildrenActive(false);
}

// The carrier lets go: its contacts, holder and slot forget the item.
void ItemBehavior::Release(engine::GameObject* carrier) {
    // The carrier must not be null; Drop calls this only with a live owner.
    if (auto* cc = carrier->GetComponent<CharacterControler>()) cc->iAmTriggeredExit(myBox.get());
    // The holder is emptied only if it still points at this item, so one that has already taken
    // another item keeps it.
    if (auto* holder = carrier->GetComponent<itemManager>(); holder && holder->heldItem.get() == gameObject())
        holder->heldItem = nullptr;
    ClearItemSlot(carrier);
    spriteAtt = nullptr;
    gameObject()->SetLayer(carrier->layer());
    owner = nullptr;
}

void ItemBehavior::Drop(engine::Vector3 position, bool doAction) {
    if (engine::GameObject* carrier = owner.get()) {
        Release(carrier);
        // The action runs after the release, so it finds the carrier with free hands. The local
        // pointer is needed because owner is already null.
        if (doAction) ItemFire(actionOnDrop, carrier);
    }
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) {
        sr->SetEnabled(true);
        sr->SetSortingOrder(originalOrder);
    } else {
        for (auto* child : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) child->SetEnabled(true);
    }
    if (VerticalMovement* v = vertical.get()) {
        v->Snap();
        v->autoUpdate = false;
    }
    transform()->SetParent(nullptr, true);
    if (myBox) myBox->SetEnabled(true);
    // The position is in world space, so the item is placed where the caller asked, whatever its
    // former carrier's position.
    transform()->SetPosition(position);
    // Brings back the child objects, such as prompts and glitter, that PickedUp had hidden.
    SetChildrenActive(true);
    if (gameObject()->name() == "DEBUGED") engine::Log::Error("Dropped");
}

// The carrier can outlive the item, so its holder and slot are cleared here, or it would go on
// showing the picture of a destroyed item. No drop action fires. The entry in allItems stays and
// reads as absent.
void ItemBehavior::OnDestroy() {
    if (engine::GameObject* carrier = owner.get()) {
        if (auto* holder = carrier->GetComponent<itemManager>(); holder && holder->heldItem.get() == gameObject())
            holder->heldItem = nullptr;
        ClearItemSlot(carrier);
    }
    spriteAtt = nullptr;
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) {
        sr->SetEnabled(true);
        sr->SetSortingOrder(originalOrder);
    }
    if (VerticalMovement* v = vertical.get()) {
        v->Snap();
        v->autoUpdate = false;
    }
    owner = nullptr;
}

}  // namespace tavlin
