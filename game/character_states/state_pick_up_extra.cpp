/*
 * Two things run side by side after entry: a one-second timer, advanced on each tick, that hands
 * over the extra, and the pick animation, whose finish callback switches the child to free
 * movement. They share only the action reference, which is tested again at the moment of
 * collecting.
 */
#include "game/character_states/state_pick_up_extra.h"

#include "engine/core/time.h"
#include "game/actions/item_actions.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

State_PickUpExtra::State_PickUpExtra(GA_Pick_Up_Extra* action) : ga(action) {}

ChildStatePtr State_PickUpExtra::EnterState(CharacterControler& o) {
    owner = &o;
    if (o.movement) o.movement->Zero_Speed();
    GA_Pick_Up_Extra* action = ga.get();
    if (action && action->extra) FaceTowards(o, action->extra->transform()->position().x);
    beforePickUp = AlarmTimer(1);
    AnimRecord record = action ? FindTaggedList(o, action->tagsToPickAnim) : nullptr;
    if (!record || !o.animator) return std::make_shared<State_FreeMove>();
    auto request = std::make_shared<AnimationParams>(record);
    // The callback switches only while this state is still current, so a late finish cannot pull
    // the child out of a newer state.
    request->onFinish.push_back(guard_.Once([this] {
        if (owner && owner->stateMachine && owner->currentState().get() == this)
            owner->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    }));
    o.animator->SetAnimation(request);
    return nullptr;
}

ChildStatePtr State_PickUpExtra::ExecuteState(CharacterControler&) {
    // Tick stands first so that the timer advances each time; picked limits Collect to one call.
    if (beforePickUp.Tick(engine::Time::deltaTime()) && !picked) {
        picked = true;
        if (GA_Pick_Up_Extra* action = ga.get()) GA_Pick_Up_Extra::Collect(action->extra.get(), action->extraTitle, false);
    }
    return nullptr;
}

}  // namespace tavlin
