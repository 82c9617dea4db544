/*
 * Records a camera rig when constructed from it and puts that rig back in Restore, finding it
 * again through the saved id pair. The constructor tolerates a missing rig or follow camera and
 * leaves the fields it cannot fill at their defaults. Restore works with the follow camera
 * switched off: it rebuilds the targets, picks the leading camera and the boundaries zone, then
 * sets size, position and offset in that order. Triggers are tested last, against the finished
 * pose.
 */
#include "game/save/camera_save.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "game/camera/follow/pelvorn_forward_focus.h"
#include "game/camera/follow/pelvorn_numeric_boundaries.h"
#include "game/camera/follow/pelvorn_trigger_boundaries.h"
#include "game/camera/pelvorn.h"
#include "game/camera/trip_camera.h"
#include "game/save/record_ids.h"

namespace tavlin {
namespace {

// A component's authored fields as JSON text ("" for none), references by their file ids.
std::string CameraSaveFieldsText(const engine::Component* c) {
    if (!c) return "";
    // The lookup goes by the object's dynamic type, so a base pointer still finds the entry of the
    // derived component. A type without a registered writer gives "{}", which stays distinct from
    // "" for no component.
    const engine::ComponentType* type = engine::ComponentRegistry::Find(typeid(*c));
    if (!type || !type->write) return "{}";
    // A reference to something that is not a component is written as an empty id.
    engine::FieldWriter writer([](engine::Object* o) {
        auto* component = dynamic_cast<engine::Component*>(o);
        return component ? component->fileId() : std::string();
    });
    type->write(*c, writer);
    return engine::DumpJson(writer.result());
}

}  // namespace

CameraSave::CameraSave(TripCamera* trip, const std::string& gosId, const std::string& id)
    : tripId(gosId, id), overallOffsetSet(true) {
    // Without a rig the record still carries its ids and the offset flag, and nothing else.
    if (!trip) return;
    Pelvorn* camera = trip->GetComponent<Pelvorn>();
    auto* numeric = trip->GetComponent<PelvornNumericBoundaries>();
    camera2DJson = CameraSaveFieldsText(camera);
    tripCameraJson = CameraSaveFieldsText(trip);
    numericJson = CameraSaveFieldsText(numeric);
    leading = camera && camera->isCurrentCamera();
    cameraPosition = trip->transform()->position();
    if (auto* engineCamera = trip->GetComponent<engine::Camera>()) orthoSize = engineCamera->orthographicSize;
    if (camera) {
        for (const auto& target : *camera->CameraTargets)
            if (target) targets.push_back(target->ProcessSave());
        OverallOffset = camera->OverallOffset;
    }
    currentBound = IdOf(numeric ? numeric->CurrentBoundariesTrigger.get() : nullptr);
}

void CameraSave::Restore() {
    auto* trip = Resolve<TripCamera>(tripId);
    Pelvorn* camera = trip ? trip->GetComponent<Pelvorn>() : nullptr;
    // Without the rig or its follow camera nothing is touched; from here on both pointers hold.
    if (!camera) return;
    camera->SetEnabled(false);
    auto* numeric = trip->GetComponent<PelvornNumericBoundaries>();
    // Whatever fails below, the boundaries and a leading camera run again afterwards: two
    // enabled cameras would both move and zoom, so one that does not lead stays off.
    struct Reenable {
        PelvornNumericBoundaries* numeric;
        Pelvorn* camera;
        ~Reenable() {
            if (numeric) numeric->SetEnabled(true);
            if (camera->isCurrentCamera()) camera->SetEnabled(true);
        }
    } reenable{numeric, camera};

    // A new list instead of clearing the old one, so whoever still shares the old list does not
    // see it change.
    camera->CameraTargets = std::make_shared<CameraTargetList>();
    for (const std::string& text : targets) {
        auto target = std::make_shared<CameraTarget>();
        target->RestoreFromSave(text);
        // A target whose object is gone would hold the camera on an empty spot.
        if (!target->TargetTransform) {
            engine::Log::Warning("Camera target of " + trip->name() + " no longer resolves; left out");
            continue;
        }
        camera->CameraTargets->push_back(std::move(target));
    }
    // Boundaries stay off while the zone, size and position change below; the guard turns them on
    // again at scope exit.
    if (numeric) numeric->SetEnabled(false);
    if (leading) camera->SetAsLeadingCamera();
    // The saved zone wins; if it does not resolve, the zone the rig currently holds is applied
    // again.
    if (auto* bound = Resolve<PelvornTriggerBoundaries>(currentBound)) bound->SetBoundaries();
    else if (PelvornTriggerBoundaries* current = numeric ? numeric->CurrentBoundariesTrigger.get() : nullptr)
        current->SetBoundaries();
    auto* engineCamera = trip->GetComponent<engine::Camera>();
    // A size of 0 is the default of a rig saved without an engine camera and leaves the present
    // size alone; the finite test also stops infinity, which passes the comparison.
    if (engineCamera && orthoSize > 0 && std::isfinite(orthoSize)) {
        // Through the follow camera, so the view size it works with follows.
        if (engineCamera->orthographic) camera->UpdateScreenSize(orthoSize, 0, EaseType::Linear, true);
        else engineCamera->orthographicSize = orthoSize;
    }
    camera->ResetInfluences();
    camera->ResetMovement();
    // The saved z is not used here; only x and y come from the record.
    camera->MoveCameraInstantlyToPosition({cameraPosition.x, cameraPosition.y, 0}, false, true, false);
    if (auto* focus = trip->GetComponent<PelvornForwardFocus>()) focus->ResetMovement();
    // A record without the flag, as a default-constructed one, keeps the offset the camera already
    // has.
    if (overallOffsetSet) camera->OverallOffset = OverallOffset;
    for (const auto& ref : camera->myTriggers)
        if (BaseTrigger* trigger = ref.get()) trigger->TestTrigger();
}

}  // namespace tavlin
