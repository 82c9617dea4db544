/*
 * Makes one child's rig the leading camera and settles what has to change with it: targets, zoom
 * and ladder limits. SwitchCameraToCharacter runs the whole hand-over, asking FindProperTarget
 * what to follow and CalcCameraCut whether to jump when the rig already leads. The zoom travels
 * through zoomData on the characters, stored on the child being left and restored on a later
 * switch back.
 */
#include "game/camera/camera_switching.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/camera/follow/pelvorn_forward_focus.h"
#include "game/camera/follow/pelvorn_limits.h"
#include "game/camera/follow/pelvorn_trigger_zoom.h"
#include "game/camera/pelvorn.h"
#include "game/character_states/state_get_off_ladder.h"
#include "game/character_states/state_get_on_ladder.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_play_anim.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/input/mobile_input.h"

namespace tavlin {

void CameraSwitching::SwitchCameraToCharacter(CharacterControler* lead) {
    if (!lead) return;
    CharacterControler* other = lead->getOtherCharacter();
    // A child that is its own partner is alone, so there is nobody to keep the current zoom for.
    if (other == lead) other = nullptr;
    Pelvorn* leadCamera = lead->camera2D.get();
    if (!leadCamera) {
        engine::Log::Warning("No follow camera to hand to " + lead->gameObject()->name());
        return;
    }

    bool alreadyFollowing = false;
    const CameraTargetList& own = *leadCamera->CameraTargets;
    // When the rig follows this child and leads as well, the switch is already done. If it follows
    // but does not lead, its targets are kept and it is only made the leader.
    if (!own.empty() && own.front() && own.front()->TargetTransform.get() == lead->transform()) {
        if (leadCamera == Pelvorn::currentCamera.get()) return;
        alreadyFollowing = true;
    }

    if (MobileInput* touch = MobileInput::Instance()) touch->UpdateAimButtonsState(false);

    // Without a leader the child's own camera takes the place of the current one.
    Pelvorn* current = Pelvorn::currentCamera.get();
    if (current && other)
        for (const auto& ref : current->myTriggers)
            if (auto* zoom = dynamic_cast<PelvornTriggerZoom*>(ref.get())) {
                // Taken before the targets and the leading camera change, while the current rig
                // still shows the other child's view. The first zoom trigger found is the one
                // stored.
                other->zoomData = zoom->GatherTempData();
                break;
            }

    Pelvorn* retarget = current ? current : leadCamera;
    if (!alreadyFollowing) {
        retarget->RemoveAllCameraTargets(0);
        retarget->AddCameraTarget(FindProperTarget(lead), 1, 1, 0, {});
    }

    const engine::Vector3 at = lead->transform()->position();
    // Three ways to arrive: another rig takes the lead and jumps to the child unless it already
    // follows it, the leading rig jumps when the children are far apart, and otherwise it is only
    // reset.
    if (current != leadCamera) {
        leadCamera->SetAsLeadingCamera();
        if (!alreadyFollowing) leadCamera->MoveCameraInstantlyToPosition({at.x, at.y, 0}, true, true, false);
    } else if (CalcCameraCut::ShouldCut(leadCamera)) {
        leadCamera->MoveCameraInstantlyToPosition({at.x, at.y, 0}, true, true, true);
        if (auto* focus = leadCamera->GetComponent<PelvornForwardFocus>()) focus->OnReset();
    } else {
        leadCamera->ResetWithTriggers();
    }

    // Comes after the camera has been placed, and brings back the zoom stored when this child was
    // last left.
    if (lead->zoomData) lead->zoomData->Restore(lead);
    // Called for both outcomes, so a switch to a child off the ladder also lifts limits left from
    // an earlier one.
    SetLadderLimits(leadCamera, dynamic_cast<const State_Ladder*>(lead->currentState().get()) != nullptr);
}

// A null state fails all three casts, and a missing animator or hip bone falls back too, so a
// non-null child yields its own transform in those cases.
engine::Transform* CameraSwitching::FindProperTarget(CharacterControler* targ) {
    if (!targ) return nullptr;
    const ChildState* state = targ->currentState().get();
    const bool animated = dynamic_cast<const State_GetOffLadder*>(state) ||
                          dynamic_cast<const State_GetOnLadder*>(state) || dynamic_cast<const State_Play_Anim*>(state);
    if (animated && targ->animator && targ->animator->hipBone) return targ->animator->hipBone;
    return targ->transform();
}

void CameraSwitching::SetLadderLimits(Pelvorn* camera2D, bool val) {
    if (!camera2D) return;
    auto* distance = camera2D->GetComponent<PelvornLimitDistance>();
    if (!distance) return;
    // val only switches the limits on or off; the numbers 0.1 and 0 are written either way and
    // replace whatever the components held.
    distance->LimitHorizontalCameraDistance = val;
    distance->MaxHorizontalTargetDistance = 0.1f;
    auto* speed = camera2D->GetComponent<PelvornLimitSpeed>();
    // The focus is reached only when both limit components exist.
    if (!speed) return;
    speed->LimitHorizontalSpeed = val;
    speed->MaxHorizontalSpeed = 0;
    if (auto* focus = camera2D->GetComponent<PelvornForwardFocus>()) focus->MaintainInfluenceOnStop = !val;
}

// Each axis has its own switch and distance, and one of them is enough. With horizontalDistance
// 15, children at x = 2 and x = 20 are 18 apart and cause a cut; exactly 15 does not. A missing
// child means no cut.
bool CalcCameraCut::ShouldCut(const Pelvorn* camera2D) {
    CharacterControler* girl = CharacterControler::girl.get();
    CharacterControler* boy = CharacterControler::boy.get();
    if (!camera2D || !girl || !boy) return false;
    const engine::Vector3 g = girl->transform()->position(), b = boy->transform()->position();
    const bool cutH = camera2D->cutOnHorizontalDistance && std::fabs(g.x - b.x) > camera2D->horizontalDistance;
    const bool cutV = camera2D->cutOnVerticalDistance && std::fabs(g.y - b.y) > camera2D->verticalDistance;
    return cutH || cutV;
}

}  // namespace tavlin
