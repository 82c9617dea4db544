#pragma once
// CameraSave: one camera rig's checkpoint record: which rig, whether it leads, where it
// stands, its size, its targets, the boundaries zone in force and the camera offset. The three
// component texts are for reading only; the restore does not use them.
// Keys: tripId, camera2DJson, tripCameraJson, numericJson, leading, cameraPosition, orthoSize,
// targets, currentBound, sizeInWorldCoords, OverallOffset, overallOffsetSet.
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/save/save_record.h"
#include "game/save/save_restorable.h"
#include "game/save/string_touple.h"

namespace tavlin {

class TripCamera;

struct CameraSave : ISaveRestorable {
    StringTouple tripId;
    std::string camera2DJson;
    std::string tripCameraJson;
    std::string numericJson;
    bool leading = false;
    engine::Vector3 cameraPosition;
    float orthoSize = 0;
    std::vector<std::string> targets;  // one camera-target record each, in list order
    StringTouple currentBound;
    engine::Vector2 sizeInWorldCoords;  // always zero
    engine::Vector2 OverallOffset;
    bool overallOffsetSet = false;      // true in every record written

    CameraSave() = default;
    CameraSave(TripCamera* trip, const std::string& gosId, const std::string& id);

    template <class V> void SaveFields(V& v) {
        v("tripId", tripId);
        v("camera2DJson", camera2DJson);
        v("tripCameraJson", tripCameraJson);
        v("numericJson", numericJson);
        v("leading", leading);
        v("cameraPosition", cameraPosition);
        v("orthoSize", orthoSize);
        v("targets", targets);
        v("currentBound", currentBound);
        v("sizeInWorldCoords", sizeInWorldCoords);
        v("OverallOffset", OverallOffset);
        v("overallOffsetSet", overallOffsetSet);
    }
    void Restore() override;
    const char* className() const override { return "CameraSave"; }
};

}  // namespace tavlin
