/*
 * Builds trigger zones in front of an enemy and picks its pose from two flags, playerNear and
 * itemNear, that nothing here sets. Entering either state creates the zones and the pose requests
 * that the later steps play, so EnterState has to run before ExecuteState. Leaving destroys the
 * zones and clears what the children remember of them. A save holds the ids of the wanted item and
 * of the order, and the two actions are taken from the order again on restore.
 */
#include "game/enemies/ai_state_block.h"

#include <array>
#include <vector>

#include "engine/scene/component_registry.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/enemies/ai_behaviour_orders.h"
#include "game/enemies/enemy_animations.h"
#include "game/enemies/enemy_controller.h"
#include "game/mechanisms/item_behavior.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

// One record shape serves both states, so a change to these keys affects the saved text of both.
// The actions are left out because the order already refers to them.
struct BlockSaveParams {
    StringTouple toGet;
    StringTouple beha;
    template <class V> void SaveFields(V& v) {
        v("toGet", toGet);
        v("beha", beha);
    }
};

float BlockDirection(const EnemyController& enemy) { return enemy.isGoingRight() ? 1.f : -1.f; }

void BlockZeroSpeed(EnemyController& enemy) {
    if (CharacterMotor* motor = enemy.motor.get()) motor->Zero_Speed();
}

// Reads the record; false when there is none or it is damaged.
bool BlockRead(const std::string& text, const char* source, BlockSaveParams& r) {
    return !text.empty() && ReadRecordText(text, r, source);
}

}  // namespace

// ---- shared ----

engine::GameObject* ItemWantingState::MakeZone(EnemyController& enemy, const char* name, const char* tag,
                                               engine::Vector2 size, engine::Vector2 offset, bool blockerTrigger) {
    // The new object hangs under the enemy, so it moves with it. The caller has to keep the
    // returned pointer and give it to ClearZones later, since nothing here remembers it.
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(enemy.transform(), false);
    go->transform()->SetLocalPosition({0, 0, 0});
    go->SetLayer(enemy.gameObject()->layer());
    // A null tag leaves the object with the tag it was created with, as for the wide box that
    // watches for a near child.
    if (tag) go->SetTag(tag);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    box->SetOffset(offset);
    // The blocker trigger comes with the stealth zones; a game without it has no near child.
    if (blockerTrigger)
        if (const engine::ComponentType* type = engine::ComponentRegistry::Find("BlockerTrigger"))
            go->AddComponent(type->create());
    return go;
}

void ItemWantingState::MakePoses(EnemyController& enemy, const std::string& idle, const std::string& block,
                                 const std::string& bribe, bool loop) {
    // The requests are stored by Pose value, so PlayPose can index the array directly. Each pose
    // is looked up by name here once per entry, and the steps then reuse the stored request.
    RenewEnemyAnimationRequest(poses_[kIdlePose], FindEnemyAnimation(enemy, idle), loop, false);
    RenewEnemyAnimationRequest(poses_[kBlockPose], FindEnemyAnimation(enemy, block), loop, false);
    RenewEnemyAnimationRequest(poses_[kBribePose], FindEnemyAnimation(enemy, bribe), loop, false);
}

void ItemWantingState::PlayPose(EnemyController& enemy, Pose pose) const { PlayEnemyAnimation(enemy, poses_[pose]); }

void ItemWantingState::ClearZones(EnemyController& enemy,
                                  std::initializer_list<engine::Ref<engine::GameObject>*> zones) {
    // The zones come as pointers to the state's own references so that those can be emptied as
    // well. A reference that is already empty is skipped, which covers a zone that was never made
    // or is already gone.
    for (engine::Ref<engine::GameObject>* zone : zones) {
        if (engine::GameObject* go = zone->get()) engine::Destroy(go);
        *zone = nullptr;
    }
    // A child's record is cleared when it names this enemy. One that points at another enemy is
    // kept, because that enemy's zone still stands.
    for (CharacterControler* child : {CharacterControler::boy.get(), CharacterControler::girl.get()}) {
        if (!child || child->nearbyObjects.currentEnemyItemMenader.get() != &enemy) continue;
        child->nearbyObjects.currentEnemyItemMenader = nullptr;
        child->myState.isNearItemZone = false;
    }
}

// ---- AI_State_Block ----

AI_State_Block::AI_State_Block(ItemBehavior* toGet, GameplayAction* onComplete, GameplayAction* onClose,
                               AI_Behaviour_Block* b, std::string bribeString, std::string blockString,
                               std::string idleString, std::vector<ListOfStrings> idleList)
    : beha(b),
      bribeString(std::move(bribeString)),
      blockString(std::move(blockString)),
      idleString(std::move(idleString)),
      idleList(std::move(idleList)) {
    // These three belong to the base class, so they cannot go in the initializer list, and the
    // parameters of the same name make this-> necessary.
    this->toGet = toGet;
    this->onComplete = onComplete;
    this->onClose = onClose;
}

StatePtr<EnemyController> AI_State_Block::EnterState(EnemyController& enemy) {
    owner = &enemy;
    static const std::array<const char*, 3> kLeftovers{"State_Block_Blocker", "State_Block_Box", "State_Block_ItemBox"};
    engine::Transform* root = enemy.transform();
    // Zones from an earlier entry are looked for by name among the children that have a box
    // collider, so the names in the list must match those given to MakeZone below. The walk runs
    // from the last child down so that a removal does not shift the children still to be visited.
    for (int i = root->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = root->GetChild(i)->gameObject();
        if (!child->GetComponent<engine::BoxCollider2D>()) continue;
        for (const char* name : kLeftovers)
            if (child->name() == name) engine::DestroyNow(child);
    }

    // The sign mirrors the offsets. Facing right, the boxes cover local x 0.5 to 3.5 (blocker), 3
    // to 11 (near child) and 3 to 7 (item), from centres 2, 7 and 5 with widths 3, 8 and 4. Facing
    // left, the blocker covers -3.5 to -0.5. The item zone starts half a unit inside the blocker,
    // so a child stopped by it can still reach the item zone.
    const float d = BlockDirection(enemy);
    blocker = MakeZone(enemy, "State_Block_Blocker", "Block", {3, 3}, {2 * d, 0}, false);
    blocker2 = MakeZone(enemy, "State_Block_Box", nullptr, {8, 3}, {7 * d, 0}, true);
    blocker3 = MakeZone(enemy, "State_Block_ItemBox", "ItemZone", {4, 3}, {5 * d, 0}, false);
    collider = blocker->GetComponent<engine::BoxCollider2D>();
    collider2 = blocker2->GetComponent<engine::BoxCollider2D>();
    collider3 = blocker3->GetComponent<engine::BoxCollider2D>();

    MakePoses(enemy, idleString, blockString, bribeString, true);
    idles_.Begin(enemy, this);
    // The plain idle goes in first and carries no action. Entries of idleList follow in their own
    // order, and one whose tags match no animation is dropped. Nothing filters duplicates.
    if (!idleString.empty()) idles_.allIdles.push_back({FindEnemyAnimation(enemy, idleString), nullptr});
    for (const ListOfStrings& entry : idleList) {
        std::vector<TagRef> tags(entry.tags.begin(), entry.tags.end());
        if (AnimRecord found = FindEnemyAnimation(enemy, tags)) idles_.allIdles.push_back({found, entry.actionOnAnimationStart});
    }
    idles_.DequeueAndPlay();
    return nullptr;
}

StatePtr<EnemyController> AI_State_Block::ExecuteState(EnemyController& enemy) {
    // The flag remembers that a pose interrupted the idles, so the next idle is dequeued once when
    // the child leaves and not at every step. It starts out true, so a first step without a child
    // dequeues one too.
    if (playerNear) {
        lastUpdateWasBlock = true;
        // The pose is handed every step; the same one playing goes on.
        PlayPose(enemy, itemNear ? kBribePose : kBlockPose);
    } else if (lastUpdateWasBlock) {
        lastUpdateWasBlock = false;
        idles_.DequeueAndPlay();
    }
    // Repeated at every step, so speed given to the motor between steps does not carry the enemy
    // away from its post.
    BlockZeroSpeed(enemy);
    return nullptr;
}

StatePtr<EnemyController> AI_State_Block::ExitState(EnemyController& enemy) {
    ClearZones(enemy, {&blocker, &blocker2, &blocker3});
    return nullptr;
}

// The pose names and the idle list are not written. A restored state plays with the ones it
// already holds.
std::string AI_State_Block::ProcessSave() { return RecordText(BlockSaveParams{IdOf(toGet.get()), IdOf(beha.get())}); }

void AI_State_Block::RestoreFromSave(const std::string& savedData) {
    BlockSaveParams r;
    // An empty or damaged record leaves all members as they were.
    if (!BlockRead(savedData, "save of AI_State_Block", r)) return;
    toGet = r.toGet.IsNull() ? nullptr : Resolve<ItemBehavior>(r.toGet);
    beha = r.beha.IsNull() ? nullptr : Resolve<AI_Behaviour_Block>(r.beha);
    // The actions follow the order. If it cannot be found, both become null, even when the item
    // itself was resolved.
    const AI_Behaviour_Block* order = beha.get();
    onComplete = order ? order->onComplete.get() : nullptr;
    onClose = order ? order->onClose.get() : nullptr;
}

// ---- AI_State_Bribe ----

AI_State_Bribe::AI_State_Bribe(ItemBehavior* toGet, GameplayAction* onComplete, GameplayAction* onClose,
                               AI_Behaviour_Bribe* b)
    : beha(b) {
    this->toGet = toGet;
    this->onComplete = onComplete;
    this->onClose = onClose;
}

StatePtr<EnemyController> AI_State_Bribe::EnterState(EnemyController& enemy) {
    owner = &enemy;
    // With no blocker to clear, the boxes begin at the enemy itself: facing right, the near-child
    // box covers local x 0 to 8 and the item zone 0 to 4.
    const float d = BlockDirection(enemy);
    blocker2 = MakeZone(enemy, "Box", nullptr, {8, 3}, {4 * d, 0}, true);
    blocker3 = MakeZone(enemy, "ItemBox", "ItemZone", {4, 3}, {2 * d, 0}, false);
    collider2 = blocker2->GetComponent<engine::BoxCollider2D>();
    collider3 = blocker3->GetComponent<engine::BoxCollider2D>();
    // This state has no idle player, so its idle is a third pose with a fixed name. None of the
    // three loops.
    MakePoses(enemy, "idle", "block", "bribe", false);
    return nullptr;
}

StatePtr<EnemyController> AI_State_Bribe::ExecuteState(EnemyController& enemy) {
    // playerNear is tested first, so an itemNear left true after the child has gone still gives
    // the idle pose.
    PlayPose(enemy, !playerNear ? kIdlePose : itemNear ? kBribePose : kBlockPose);
    BlockZeroSpeed(enemy);
    return nullptr;
}

StatePtr<EnemyController> AI_State_Bribe::ExitState(EnemyController& enemy) {
    ClearZones(enemy, {&blocker2, &blocker3});
    return nullptr;
}

std::string AI_State_Bribe::ProcessSave() { return RecordText(BlockSaveParams{IdOf(toGet.get()), IdOf(beha.get())}); }

void AI_State_Bribe::RestoreFromSave(const std::string& savedData) {
    BlockSaveParams r;
    if (!BlockRead(savedData, "save of AI_State_Bribe", r)) return;
    toGet = r.toGet.IsNull() ? nullptr : Resolve<ItemBehavior>(r.toGet);
    beha = r.beha.IsNull() ? nullptr : Resolve<AI_Behaviour_Bribe>(r.beha);
    const AI_Behaviour_Bribe* order = beha.get();
    onComplete = order ? order->onComplete.get() : nullptr;
    onClose = order ? order->onClose.get() : nullptr;
}

}  // namespace tavlin
