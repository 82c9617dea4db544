/*
 * Turns a camera target's position, weights and references into a text record and reads them back.
 * One local struct lists the fields, so writing and reading use the same keys. References travel
 * as ids, which restoring resolves to objects again.
 */
#include "game/camera/follow/camera_target.h"

#include "game/characters/character_controler.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {
namespace {
struct CameraTargetSaveParams {
    engine::Vector3 targetPosition;
    float TargetInfluenceH = 1;
    float TargetInfluenceV = 1;
    StringTouple TargetTransform;
    StringTouple controler;
    template <class V> void SaveFields(V& v) {
        v("targetPosition", targetPosition);
        v("TargetInfluenceH", TargetInfluenceH);
        v("TargetInfluenceV", TargetInfluenceV);
        v("TargetTransform", TargetTransform);
        v("controler", controler);
    }
};
}  // namespace

std::string CameraTarget::ProcessSave() {
    CameraTargetSaveParams save;
    // TargetPosition() first refreshes _targetPosition from a live transform, so the record holds
    // where the object is now.
    save.targetPosition = TargetPosition();
    save.TargetInfluenceH = TargetInfluenceH;
    save.TargetInfluenceV = TargetInfluenceV;
    save.TargetTransform = IdOf(TargetTransform.get());
    save.controler = IdOf(controler.get());
    return RecordText(save);
}

void CameraTarget::RestoreFromSave(const std::string& savedData) {
    CameraTargetSaveParams save;
    // A record that can't be read leaves the target untouched.
    if (!ReadRecordText(savedData, save, "camera target record")) return;
    // This value counts while the transform doesn't resolve; otherwise the next TargetPosition()
    // call overwrites it.
    _targetPosition = save.targetPosition;
    TargetInfluenceH = save.TargetInfluenceH;
    TargetInfluenceV = save.TargetInfluenceV;
    TargetTransform = Resolve<engine::Transform>(save.TargetTransform);
    controler = Resolve<CharacterControler>(save.controler);
}

}  // namespace tavlin
