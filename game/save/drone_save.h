#pragma once
// DroneSave: a drone's current state (class name plus save text). Its place comes back
// through its object's transform record.
// Keys: drone, stateName, stateJSon, idParentTransform, position, rotation, scale, droneName.
#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/save/save_record.h"
#include "game/save/save_restorable.h"
#include "game/save/string_touple.h"

namespace tavlin {

class DroneController;

struct DroneSave : ISaveRestorable {
    StringTouple drone;
    std::string stateName;
    std::string stateJSon;
    StringTouple idParentTransform;  // not used by the restore
    engine::Vector3 position;        // always zero
    engine::Quaternion rotation{0, 0, 0, 0};  // always zero
    engine::Vector3 scale;           // always zero
    std::string droneName;

    DroneSave() = default;
    DroneSave(DroneController* controler, const std::string& gosId, const std::string& id);

    template <class V> void SaveFields(V& v) {
        v("drone", drone);
        v("stateName", stateName);
        v("stateJSon", stateJSon);
        v("idParentTransform", idParentTransform);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
        v("droneName", droneName);
    }
    void Restore() override;
    const char* className() const override { return "DroneSave"; }
};

}  // namespace tavlin
