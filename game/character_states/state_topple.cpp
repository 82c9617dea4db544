/*
 * Plays a fall and holds the child until it may get up. The finish callback only raises `good`;
 * the next ExecuteState turns that into a timed routine on the child, whose shared flag finally
 * lets the state go to free movement.
 */
#include "game/character_states/state_topple.h"

#include "engine/routine/routine.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/core/player_arrest.h"

namespace tavlin {

namespace {
// Holding the flag weakly lets the routine run out harmlessly if the state, which owns the flag,
// has gone.
engine::Routine SetAfter(float seconds, std::weak_ptr<bool> flag) {
    co_await engine::WaitForSeconds{seconds};
    if (auto f = flag.lock()) *f = true;
}
}  // namespace

ChildStatePtr State_Topple::EnterState(CharacterControler& o) {
    timeDelta = 0;
    x = o.animator;
    if (o.movement) o.movement->Zero_Speed();

    CharacterState::Role role = o.myState.roleInPair;
    if (role == CharacterState::Role::Lead) {
        aParams = std::make_shared<AnimationParams>(FindTagged(o, {leadTag, "lead"}));
        // The follower is only given the matching animation; its own state is not changed.
        if (CharacterControler* other = o.getOtherCharacter(); other && other->animator) {
            auto follow = std::make_shared<AnimationParams>(FindTagged(*other, {leadTag, "follow"}));
            follow->changed = true;
            other->animator->SetAnimation(follow);
        }
    } else if (role == CharacterState::Role::Alone) {
        aParams = std::make_shared<AnimationParams>(FindTagged(o, {leadTag}));
    } else {
        // A follower falling on its own (not through its leader) falls as a lone child would.
        aParams = std::make_shared<AnimationParams>(FindTagged(o, {leadTag}));
    }
    aParams->changed = true;
    aParams->onFinish.push_back(guard_.Once([this] { good = true; }));
    if (x) x->SetAnimation(aParams);
    return nullptr;
}

void State_Topple::Tipper(CharacterControler&) { good = true; }

ChildStatePtr State_Topple::ExecuteState(CharacterControler& o) {
    if (good) {
        o.SetJustToppeled(true);
        auto done = std::make_shared<bool>(false);
        goodTimeFlag_ = done;
        o.StartRoutine(SetAfter(kGetUpDelay, done));
        // Reset so that one finished fall starts a single timer.
        good = false;
    }
    if (goodTimeFlag_ && *goodTimeFlag_) goodTime = true;
    if (PlayerArrest::arrest) return nullptr;
    // Requests are compared by identity, so any other request on the layer ends the fall early.
    // Without an animation layer the child leaves at once, unless an arrest holds it.
    if (!goodTime && x && x->currentParameters == aParams) return nullptr;
    return std::make_shared<State_FreeMove>();
}

}  // namespace tavlin
