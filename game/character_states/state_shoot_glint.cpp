/*
 * Throws the mirror's line at a blinding spot and, when the line is done, starts the glint
 * animation of the enemy that carries it. Enter places the hit object, bars switching and
 * subscribes to the spot; the line's callback runs FinishShot, which lifts the bar and enters the
 * spot; Exit takes everything down again. Execute only looks for a reason to leave. An entry
 * without a mirror or target sets broken_, which Execute and Exit test before anything else.
 */
#include "game/character_states/state_shoot_glint.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/character_states/state_aim_mirror.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/enemies/blinding_spot.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_states.h"
#include "game/minigames/mirror.h"

namespace tavlin {

namespace {
constexpr float kGlintLineTime = 0.001f;
constexpr float kGlintLeaveWait = 0.3f;
}  // namespace

State_ShootGlint::State_ShootGlint(BlindingSpot* target) : spot(target) {}

ChildStatePtr State_ShootGlint::CheckReturnState(CharacterControler& o) const {
    if (o.myState.isControlled) return std::make_shared<State_FreeMove>();
    return std::make_shared<State_Wait>();
}

ChildStatePtr State_ShootGlint::EnterState(CharacterControler& o) {
    owner = &o;
    mirror = o.GetComponentInChildren<Mirror>(true);
    BlindingSpot* target = spot.get();
    if (!mirror || !target) {
        engine::Log::Error(o.gameObject()->name() + " cannot throw a glint: " + (mirror ? "no target" : "no Mirror"));
        // Set before any bar or subscription exists, so that Exit does not undo what was never
        // done.
        broken_ = true;
        return CheckReturnState(o);
    }
    if (engine::GameObject* hit = mirror->hitg.get()) {
        hit->transform()->SetPosition(target->transform()->position());
        if (auto* sr = hit->GetComponentInChildren<engine::SpriteRenderer>(true)) {
            sr->SetSortingOrder(target->orderInLayer);
            if (!target->layer.empty()) sr->SetSortingLayerName(target->layer);
        }
    }
    o.canChangeTo = false;
    CharacterControler* other = o.getOtherCharacter();
    // The other child may already be barred from switching, so its flag is saved and later put
    // back rather than just set to true.
    otherCanChangeToSave = other ? other->canChangeTo : true;
    if (other) other->canChangeTo = false;
    // Both callbacks hold a bare this. Once the state is destroyed alive_ goes with it, lock()
    // gives null and a late callback does nothing.
    std::weak_ptr<int> alive = alive_;
    disabledToken_ = target->onDisabled.Subscribe([this, alive](BlindingSpot* s) {
        if (alive.lock()) Spot_onDisabled(s);
    });
    mirror->DrawLine(kGlintLineTime, [this, alive] {
        if (alive.lock()) FinishShot();
    });
    const AnimAndSoundData* now = CurrentAnimation(o);
    // An animation already tagged Mirror is left running instead of being replaced by the stance.
    if ((!now || !now->HasTag("Mirror")) && o.animator)
        if (AnimRecord stance = FindTagged(o, {"Mirror", "Alone"})) o.animator->SetAnimation(LoopRequest(stance));
    if (engine::GameObject* shot = mirror->shotg.get()) shot->SetActive(true);
    return nullptr;
}

void State_ShootGlint::FinishShot() {
    if (!owner) return;
    // The hit object was moved to the spot in Enter but is switched on only now that the line has
    // arrived.
    if (Mirror* m = mirror.get())
        if (engine::GameObject* hit = m->hitg.get()) hit->SetActive(true);
    owner->canChangeTo = true;
    if (CharacterControler* other = owner->getOtherCharacter()) other->canChangeTo = otherCanChangeToSave;
    BlindingSpot* target = spot.get();
    if (!target) return;
    // Entering the spot comes first because the cast below expects the enemy to be in
    // AI_State_Glinted by then; otherwise an error is logged and no animation starts.
    target->Enter();
    auto* enemy = target->GetComponentInParent<EnemyController>();
    if (!enemy || !enemy->stateMachine) {
        engine::Log::Error("The blinding spot " + target->gameObject()->name() + " has no enemy");
        return;
    }
    if (auto* glinted = dynamic_cast<AI_State_Glinted*>(enemy->stateMachine->currentMachineState().get()))
        glinted->StartGlintAnimation();
    else
        engine::Log::Error("STATE WAS NOT CHANGED BEFOR");
}

void State_ShootGlint::Spot_onDisabled(BlindingSpot*) {
    // Acts only while this is the owner's current state, so a late signal cannot pull the child
    // out of another one.
    if (owner && owner->stateMachine && owner->currentState().get() == this)
        owner->stateMachine->SwitchState(CheckReturnState(*owner));
}

ChildStatePtr State_ShootGlint::ExecuteState(CharacterControler& o) {
    if (broken_) return CheckReturnState(o);
    // Leaving by input needs a controlled child that cantExitMirror does not hold; the spot's
    // disabled signal passes by both conditions.
    if (!o.myState.isControlled || o.myState.cantExitMirror) return nullptr;
    const GameInputEvent& e = GameInputEvent::current();
    if (e.movementChangeDown()) return CheckReturnState(o);
    // The leave key goes through a waiting state of 0.3, while a movement change leaves directly.
    // The state that follows the wait is chosen now, not after it.
    if (MirrorLeavePressed(e, 0, false)) return std::make_shared<State_WaitAndExecute>(kGlintLeaveWait, CheckReturnState(o));
    return nullptr;
}

ChildStatePtr State_ShootGlint::ExitState(CharacterControler& o) {
    if (broken_) return nullptr;
    // Repeats the unlocking done in FinishShot, for a child that leaves before the line is
    // complete.
    o.canChangeTo = true;
    if (CharacterControler* other = o.getOtherCharacter()) other->canChangeTo = otherCanChangeToSave;
    BlindingSpot* target = spot.get();
    if (target && disabledToken_) target->onDisabled.Unsubscribe(disabledToken_);
    disabledToken_ = 0;
    if (Mirror* m = mirror.get()) {
        if (m->shotg) m->shotg->SetActive(false);
        if (m->hitg) m->hitg->SetActive(false);
        m->ClearLine();
        MirrorSetBones(m, false);
    }
    MirrorRunLightExit(o);
    if (target) target->Exit();
    return nullptr;
}

}  // namespace tavlin
