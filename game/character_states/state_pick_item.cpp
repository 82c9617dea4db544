/*
 * Plays a pick-up animation, attaches the item to the child partway through, and returns to the
 * state that was active before. Two conditions end it: the timer has set picked, and the animation
 * has set good. They can come in either order, and the item's own actions fire in ExitState.
 */
#include "game/character_states/state_pick_item.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/mechanisms/item_behavior.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

// itemGiven_ remembers whether an item was passed at all, which tells an item that has since
// vanished from a pick-up that never had one.
State_Pick_Item::State_Pick_Item(ChildStatePtr current, std::vector<std::string> tags, ItemBehavior* it, float delay)
    : currentMachineState(std::move(current)), tagsToPickAnim(std::move(tags)), item(it), pickDelay(delay),
      itemGiven_(it != nullptr) {}

State_Pick_Item::State_Pick_Item(ChildStatePtr current, std::vector<std::string> tags, ItemBehavior* it, bool force,
                                 bool right, float delay)
    : State_Pick_Item(std::move(current), std::move(tags), it, delay) {
    engine::Log::Error("State pick item");
    forceTurn = force;
    turnedRight = right;
}

ChildStatePtr State_Pick_Item::EnterState(CharacterControler& o) {
    animator = o.GetComponentInChildren<Animations>(true);
    if (o.movement) o.movement->Zero_Speed();
    AnimRecord record = FindTaggedList(o, tagsToPickAnim);
    if (record && animator) {
        auto request = std::make_shared<AnimationParams>(record);
        request->onFinish.push_back(guard_.Repeated([this] { good = true; }));
        animator->SetAnimation(request);
    } else {
        // Nothing would ever call back: count the animation as over.
        good = true;
    }
    if (CharacterMotor* motor = o.movement.get()) {
        bool right = turnedRight;
        // Unless a direction is forced, the child turns towards the item: child at x 2, item at x
        // 5, the difference of 3 is positive, so it faces right.
        if (!forceTurn && item) right = SignOf(item->transform()->position().x - o.transform()->position().x) > 0;
        if (right != motor->isGoingRight()) motor->Flip();
    }
    if (ItemBehavior* it = item.get()) it->transform()->SetParent(o.transform(), true);
    beforePickUp = AlarmTimer(kPickMoment);
    return nullptr;
}

ChildStatePtr State_Pick_Item::ExecuteState(CharacterControler& o) {
    // The item has disappeared, so the state ends at once without waiting for timer or animation.
    if (itemGiven_ && !item) return currentMachineState;
    // The picked flag keeps the attachment to a single time. It is set even without an item, since
    // the state could not end otherwise.
    if (beforePickUp.Tick(engine::Time::deltaTime()) && !picked) {
        picked = true;
        if (ItemBehavior* it = item.get()) it->AttachTo(o.gameObject(), false);
    }
    if (picked && good) return currentMachineState;
    return nullptr;
}

ChildStatePtr State_Pick_Item::ExitState(CharacterControler& o) {
    ItemBehavior* it = item.get();
    if (!it) return nullptr;
    if (GameplayAction* a = it->actionOnPickup.get()) a->Action(o.gameObject());
    // The second action runs only when the child picking up is the item's designated owner.
    if (GameplayAction* a = it->actionOnOwner.get(); a && it->actionOwner.get() == o.gameObject())
        a->Action(o.gameObject());
    return nullptr;
}

}  // namespace tavlin
