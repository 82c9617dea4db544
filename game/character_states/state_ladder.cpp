/*
 * Moves a child along a ladder by the stick and decides when it gets off. Entering stops the
 * motor, turns vertical movement off and prepares three animation requests that the later steps
 * reuse. Each step compares the child's height with the ladder's world limits and then climbs,
 * rests, hands over to the get-off state or runs the down timer. The previous stick value kept in
 * the state links one step to the next for that timer. Leaving undoes the camera limits, and the
 * save texts keep references as ids.
 */
#include "game/character_states/state_ladder.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/json.h"
#include "game/camera/camera_switching.h"
#include "game/camera/pelvorn.h"
#include "game/character_states/ladder_moves.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_get_off_ladder.h"
#include "game/character_states/state_get_on_ladder.h"
#include "game/character_states/state_wait_for_partner_ladder.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/save/record_ids.h"
#include "game/save/reference_table.h"
#include "game/save/string_touple.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

State_Ladder::State_Ladder(Ladder* l, LadderTrigger* trigger, GameplayAction* downAction, float downTime)
    : ladder(l), ladderTrigger(trigger), boyTriesToGoDownAction(downAction), boyTriesToGoDownTime(downTime) {
    // This is a length and not a height: limits of 1 and 5 give 2, wherever the ladder stands.
    if (l) midOfLadder = (l->highMax - l->lowMax) * 0.5f;
}

ChildStatePtr State_Ladder::EnterState(CharacterControler& o) {
    owner = &o;
    CharacterMotor* motor = o.movement.get();
    if (motor) {
        motor->Zero_Speed();
        if (motor->vertical) motor->vertical->SetEnabled(false);
    }
    // A state made by name or restored with an id that did not resolve has no ladder. The motor
    // has been stopped by then, but neither the ladder mode nor the camera limits have been set.
    if (!ladder) {
        engine::Log::Error("LADDER WAS NULL, WTF???");
        return std::make_shared<State_FreeMove>();
    }
    // A child restored onto the ladder has not got on through the embark, which sets the mode.
    if (motor) motor->SwitchMode(CharacterMotor::MovementMode::Ladder);
    const LadderAnim climb{.loop = true, .zeroMix = true};
    up_ = LadderRequest(o, {"Alone", "Ladder", "Climb", "Up"}, climb);
    down_ = LadderRequest(o, {"Alone", "Ladder", "Climb", "Down"}, climb);
    still_ = LadderRequest(o, {"Alone", "Ladder", "IdleLadder"}, climb);
    PlayLadder(o, up_);
    if (o.camera2D) CameraSwitching::SetLadderLimits(o.camera2D.get(), true);
    return nullptr;
}

ChildStatePtr State_Ladder::ExecuteState(CharacterControler& o) {
    if (!ladder) return std::make_shared<State_FreeMove>();
    const GameInputEvent& now = GameInputEvent::current();
    const float speed = auto_ ? static_cast<float>(autodirection) : now.leftStick().y;
    // The old stick value must be read before the record is overwritten on the next line, or the
    // timer would compare the present step with itself. A child that climbs by itself uses its
    // fixed direction for both values.
    const float previousStickY = auto_ ? static_cast<float>(autodirection) : e.leftStick().y;
    e = now;
    const float y = o.transform()->position().y;
    // The shadow shows on the lower half of the span: higher up it would lie far below.
    ShowLadderShadow(o, y < (ladder->worldLowMax() + ladder->worldHighMax()) * 0.5f);

    CharacterControler* other = o.getOtherCharacter();
    // The child hangs still while the partner is getting on or while it is not the controlled one.
    // The input record was already updated above, so the stick history stays current through the
    // pause, and the down timer is not touched.
    if ((other && other->IsInState<State_GetOnLadder>()) || !o.myState.isControlled) {
        PlayLadder(o, still_);
        return nullptr;
    }
    CharacterMotor* motor = o.movement.get();
    // The climb follows the ladder's own up direction, so a tilted ladder is climbed along its
    // length, while the limits are compared by world height alone.
    const engine::Vector3 axis = ladder->transform()->up();
    if (speed > 0) {
        // Getting off at the top leaves the lock as it is; climbing or staying clears it.
        if (!(y >= ladder->worldHighMax() && ladder->highTrigger && ladder->highTrigger->isEnabled))
            lockedTriesToGoDown = false;
        if (y < ladder->worldHighMax()) {
            readyToGetOff = false;
            if (motor) motor->Climb(axis, speed);
            PlayLadder(o, up_);
        } else if (ladder->highTrigger && ladder->highTrigger->isEnabled) {
            return GetOff(o, +1);
        }
    } else if (speed < 0) {
        if (y > ladder->worldLowMax()) {
            readyToGetOff = false;
            if (motor) motor->Climb(axis, speed);
            PlayLadder(o, down_);
        } else if (ladder->lowTrigger && ladder->lowTrigger->isEnabled) {
            return GetOff(o, -1);
        } else {
            PlayLadder(o, still_);
            if (!lockedTriesToGoDown) RunDownTimer(o, previousStickY);
        }
    } else {
        PlayLadder(o, still_);
    }
    return nullptr;
}

// Counts only steps whose previous step also had the stick down. With a hold time of 1 and steps
// of 0.25, a fresh push at the bottom sets the timer to 0 and the fourth step after it fires the
// action. Letting go needs no reset of its own, because the next push sees a previous value of 0
// and starts over.
void State_Ladder::RunDownTimer(CharacterControler& o, float previousStickY) {
    if (previousStickY < 0) timeHeldDown += engine::Time::deltaTime();
    else timeHeldDown = 0;
    if (timeHeldDown >= boyTriesToGoDownTime && boyTriesToGoDownAction) {
        boyTriesToGoDownAction->Action(o.gameObject());
        lockedTriesToGoDown = true;
        timeHeldDown = 0;
    }
}

// A leading child gets a second state to follow the get-off, in which it waits for its partner;
// for other roles that follow-up stays null. The direction is +1 for the top and -1 for the
// bottom.
ChildStatePtr State_Ladder::GetOff(CharacterControler& o, int direction) {
    ChildStatePtr next;
    if (o.myState.roleInPair == CharacterState::Role::Lead)
        next = std::make_shared<State_Wait_For_Partner_Ladder>(&o, ladder.get(), direction > 0);
    readyToGetOff = true;
    return std::make_shared<State_GetOffLadder>(&o, ladder.get(), direction, std::move(next));
}

ChildStatePtr State_Ladder::ExitState(CharacterControler& o) {
    if (o.camera2D) CameraSwitching::SetLadderLimits(o.camera2D.get(), false);
    if (o.movement) o.movement->ignoredColliders.clear();
    return nullptr;
}

std::string State_Ladder::ProcessSave() {
    engine::ordered_json out;
    out["ladder"] = IdOf(ladder.get());
    out["ladderTrigger"] = IdOf(ladderTrigger.get());
    out["boyGoesDown"] = IdOf(boyTriesToGoDownAction.get());
    out["boyGoesDownTime"] = boyTriesToGoDownTime;
    out["readyToGetOff"] = readyToGetOff;
    out["timeHeldDown"] = timeHeldDown;
    return engine::DumpJson(out);
}

void State_Ladder::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    const std::string source = "save of State_Ladder";
    // Text that does not parse, or is not an object, returns here before a field has changed, so
    // the state keeps what it had.
    auto j = engine::ParseJson(savedData, source);
    if (!j || !engine::ExpectObject(*j, source)) return;
    // An id that no longer resolves leaves the reference empty; entering then logs and leaves.
    auto idAt = [&](const char* key) {
        StringTouple id = StringTouple::Empty;
        engine::ReadKey(*j, key, id, source);
        return id;
    };
    const StringTouple ladderId = idAt("ladder"), triggerId = idAt("ladderTrigger"), downId = idAt("boyGoesDown");
    ladder = Resolve<Ladder>(ladderId);
    ladderTrigger = Resolve<LadderTrigger>(triggerId);
    boyTriesToGoDownAction = Resolve<GameplayAction>(downId);
    engine::ReadKey(*j, "boyGoesDownTime", boyTriesToGoDownTime, source);
    engine::ReadKey(*j, "readyToGetOff", readyToGetOff, source);
    engine::ReadKey(*j, "timeHeldDown", timeHeldDown, source);
}

}  // namespace tavlin
