/*
 * Lets two children work the two handles of one computer with a single stick. The first to enter
 * passes control to the other and then waits; once both are in this state, each one's step reads
 * its own axis and sends moves to the shared computer. The current pose is remembered so that
 * animations change only when the turning does.
 */
#include "game/character_states/state_mega_computer_turn.h"

#include <memory>

#include "game/character_states/child_animation.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/prop_animation.h"

namespace tavlin {

engine::GameObject* State_MegaComputer_Turn::Zone() const {
    MegaComputer* m = computer.get();
    if (!m) return nullptr;
    return isLeftRight ? m->rightTrigger.get() : m->leftTrigger.get();
}

ChildStatePtr State_MegaComputer_Turn::EnterState(CharacterControler& o) {
    MegaComputer* m = computer.get();
    if (!m) return nullptr;
    // Marks that the entry had a computer to work on; without it the exit leaves zone, handle and
    // time scale alone.
    entered_ = true;
    handle = isLeftRight ? m->rightHandle : m->leftHandle;
    if (o.movement) {
        const int facing = isLeftRight ? -1 : 1;
        if (o.movement->direction() != facing) o.movement->Flip();
    }
    idleAnim = FindTagged(o, {"hydrant", "idle"});
    idleParams = LoopRequest(idleAnim);
    if (o.animator) o.animator->SetAnimation(idleParams);
    pose_ = Pose::Idle;
    CharacterControler* other = o.getOtherCharacter();
    // This holds only for the first child to arrive, since the second finds its partner already in
    // this state. The pair is dissolved before control is switched, and a partner from a pair is
    // set waiting first.
    if (other && !other->IsInState<State_MegaComputer_Turn>()) {
        if (o.myState.roleInPair != CharacterState::Role::Alone) {
            if (other->stateMachine) other->stateMachine->SwitchState(std::make_shared<State_Wait>());
            o.myState.roleInPair = CharacterState::Role::Alone;
            other->myState.roleInPair = CharacterState::Role::Alone;
        }
        CharacterControler::SwitchCharacters(true);
    }
    if (engine::GameObject* zone = Zone()) zone->SetActive(false);
    return nullptr;
}

void State_MegaComputer_Turn::Turn(CharacterControler& o, bool right) {
    const Pose want = right ? Pose::TurnRight : Pose::TurnLeft;
    // A held stick calls this every step, and returning here keeps the loops from being started
    // again each time.
    if (pose_ == want) return;
    pose_ = want;
    const char* d = right ? "right" : "left";
    if (o.animator) o.animator->SetAnimation(LoopRequest(FindTagged(o, {"hydrant", d, "loop"})));
    // The prop turns the child's way for the boy at left-right and the girl at up-down.
    const bool boy = o.myType == CharacterType::boy;
    const bool same = isLeftRight ? boy : !boy;
    // For the boy at left-right a push to the right gives "right", while for the girl there it
    // gives "left". At up-down it is reversed: the boy pushing up gives "left" and the girl
    // "right".
    const char* e = same == right ? "right" : "left";
    PlayPropTags(handle.get(), {"hydrant", "loop", e}, true);
}

void State_MegaComputer_Turn::Rest(CharacterControler& o) {
    if (pose_ == Pose::Idle) return;
    pose_ = Pose::Idle;
    if (o.animator && idleAnim) o.animator->SetAnimation(idleAnim, false);
    PlayPropTags(handle.get(), {"hydrant", "idle"}, true);
}

ChildStatePtr State_MegaComputer_Turn::ExecuteState(CharacterControler& o) {
    MegaComputer* m = computer.get();
    if (!m) return std::make_shared<State_FreeMove>();
    const GameInputEvent& e = GameInputEvent::current();
    if (o.myState.isControlled && e.specialActionDown()) return std::make_shared<State_FreeMove>();
    CharacterControler* other = o.getOtherCharacter();
    if (!other || !other->IsInState<State_MegaComputer_Turn>()) return nullptr;
    const engine::Vector2 stick = e.leftStick();
    const float a = isLeftRight ? stick.x : stick.y;
    // Letting go of the stick while the computer is blocked keeps the turning pose; the rest pose
    // comes once the block ends.
    if (a != 0) Turn(o, a > 0);
    else if (!m->blocked) Rest(o);
    if (m->blocked) return nullptr;
    if (a > 0) m->MoveFrom(isLeftRight ? GameKeyTypes::Right : GameKeyTypes::Up);
    else if (a < 0) m->MoveFrom(isLeftRight ? GameKeyTypes::Left : GameKeyTypes::Down);
    return nullptr;
}

ChildStatePtr State_MegaComputer_Turn::ExitState(CharacterControler& o) {
    if (!entered_) return nullptr;
    if (engine::GameObject* zone = Zone()) zone->SetActive(true);
    PlayPropTags(handle.get(), {"hydrant", "idle"}, true);
    if (o.animator) o.animator->SetAnimationsTimeScale(1);
    return nullptr;
}

}  // namespace tavlin
