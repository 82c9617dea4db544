// The rides' records byte for byte, a restore that resumes the chase, and damaged records:
// a lane outside 1 to 7, a lane list not 8 long, an action or influence that is not there.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/camera/follow/pelvorn_trigger_influence.h"
#include "game/core/state_registry.h"
#include "game/mechanisms/tire_rotation.h"
#include "game/rides/bike_obstacles.h"
#include "game/rides/state_wanna.h"
#include "tests/game/rides/ride_fixture.h"

namespace tavlin::test {
namespace {

// Records name a component by two ids, t1 for its object and t2 for the component itself. The ids
// here therefore have to match those in kChaseRecord and in the expected bathtub record; renaming
// one means changing them all.
constexpr const char* kRideScene = R"({"name": "rides", "objects": [
  {"id": "table-obj", "name": "Table", "components": [
    {"type": "ReferenceTable", "id": "table", "fields": {"data": [{"$ref": "mount-save"}, {"$ref": "inf-save"}]}}]},
  {"id": "mount-id", "name": "Ride mount", "transformId": "mount-tr", "components": [
    {"type": "GA_Get_On_Bike", "id": "mount-ga"},
    {"type": "GameObjectSave", "id": "mount-save", "fields": {"values": [{"$ref": "mount-tr"}, {"$ref": "mount-save"}, {"$ref": "mount-ga"}]}}]},
  {"id": "inf-id", "name": "Influence", "transformId": "inf-tr", "components": [
    {"type": "PelvornTriggerInfluence", "id": "inf-c"},
    {"type": "GameObjectSave", "id": "inf-save", "fields": {"values": [{"$ref": "inf-tr"}, {"$ref": "inf-save"}, {"$ref": "inf-c"}]}}]}]})";

// Compared as text, so key order and number format matter. The fractions are sums of powers of
// two, such as 22.5 and 0.125, which floats hold exactly and print without stray digits. Fields
// that the first test does not set, such as currentMaxSpeed, appear with the value they have right
// after the ride starts.
constexpr const char* kChaseRecord =
    R"({"currentSpeed":25.0,"truckSpeed":22.5,"currentMaxSpeed":20.0,"realcurrentMaxSpeed":15.0,"currentRow":3,)"
    R"("changeCDtimer":0.125,"changedRowRecently":true,"basicDistance":45.0,"boostPower":2,"alreadyMovingAfterHit":false,)"
    R"("focusChange":0.25,"freezeTruckSpeed":false,"normalizeSpeed":true,"currentGirlAnimsFar":false,)"
    R"("actionID":{"t1":"mount-id","t2":"mount-ga"}})";

class RideRecordsTest : public RideTest {
protected:
    // The scene's own mount is used instead of the fixture's because its ids are the ones the
    // records refer to. Truck and scooter are not part of the scene text, so they are attached by
    // hand after loading; a restored chase needs the truck in order to place it.
    void SetUp() override {
        RideTest::SetUp();
        LoadSceneText(kRideScene);
        Step();
        sceneMount = engine::GameObject::Find("Ride mount")->GetComponent<GA_Get_On_Bike>();
        sceneMount->truckSprite = truck;
        sceneMount->bike = bike;
        inf = engine::GameObject::Find("Influence")->GetComponent<PelvornTriggerInfluence>();
    }
    // The boy's state brought back by name from a record, as a checkpoint restore does.
    void Restore(const std::string& name, const std::string& record) {
        // The state object is built from its name and record first and then forced on the boy, so
        // no action runs and the state must find its own references.
        boy->stateMachine->ForceState(RequireSavedState<CharacterControler>(name, record));
    }
    GA_Get_On_Bike* sceneMount = nullptr;
    PelvornTriggerInfluence* inf = nullptr;
};

TEST_F(RideRecordsTest, TheChaseAndItsActionWriteTheirRecordsInOrder) {
    sceneMount->Action(boy->gameObject());
    auto chase = Chase();
    ASSERT_TRUE(chase);
    chase->currentSpeed = 25;
    chase->truckSpeed = 22.5f;
    chase->currentRow = 3;
    chase->changeCDtimer = 0.125f;
    chase->changedRowRecently = true;
    chase->basicDistance = 45;
    chase->boostPower = 2;
    chase->focusChange = 0.25f;
    chase->normalizeSpeed = true;
    chase->currentGirlAnimsFar = false;
    EXPECT_EQ(chase->ProcessSave(), kChaseRecord);
    // Changed from outside so that the record shows live values of the lanes and the focus.
    sceneMount->rows[5] = true;
    sceneMount->focus = 0.375f;
    // The qualified call runs the base class's version instead of the override, which gives
    // exactly the part that is nested under baseData.
    EXPECT_EQ(sceneMount->ProcessSave(), R"({"baseData":)" + engine::DumpJson(sceneMount->GameplayAction::ProcessSave()) +
                                            R"(,"rows":[false,true,true,true,false,true,false,false],"focus":0.375})");
}

TEST_F(RideRecordsTest, ARestoredChaseResumesFromItsRecordWithTheTruckPutAhead) {
    Restore("State_Bike", kChaseRecord);
    auto chase = Chase();
    ASSERT_TRUE(chase);
    // The action is found again from the two ids in the record, not handed over by the test.
    EXPECT_EQ(chase->action.get(), sceneMount);
    EXPECT_EQ(chase->boostPower, 2);
    EXPECT_EQ(chase->currentRow, 3);
    // 45 is the record's basicDistance: the truck's place is worked out from the boy's position,
    // as the record holds no truck position.
    EXPECT_FLOAT_EQ(TruckX(), X(boy) + 45);
    Step();
    EXPECT_EQ(StateOf(boy), "State_Bike");
    EXPECT_FLOAT_EQ(chase->currentSpeed, 25);
    // The action's lanes and focus come back with its own record.
    sceneMount->rows[6] = true;
    sceneMount->focus = 0.5f;
    const std::string record = sceneMount->ProcessSave();
    // Both fields are overwritten between saving and restoring, so the values checked afterwards
    // can only come from the record.
    sceneMount->rows = GA_Get_On_Bike::DefaultRows();
    sceneMount->focus = 0;
    sceneMount->RestoreFromSave(record);
    EXPECT_TRUE(sceneMount->rows[6]);
    EXPECT_FLOAT_EQ(sceneMount->focus, 0.5f);
}

TEST_F(RideRecordsTest, DamagedRecordsAreMendedOrLeaveTheChildFreeToWalk) {
    engine::LogCapture log;
    std::string badRow = kChaseRecord;
    // 14 is the length of the replaced text, quotes included, so the rest of the record stays
    // valid. Lane 9 is out of range and is brought to the nearest allowed lane, 7, with an error.
    badRow.replace(badRow.find(R"("currentRow":3)"), 14, R"("currentRow":9)");
    Restore("State_Bike", badRow);
    EXPECT_EQ(Chase()->currentRow, 7);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "currentRow 9"));

    const std::string base = engine::DumpJson(sceneMount->GameplayAction::ProcessSave());
    sceneMount->RestoreFromSave(R"({"baseData":)" + base + R"(,"rows":[true,true,true,true,true],"focus":0.1})");
    // A short list keeps its five lanes and is filled up to eight with false.
    EXPECT_EQ(sceneMount->rows, (std::vector<bool>{true, true, true, true, true, false, false, false}));
    sceneMount->RestoreFromSave(R"({"baseData":)" + base +
                                R"(,"rows":[true,true,true,true,true,true,true,true,true,true],"focus":0.1})");
    // A list of ten is cut to eight, so code that indexes the lanes can rely on that length in
    // both cases.
    EXPECT_EQ(sceneMount->rows.size(), 8u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "rows holds 10 lanes"));

    std::string lost = kChaseRecord;
    // The first match is the component id in t2; t1 still names an existing object, so this covers
    // the case where only the component is gone.
    lost.replace(lost.find("mount-ga"), 8, "gone-ga1");
    Restore("State_Bike", lost);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no scooter action"));
    // The restore itself does not fail. The state is entered without its action, and one frame
    // later the boy is back in free movement.
    Step();
    EXPECT_EQ(StateOf(boy), "State_FreeMove");

    // The same rule for the bathtub: the object exists, the influence component does not.
    Restore("State_Wanna", R"({"infId":{"t1":"inf-id","t2":"gone"}})");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no camera influence"));
    Step();
    EXPECT_EQ(StateOf(boy), "State_FreeMove");
}

TEST_F(RideRecordsTest, TheBathtubTheObstaclesAndTheWheelWriteTheirRecords) {
    // Built directly and never entered, since writing the record needs only the influence.
    State_Wanna wanna(inf);
    EXPECT_EQ(wanna.ProcessSave(), R"({"infId":{"t1":"inf-id","t2":"inf-c"}})");
    Restore("State_Wanna", wanna.ProcessSave());
    auto restored = std::dynamic_pointer_cast<State_Wanna>(boy->currentState());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->inf.get(), inf);
    EXPECT_EQ(State_Wanna_2_Person().ProcessSave(), "");
    EXPECT_EQ(engine::GameObject::Create("Post")->AddComponent<SmallBikeObstacle>()->ProcessSave(), "a");
    EXPECT_EQ(engine::GameObject::Create("Wall")->AddComponent<BigBikeObstacle>()->ProcessSave(), "a");

    engine::GameObject* wheel = engine::GameObject::Create("Tyre");
    auto* tire = wheel->AddComponent<tireRotation>();
    // Without a sprite renderer there is no colour to read, and the record must still be written,
    // with zeros.
    EXPECT_EQ(tire->ProcessSave(), R"({"color":{"r":0.0,"g":0.0,"b":0.0,"a":0.0}})");
    auto* sprite = wheel->AddComponent<engine::SpriteRenderer>();
    sprite->SetColor({1, 0.5f, 0.25f, 0.75f});
    const std::string record = tire->ProcessSave();
    EXPECT_EQ(record, R"({"color":{"r":1.0,"g":0.5,"b":0.25,"a":0.75}})");
    // Changed to white first, so the alpha of 0.75 afterwards proves that the record was applied.
    sprite->SetColor({1, 1, 1, 1});
    tire->RestoreFromSave(record);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.75f);
    // An empty record leaves the colour as it was instead of resetting it.
    tire->RestoreFromSave("");
    EXPECT_FLOAT_EQ(sprite->color().a, 0.75f);
}

}  // namespace
}  // namespace tavlin::test
