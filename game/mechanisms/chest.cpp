/*
 * Tracks what stands in the way of chests and carts, links the ledges of climbable chests that
 * touch, and handles opening and closing. Trigger contacts put colliders into blockers and their
 * side into hitDirection; the two lists are aligned by index and must change together.
 * BlockedTowards answers from them whether a move to one side is barred. ChestBlocker feeds the
 * lists of the chest it refers to, while Cart feeds its own.
 */
#include "game/mechanisms/chest.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "game/character_states/state_2_push_pull.h"
#include "game/character_states/state_push_pull.h"
#include "game/characters/animations.h"
#include "game/character_states/ledges.h"
#include "game/characters/character_controler.h"
#include "game/mechanisms/pull_push.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

bool ChestBlockerTag(const engine::Collider2D* c) {
    const std::string& tag = c->gameObject()->tag();
    return tag == "Block" || tag == "Player" || tag == "ClimbableChest";
}

// The push-pull component a child holds in either push state, or none.
PullPush* ChestHeldBy(const CharacterControler* child) {
    ChildState* state = child ? child->currentState().get() : nullptr;
    // A missing child or state gives a null pointer here; dynamic_cast passes null through, so
    // both tests fail and the result is null.
    if (auto* alone = dynamic_cast<State_PushPull*>(state)) return alone->pullPushComponent.get();
    if (auto* two = dynamic_cast<State_2PushPull*>(state)) return two->pullPushComponent.get();
    return nullptr;
}

struct ChestSaveData {
    bool open = false;
    template <class V> void SaveFields(V& v) { v("open", open); }
};

// Takes `other` and its side out of the index-aligned lists.
void ChestForgetBlocker(Chest& chest, const engine::Collider2D* other) {
    auto& list = chest.blockers;
    auto it = std::find(list.begin(), list.end(), engine::Ref<engine::Collider2D>(const_cast<engine::Collider2D*>(other)));
    if (it == list.end()) return;
    // The side goes first because its index is worked out from `it`, which the erase below
    // invalidates. isNearBlock is left to the callers.
    chest.hitDirection.erase(chest.hitDirection.begin() + (it - list.begin()));
    list.erase(it);
}

// Asked before adding: ChestForgetBlocker takes out a single entry, so a collider listed twice
// would still block after it had left.
bool ChestKnowsBlocker(const Chest& chest, const engine::Collider2D* other) {
    const auto& list = chest.blockers;
    return std::find(list.begin(), list.end(), engine::Ref<engine::Collider2D>(const_cast<engine::Collider2D*>(other))) !=
           list.end();
}

// Registers `other` on the side seen from `fromX`: -1 when it lies left of it.
void ChestAddBlocker(Chest& chest, engine::Collider2D* other, float fromX) {
    chest.blockers.emplace_back(other);
    // Seen from x 5, a collider at 3 is stored as -1 and one at 7 as 1; at exactly 5 it counts as
    // 1.
    chest.hitDirection.push_back(fromX > other->transform()->position().x ? -1.f : 1.f);
    chest.isNearBlock = true;
}

}  // namespace

std::string Chest::ProcessSave() {
    ChestSaveData r;
    r.open = open;
    return RecordText(r);
}

void Chest::RestoreFromSave(const std::string& savedData) {
    // No saved text means a closed chest, whereas a record that cannot be read leaves open
    // unchanged.
    if (savedData.empty()) {
        open = false;
        return;
    }
    ChestSaveData r;
    if (ReadRecordText(savedData, r, "save of Chest")) open = r.open;
}

void Chest::Change() {
    if (!canChange) return;
    if (open) Close();
    else Open();
}

// dir has to be exactly -1 or 1, the values ChestAddBlocker stores. The floats are compared for
// equality, so a partial stick value such as 0.5 would find nothing.
bool Chest::BlockedTowards(float dir) const {
    return isNearBlock && std::find(hitDirection.begin(), hitDirection.end(), dir) != hitDirection.end();
}

void ChestBlocker::OnTriggerEnter2D(engine::Collider2D* other) {
    Chest* target = chest.get();
    auto* own = GetComponent<engine::Collider2D>();
    // The IsTouching test asks this object's own collider, so a contact that does not involve it
    // is not registered.
    if (!target || !other || !own || !own->IsTouching(other) || !ChestBlockerTag(other)) return;
    if (ChestKnowsBlocker(*target, other)) return;
    if (other->gameObject()->tag() == "Player") {
        PullPush* held = ChestHeldBy(other->GetComponent<CharacterControler>());
        Chest* moved = held && held->pushedTransform ? held->pushedTransform->gameObject()->GetComponent<Chest>() : nullptr;
        // The child pushing or pulling this very chest is no obstacle to it; counting the child
        // would bar the chest from moving towards that side. A child with free hands, or holding
        // another chest, does count.
        if (moved == target) return;
    }
    // The side is judged from the position of this blocker object, not from the chest's own.
    ChestAddBlocker(*target, other, transform()->position().x);
}

void ChestBlocker::OnTriggerExit2D(engine::Collider2D* other) {
    Chest* target = chest.get();
    if (!target || !other || !ChestBlockerTag(other)) return;
    // No touch or holding test is needed on leaving: a collider that was not registered is simply
    // not found.
    ChestForgetBlocker(*target, other);
    if (target->blockers.empty()) target->isNearBlock = false;
}

UpLedge* ClimbableChest::Top() const { return GetComponentInChildren<UpLedge>(true); }

// Picks the two ledges that face each other. With this chest at x 2 and the other at 5, mine is
// the right ledge here and theirs the left ledge there. The outputs may be used only after a true
// result, which promises that both are non-null.
bool ClimbableChest::FacingLedges(ClimbableChest& other, DownLedge*& mine, DownLedge*& theirs) const {
    UpLedge* top = Top();
    UpLedge* otherTop = other.Top();
    if (!top || !otherTop) return false;
    const bool leftOfOther = transform()->position().x < other.transform()->position().x;
    mine = (leftOfOther ? top->rightLedge : top->leftLedge).get();
    theirs = (leftOfOther ? otherTop->leftLedge : otherTop->rightLedge).get();
    return mine && theirs;
}

namespace {

// The link and height are stored before the two calls, so that both work on the new situation.
void ClimbableChestRelink(DownLedge& ledge, DownLedge* near, bool currentlyHigh) {
    ledge.nearLedge = near;
    ledge.currentlyHigh = currentlyHigh;
    ledge.DisableUpstairsMovementBlockerIfSameLevelAchieved();
    if (UpLedge* top = ledge.target.get()) top->CheckMovementPossible();
}

}  // namespace

void ClimbableChest::OnTriggerEnter2D(engine::Collider2D* other) {
    auto* neighbour = other ? other->GetComponent<ClimbableChest>() : nullptr;
    auto* own = GetComponent<engine::BoxCollider2D>();
    if (!neighbour || neighbour == this || !own || !own->IsTouching(other)) return;
    DownLedge *mine = nullptr, *theirs = nullptr;
    // Only this chest's ledge is changed; the neighbour links its own when its callback runs.
    // While linked, the ledge counts as not high.
    if (FacingLedges(*neighbour, mine, theirs)) ClimbableChestRelink(*mine, theirs, false);
}

void ClimbableChest::OnTriggerExit2D(engine::Collider2D* other) {
    auto* neighbour = other ? other->GetComponent<ClimbableChest>() : nullptr;
    if (!neighbour || neighbour == this) return;
    DownLedge *mine = nullptr, *theirs = nullptr;
    // The link is cut and the ledge gets its own height setting back from high.
    if (FacingLedges(*neighbour, mine, theirs)) ClimbableChestRelink(*mine, nullptr, mine->high);
}

// Both children are told they have left every collider of the chest, so neither goes on holding a
// contact with an object that is gone.
void ClimbableChest::OnDestroy() {
    std::vector<engine::Collider2D*> colliders;
    gameObject()->GetComponentsInChildren(colliders, true);
    for (CharacterControler* child : {CharacterControler::boy.get(), CharacterControler::girl.get()})
        if (child)
            for (engine::Collider2D* c : colliders) child->iAmTriggeredExit(c);
}

void Cart::Start() { Open(); }

void Cart::Update() {
    // Drops blockers that were destroyed or disabled without relying on a trigger exit for them.
    // Going backwards keeps the indices still to be visited valid after an erase. isNearBlock may
    // stay true with empty lists; BlockedTowards still answers false then, as it finds no side.
    for (size_t i = blockers.size(); i-- > 0;) {
        engine::Collider2D* c = blockers[i].get();
        if (c && c->isActiveAndEnabled()) continue;
        blockers.erase(blockers.begin() + static_cast<std::ptrdiff_t>(i));
        hitDirection.erase(hitDirection.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Cart::OnTriggerEnter2D(engine::Collider2D* other) {
    // Unlike a ChestBlocker, a cart counts just "Block" objects, so children and other chests do
    // not bar it.
    if (!other || !other->gameObject()->CompareTag("Block") || ChestKnowsBlocker(*this, other)) return;
    ChestAddBlocker(*this, other, transform()->position().x);
}

void Cart::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Block")) return;
    ChestForgetBlocker(*this, other);
    // Another block may still touch: the cart stays blocked until the last one leaves.
    if (blockers.empty()) isNearBlock = false;
}

// Finds an animation by one tag, or by two when second is given, and plays it. Without an
// Animations component or container nothing happens.
void Cart::PlayTagged(bool loop, const char* first, const char* second) {
    Animations* anim = animations.get();
    if (!anim || !anim->container) return;
    AnimRecord record = second ? anim->container->FindByTags({first, second}) : anim->container->FindByTags({first});
    // shownTag_ limits the logging to changes of tag, so repeated calls for the same motion do not
    // fill the log. The animation itself is requested on each call.
    if (first != shownTag_) {
        shownTag_ = first;
        if (!record)
            engine::Log::Warning(gameObject()->name() + " has no \"" + first + "\" animation");
        else if (engine::Log::Enabled(engine::LogType::Log))
            engine::Log::Info("Cart " + gameObject()->name() + " plays " + record->animationName);
    }
    anim->SetAnimation(record, loop, true);
}

void Cart::Open() { PlayTagged(false, "open", nullptr); }
void Cart::Close() { PlayTagged(false, "close", nullptr); }
// Resting shows the one-shot opening or closing animation that fits the present state; there is no
// separate idle tag.
void Cart::PlayIdle() { PlayTagged(false, open ? "open" : "close", nullptr); }
// The moving animation loops and must carry the tag "chest" besides the one for the open or closed
// state.
void Cart::PlayMoving() { PlayTagged(true, open ? "moveOpen" : "moveClose", "chest"); }

}  // namespace tavlin
