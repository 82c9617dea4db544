/*
 * Applies each camera action in one call, working on the authored references or, where none is
 * needed or given, on the leading camera and the controlled child. An action that lacks its object
 * changes nothing; most then log their own object's name, so the badly authored one can be found
 * in the level. The camera work itself is left to Pelvorn, CameraSwitching, CameraAgent and
 * PelvornCinematics.
 */
#include "game/actions/camera_actions.h"

#include "engine/core/log.h"
#include "game/camera/camera_agent.h"
#include "game/camera/camera_path.h"
#include "game/camera/camera_switching.h"
#include "game/camera/follow/pelvorn_cinematics.h"
#include "game/camera/follow/pelvorn_letterbox.h"
#include "game/camera/pelvorn.h"
#include "game/characters/character_controler.h"
#include "game/mechanisms/stone_beheviour.h"
#include "game/minigames/background_fish.h"

namespace tavlin {

void GA_Set_Current_Camera::PerformedAction() {
    if (!targetCamera) {
        engine::Log::Warning("GA_Set_Current_Camera " + gameObject()->name() + " has no camera to set");
        return;
    }
    targetCamera->SetAsLeadingCamera();
    if (!setItAs2dCamera) return;
    // Either child may be absent, so each is tested on its own.
    for (CharacterControler* child : {CharacterControler::boy.get(), CharacterControler::girl.get()})
        if (child) child->camera2D = targetCamera.get();
}

void GA_Set_Camera_To_Target::PerformedAction() {
    if (insteadRemoveAllTargets) {
        if (cameraToSet) cameraToSet->RemoveAllCameraTargets(0);
        return;
    }
    if (target) CameraSwitching::SwitchCameraToCharacter(target.get());
}

void GA_Camera_Change::PerformedAction() {
    // An authored agent is moved itself; without one the controlled child's agent is.
    CameraAgent* a = agent.get();
    if (!a)
        if (CharacterControler* child = CharacterControler::currentlyControlling())
            a = child->gameObject()->GetComponent<CameraAgent>();
    if (!a) {
        engine::Log::Warning("GA_Camera_Change " + gameObject()->name() + " found no camera agent");
        return;
    }
    // An agent whose first checkpoint is already this point is left alone, so repeated uses do not
    // set the segment again.
    if (a->firstCheckpoint.get() != toPoint.get()) a->SetThePoint(toPoint.get());
}

void GA_FocusCinematicTarget::PerformedAction() {
    // Looked up anew at each use, because another camera may lead by now; a camera kept from an
    // earlier use is overwritten, even with null.
    Pelvorn* leading = Pelvorn::currentCamera.get();
    cinematics = leading ? leading->gameObject()->GetComponent<PelvornCinematics>() : nullptr;
    if (!cinematics) {
        engine::Log::Warning("GA_FocusCinematicTarget " + gameObject()->name() +
                             ": the leading camera has no cinematics");
        return;
    }
    cinematics->UseLetterbox = useLetterbox;
    if (targets.empty()) {
        if (!warned_)
            engine::Log::Warning("GA_FocusCinematicTarget " + gameObject()->name() +
                                 ": the list of targets is empty, fill it in again");
        // Later uses with an empty list still return here, but without a second message.
        warned_ = true;
        return;
    }
    if (forceStopPrevious) cinematics->Stop();
    cinematics->Play(targets, waitForInputBetweenTargets);
}

void GA_Check_Background::PerformedAction() {
    BackgroundFish* fish = objectUsing ? objectUsing->GetComponent<BackgroundFish>() : nullptr;
    if (!fish) {
        engine::Log::Warning("GA_Check_Background " + gameObject()->name() + ": the caller is no background fish");
        return;
    }
    // With changeBackground false bgA is shown and bgB hidden; with true it is the other way
    // round.
    const bool second = fish->changeBackground;
    if (fish->bgA) fish->bgA->SetActive(!second);
    if (fish->bgB) fish->bgB->SetActive(second);
}

}  // namespace tavlin
