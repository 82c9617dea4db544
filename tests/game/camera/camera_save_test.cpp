// The camera's checkpoint records: the rig's record as written, and its restore (leading or
// not, with its boundaries zone lost), and the zones' and the follow camera's own records.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/camera/follow/pelvorn_numeric_boundaries.h"
#include "game/camera/follow/pelvorn_trigger_boundaries.h"
#include "game/camera/follow/pelvorn_trigger_zoom.h"
#include "game/camera/pelvorn.h"
#include "game/camera/trip_camera.h"
#include "game/save/camera_save.h"
#include "game/save/game_object_save.h"
#include "tests/game/save/checkpoint_fixture.h"

namespace tavlin::test {
namespace {

// A rig at (2, 1) following Hero, with two boundaries zones (the west one starting) and a
// zoom zone around Hero.
constexpr const char* kCameraStage = R"({"name": "stage", "objects": [
  {"name": "Table", "components": [{"type": "ReferenceTable"}]},
  {"id": "hero", "name": "Hero", "transform": {"position": [2, 0, 0]}},
  {"id": "rig", "name": "Rig", "transform": {"position": [2, 1, -10]}, "components": [
    {"type": "Camera", "id": "rig-cam", "fields": {"orthographic": true, "orthographicSize": 4}},
    {"type": "Pelvorn", "id": "rig-pelvorn", "fields": {"StartCamera": true, "OverallOffset": [0, 1.5]}},
    {"type": "TripCamera", "id": "rig-trip", "fields": {"cameraMain": {"$ref": "rig-cam"}}},
    {"type": "PelvornNumericBoundaries", "id": "rig-bounds"}]},
  {"id": "other", "name": "Other rig", "transform": {"position": [50, 1, -10]}, "components": [
    {"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 4}},
    {"type": "Pelvorn", "id": "other-pelvorn"},
    {"type": "TripCamera", "id": "other-trip"}]},
  {"id": "west", "name": "West", "transform": {"position": [0, 0, 0], "scale": [20, 20, 1]}, "components": [
    {"type": "PelvornTriggerBoundaries", "id": "west-zone", "fields": {"Pelvorn": {"$ref": "rig-pelvorn"},
      "AreBoundariesRelative": false, "UseTopBoundary": false, "UseBottomBoundary": false,
      "LeftBoundary": -30, "RightBoundary": 30, "SetAsStartingBoundaries": true}}]},
  {"id": "east", "name": "East", "transform": {"position": [100, 0, 0], "scale": [20, 20, 1]}, "components": [
    {"type": "PelvornTriggerBoundaries", "id": "east-zone", "fields": {"Pelvorn": {"$ref": "rig-pelvorn"},
      "AreBoundariesRelative": false, "UseTopBoundary": false, "UseBottomBoundary": false,
      "LeftBoundary": 80, "RightBoundary": 120}}]},
  {"id": "zoom", "name": "Zoom", "transform": {"position": [2, 0, 0], "scale": [6, 6, 1]}, "components": [
    {"type": "PelvornTriggerZoom", "id": "zoom-zone", "fields": {"Pelvorn": {"$ref": "rig-pelvorn"}, "TargetZoom": 2}}]}]})";

// The stage, once loaded, gives the rig its camera and two zones, and Hero is added as a target by
// code because the stage authors none. Tests take a record from this running state, disturb the
// scene, then restore and compare. The two pointers belong to objects of the loaded stage and are
// valid only after SetUp.
class CameraSaveTest : public CheckpointTest {
protected:
    void SetUp() override {
        CheckpointTest::SetUp();
        LoadStage(kCameraStage);
        rig = Get<TripCamera>("Rig");
        cam = Get<Pelvorn>("Rig");
        cam->AddCameraTarget(Object("Hero")->transform());
        // The steps let the triggers act: afterwards the west zone is the current boundary and the
        // zoom zone has started its routine. The records below depend on both.
        Step(2);
    }
    // The record is keyed by two ids, the object's from its GameObjectSave and the component's own
    // file id, which come out as t1 "rig" and t2 "rig-trip". The save component is used without a
    // null check, so the rig must carry one by now.
    CameraSave Record() const {
        const GameObjectSave* save = rig->GetComponent<GameObjectSave>();
        return CameraSave(rig, save->id(), rig->fileId());
    }
    // Writes the record to text and reads it back, so the restore tests work on what the text
    // really carries and a field lost in writing shows up. A failed read is reported but does not
    // stop the test; the record is returned as far as it was filled.
    static CameraSave ThroughText(const CameraSave& record) {
        CameraSave read;
        EXPECT_TRUE(ReadRecordText(RecordText(record), read, "test"));
        return read;
    }
    TripCamera* rig = nullptr;
    Pelvorn* cam = nullptr;
};

TEST_F(CameraSaveTest, TheRigsRecordIsWrittenKeyByKey) {
    // Held where it stands, with its starting size (the zoom zone has begun to zoom).
    cam->SetEnabled(false);
    // Place and size are set by hand so that the record holds exact numbers, not whatever the
    // following and zooming had reached by the second step.
    cam->transform()->SetPosition({2, 1, -10});
    cam->UpdateScreenSize(4, 0, EaseType::Linear, true);
    const CameraSave record = Record();
    const std::string text = RecordText(record);
    // rfind with start position 0 can match only at the beginning, so this is a prefix check. The
    // nested camera and numeric JSON in the middle is not compared in full; just its opening is
    // looked for.
    EXPECT_EQ(text.rfind(R"({"tripId":{"t1":"rig","t2":"rig-trip"},"camera2DJson":"{)", 0), 0u) << text;
    // The stage gives Hero's transform no id of its own, so the id is read from the object and
    // spliced into the expected text.
    const std::string heroTransform = Object("Hero")->transform()->fileId();
    // Each target is stored as a string that itself holds JSON, hence the escaped quotes.
    // "leading" is true although the camera component was switched off above, so it does not
    // simply mirror the enabled flag. The key order is part of the expectation.
    const std::string tail = R"("leading":true,"cameraPosition":{"x":2.0,"y":1.0,"z":-10.0},"orthoSize":4.0,)"
                             R"("targets":["{\"targetPosition\":{\"x\":2.0,\"y\":0.0,\"z\":0.0},\"TargetInfluenceH\":1.0,)"
                             R"(\"TargetInfluenceV\":1.0,\"TargetTransform\":{\"t1\":\"hero\",\"t2\":\")" +
                             heroTransform + R"(\"},)"
                             R"(\"controler\":{\"t1\":\"00000000-0000-0000-0000-000000000000\",)"
                             R"(\"t2\":\"00000000-0000-0000-0000-000000000000\"}}"],)"
                             R"("currentBound":{"t1":"west","t2":"west-zone"},"sizeInWorldCoords":{"x":0.0,"y":0.0},)"
                             R"("OverallOffset":{"x":0.0,"y":1.5},"overallOffsetSet":true})";
    // Both sizes are unsigned: were the text shorter than the tail, the subtraction would wrap and
    // substr would throw, so the test has to stop here.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_NE(text.find(R"("numericJson":"{)"), std::string::npos);

    auto* west = Get<PelvornTriggerBoundaries>("West");
    // Hero at x 2 stands inside the west zone, which is 20 wide around 0, so the trigger reads as
    // inside. The instance id is given at run time and must be read from the object.
    EXPECT_EQ(west->ProcessSave(), R"({"_exclusiveInfluencePercentage":0.0,"_insideTrigger":true,)"
                                   R"("_vectorFromPointToCenter":{"x":0.0,"y":0.0},"_instanceID":)" +
                                       std::to_string(west->GetInstanceID()) + "}");
}

TEST_F(CameraSaveTest, ARestoreBringsBackTargetsPlaceBoundsAndOffset) {
    CameraSave record = ThroughText(Record());
    auto* numeric = Get<PelvornNumericBoundaries>("Rig");
    auto* east = Get<PelvornTriggerBoundaries>("East");
    // Boundaries, targets, offset and place are moved away from the recorded values, so each check
    // after the restore can pass only if the restore put that value back.
    east->SetBoundaries();
    cam->RemoveAllCameraTargets();
    cam->OverallOffset = {3, 3};
    cam->transform()->SetPosition({60, 9, -10});
    record.Restore();
    EXPECT_TRUE(cam->enabled());
    EXPECT_TRUE(numeric->enabled());
    ASSERT_EQ(cam->CameraTargets->size(), 1u);
    EXPECT_EQ((*cam->CameraTargets)[0]->TargetTransform.get(), Object("Hero")->transform());
    EXPECT_EQ(numeric->CurrentBoundariesTrigger.get(), Get<PelvornTriggerBoundaries>("West"));
    EXPECT_FLOAT_EQ(numeric->LeftBoundary, -30);
    // The jump adds the offset in force then (3, 3); the saved offset follows.
    EXPECT_NEAR(cam->transform()->position().x, record.cameraPosition.x + 3, 1e-4f);
    EXPECT_NEAR(cam->transform()->position().y, record.cameraPosition.y + 3, 1e-4f);
    // The order matters: had the offset been put back before the jump, the camera would have
    // landed (0, 1.5) from the recorded place and not (3, 3).
    EXPECT_EQ(cam->OverallOffset, (engine::Vector2{0, 1.5f}));
}

TEST_F(CameraSaveTest, ALostZoneFallsBackAndARigThatDidNotLeadStaysOff) {
    CameraSave record = ThroughText(Record());
    auto* numeric = Get<PelvornNumericBoundaries>("Rig");
    auto* east = Get<PelvornTriggerBoundaries>("East");
    east->SetBoundaries();
    // The ids match nothing in the stage. East is the current zone when the restore runs, so its
    // left edge of 80 is expected to stay, not west's -30.
    record.currentBound = {"gone", "gone-zone"};
    record.targets.push_back(R"({"TargetTransform":{"t1":"gone","t2":"gone-transform"}})");
    // The record now holds three targets: Hero, a well-formed one whose ids resolve to nothing,
    // and one that is not JSON. Hero was still followed before the restore, so a count of 1 also
    // shows that he is not added twice.
    record.targets.push_back("not a record");
    record.Restore();
    EXPECT_EQ(numeric->CurrentBoundariesTrigger.get(), east) << "the numeric boundaries' own zone holds";
    EXPECT_FLOAT_EQ(numeric->LeftBoundary, 80);
    EXPECT_EQ(cam->CameraTargets->size(), 1u) << "targets that do not resolve are left out";

    auto* other = Get<Pelvorn>("Other rig");
    other->SetAsLeadingCamera();
    // The same record is restored again with only this flag changed. The numeric boundaries come
    // back on even when the camera itself is left off.
    record.leading = false;
    record.Restore();
    EXPECT_FALSE(cam->enabled()) << "a rig that did not lead is left off";
    EXPECT_TRUE(other->enabled());
    EXPECT_TRUE(numeric->enabled());
    record.leading = true;
    record.Restore();
    EXPECT_TRUE(cam->enabled()) << "a rig that led leads again";
    EXPECT_FALSE(other->enabled());
}

TEST_F(CameraSaveTest, AZoomZoneSavedMidRoutineRestartsItAndOwnsTheZoom) {
    auto* zoom = Get<PelvornTriggerZoom>("Zoom");
    Step(3);
    // If the zoom had already finished, a restart could not be told from a zoom that was simply
    // done, so the test stops unless the routine is still under way.
    ASSERT_TRUE(zoom->insideCheck());
    ASSERT_TRUE(zoom->insideDidntFinished);
    const std::string text = zoom->ProcessSave();
    // Stopping the routine and clearing the owner id leaves the zone's saved text as the only
    // source from which the restore can resume. The zoom then has to go from the stage's
    // half-height of 4 down to 2.
    zoom->ClearRoutine();
    cam->CurrentZoomTriggerID = 0;
    zoom->RestoreFromSave(text);
    EXPECT_EQ(cam->CurrentZoomTriggerID, zoom->_instanceID);
    EXPECT_TRUE(zoom->insideDidntFinished);
    Step(120);
    EXPECT_NEAR(cam->HalfHeight(), 2, 0.05f) << "the restarted routine zooms on";

    // Opened only now, so an error counted here comes from the broken text. The bad JSON is
    // expected to be logged, not thrown out of the restore.
    engine::LogCapture log;
    zoom->RestoreFromSave("{broken");
    EXPECT_GT(log.Count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace tavlin::test
