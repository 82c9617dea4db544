/*
 * Lets the boy steer an aim cross while his arm and head bones turn toward it. Each frame first
 * turns the bones to where the cross stood, then, if he is controlled, moves the cross, flips him
 * to face it, and checks for a glint and for leaving. The flag success tells ExitState which way
 * he left: a glint clears it, so the bones stay on and the light zone's exit action is not run.
 * The free functions at the top hold the leaving steps apart from the class.
 */
#include "game/character_states/state_aim_mirror.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_shoot_glint.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/enemies/blinding_spot.h"
#include "game/input/input_manager.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/minigames/mirror.h"
#include "game/scripting/gameplay_action.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

constexpr float kMirrorLeaveWait = 0.3f;

bool MirrorOnTouch() {
    InputManager* input = ReadinessGate::inputManager();
    return input && input->isUsingMobile;
}

bool MirrorFacesRight(const CharacterControler& o) { return !o.movement || o.movement->isGoingRight(); }

}  // namespace

// On touch the size of the trigger value decides, so with a threshold of 0.8 and strictlyAbove
// both 0.9 and -0.9 count. Without strictlyAbove any size other than the threshold counts, so a
// threshold of 0 accepts every deflection.
bool MirrorLeavePressed(const GameInputEvent& e, float touchThreshold, bool strictlyAbove) {
    if (!MirrorOnTouch()) return e.specialActionDown();
    const float a = std::fabs(e.aimTrigger());
    return strictlyAbove ? a > touchThreshold : a != touchThreshold;
}

void MirrorRunLightExit(CharacterControler& owner) {
    if (!owner.myState.isNearLight) return;
    if (LightSource* light = owner.nearbyObjects.currentLight.get())
        if (GameplayAction* exit = light->onExit.get()) exit->Action(owner.gameObject());
}

void MirrorSetBones(Mirror* mirror, bool on) {
    if (!mirror) return;
    if (mirror->armBone) mirror->armBone->SetEnabled(on);
    if (mirror->headBone) mirror->headBone->SetEnabled(on);
}

// The angle is that of the line from the cross back to the bone, and flipped is passed as true
// when he faces right. With the bone at (0,0) and offset 10, a cross at (4,4) gives -135 + 10 =
// -125; facing left, a cross at (-4,4) gives -45 - 10 - 180 = -235, the mirrored direction.
float State_AimMirror::GetAngleTo(engine::Vector3 start, engine::Vector3 end, float offset, bool flipped) {
    const float a = std::atan2(start.y - end.y, start.x - end.x) * 180.f / std::numbers::pi_v<float>;
    return flipped ? a + offset : a - offset - 180;
}

void State_AimMirror::UpdateBoneRotations(engine::Transform* bone, engine::Vector3 target, float offset, bool fliped) {
    if (!bone) return;
    engine::Vector3 euler = bone->eulerAngles();
    euler.z = GetAngleTo(bone->position(), target, offset, fliped);
    bone->SetEulerAngles(euler);
}

// std::clamp needs first to be no greater than second; reversed bounds are undefined behaviour.
float State_AimMirror::ClampAngle(float value, float first, float second) { return std::clamp(value, first, second); }

// Works on the local angle as the transform reports it, without wrapping. For the arm's 200 to
// 300, 235 stays, 310 becomes 300 and 10 becomes 200.
void State_AimMirror::ClampLocalRotation(engine::Transform* tran, float min, float max) {
    if (!tran) return;
    engine::Vector3 local = tran->localEulerAngles();
    local.z = ClampAngle(local.z, min, max);
    tran->SetLocalEulerAngles(local);
}

ChildStatePtr State_AimMirror::EnterState(CharacterControler& o) {
    e = GameInputEvent::current();
    mirror = o.GetComponentInChildren<Mirror>(true);
    mirrorAim = mirror ? mirror->mirrorAimScript.get() : nullptr;
    if (!mirror || !mirrorAim) {
        engine::Log::Error(o.gameObject()->name() + " cannot aim the mirror: " + (mirror ? "no aim cross" : "no Mirror"));
        broken_ = true;
        return std::make_shared<State_FreeMove>();
    }
    if (o.myState.roleInPair != CharacterState::Role::Alone) {
        o.Pair(true, false);
        inPair = true;
    }
    if (LightSource* light = o.nearbyObjects.currentLight.get()) mirrorAim->SetRenderers(light->layer, light->orderInLayer);
    mirrorAim->gameObject()->SetActive(true);
    mirrorAim->SetEnabled(true);
    mirrorStance = FindTagged(o, {"Mirror", "Alone"});
    if (mirrorStance && o.animator) o.animator->SetAnimation(LoopRequest(mirrorStance));
    const engine::Vector3 at = o.transform()->position();
    // The cross starts four units in front of him: at x 10 it appears at 14 when he faces right
    // and at 6 when he faces left. It keeps its own z.
    mirrorAim->transform()->SetPosition({at.x + (MirrorFacesRight(o) ? kCrossAhead : -kCrossAhead), at.y,
                                         mirrorAim->transform()->position().z});
    MirrorSetBones(mirror.get(), true);
    delay = kLeaveDelay;
    return nullptr;
}

ChildStatePtr State_AimMirror::ExecuteState(CharacterControler& o) {
    Mirror* m = mirror.get();
    MirrorAim* cross = mirrorAim.get();
    if (broken_ || !m || !cross) return std::make_shared<State_FreeMove>();
    // Read before ModifyDirection moves the cross, so the bones follow its position from before
    // this frame's stick input.
    const engine::Vector3 target = cross->transform()->position();
    const bool right = MirrorFacesRight(o);
    if (m->armBone) {
        UpdateBoneRotations(m->armBone->transform(), target, m->mirrorAimOffset, right);
        // The clamp must follow the world rotation above, which would otherwise overwrite the
        // limited local angle.
        ClampLocalRotation(m->armBone->transform(), kArmMin, kArmMax);
    }
    if (m->headBone) UpdateBoneRotations(m->headBone->transform(), target, m->mirrorHeadOffset, right);
    if (o.movement) o.movement->CommandStop();
    e = GameInputEvent::current();
    // A boy who is not controlled stays in this state with his bones still tracking; the leave
    // delay does not run down meanwhile.
    if (!o.myState.isControlled) return nullptr;
    cross->ModifyDirection(e.leftStick());
    const float crossX = cross->transform()->position().x, boyX = o.transform()->position().x;
    // The equal case belongs to one side only: at the same x he turns from right to left and then
    // stays, instead of flipping on every frame.
    if (o.movement && ((crossX <= boyX && right) || (crossX > boyX && !right))) o.movement->Flip();
    if (e.actionButtonDown() && m->onTarget) {
        BlindingSpot* spot = m->currentTarget ? m->currentTarget->GetComponent<BlindingSpot>() : nullptr;
        if (!spot) {
            engine::Log::Error("The mirror's target " + (m->currentTarget ? m->currentTarget->name() : std::string("(none)")) +
                               " has no BlindingSpot");
        } else {
            locked = true;
            cross->SetEnabled(false);
            success = false;
            return std::make_shared<State_ShootGlint>(spot);
        }
    }
    // While the delay runs the leave key is ignored, so the press that brought him here cannot
    // also take him out. A glint can already be thrown, as it is checked above.
    if (delay > 0) {
        delay -= engine::Time::deltaTime();
        return nullptr;
    }
    if (!o.myState.cantExitMirror && MirrorLeavePressed(e, 0.8f, true))
        return std::make_shared<State_WaitAndExecute>(kMirrorLeaveWait, std::make_shared<State_FreeMove>());
    return nullptr;
}

ChildStatePtr State_AimMirror::ExitState(CharacterControler& o) {
    if (broken_) return nullptr;
    if (MirrorAim* cross = mirrorAim.get()) cross->gameObject()->SetActive(false);
    if (success) {
        MirrorSetBones(mirror.get(), false);
        MirrorRunLightExit(o);
    }
    if (inPair) o.Pair(true, false);
    return nullptr;
}

}  // namespace tavlin
