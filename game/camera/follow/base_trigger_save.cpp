// The checkpoint record every camera zone shares.
#include "game/camera/follow/base_trigger.h"
#include "game/save/save_record.h"

namespace tavlin {
namespace {
// Holds a copy of the zone's state between the zone and its text record. ProcessSave fills it by
// position, so the order of the fields must match the order of the values there.
struct BaseTriggerSaveData {
    float _exclusiveInfluencePercentage = 0;
    bool _insideTrigger = false;
    engine::Vector2 _vectorFromPointToCenter;
    int _instanceID = 0;
    template <class V> void SaveFields(V& v) {
        v("_exclusiveInfluencePercentage", _exclusiveInfluencePercentage);
        v("_insideTrigger", _insideTrigger);
        v("_vectorFromPointToCenter", _vectorFromPointToCenter);
        v("_instanceID", _instanceID);
    }
};
}  // namespace

std::string BaseTrigger::ProcessSave() {
    return RecordText(
        BaseTriggerSaveData{_exclusiveInfluencePercentage, _insideTrigger, _vectorFromPointToCenter, _instanceID});
}

void BaseTrigger::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    // The record is read into a temporary and copied only on success, so an empty or unreadable
    // record leaves the zone as it was.
    BaseTriggerSaveData save;
    if (!ReadRecordText(savedData, save, "save of camera zone '" + name() + "'")) return;
    _exclusiveInfluencePercentage = save._exclusiveInfluencePercentage;
    // Set directly, so loading raises no enter event; the next test raises one only if the point's
    // position disagrees with this flag.
    _insideTrigger = save._insideTrigger;
    _vectorFromPointToCenter = save._vectorFromPointToCenter;
    _instanceID = save._instanceID;
}

}  // namespace tavlin
