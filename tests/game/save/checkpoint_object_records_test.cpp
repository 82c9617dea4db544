// What each kind of component gives a checkpoint set, and how its record comes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/animator.h"
#include "engine/animation/playable_director.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/image_effects.h"
#include "game/core/state_registry.h"
#include "game/enemies/drone_states.h"
#include "game/enemies/enemy_states.h"
#include "game/enemies/karabin_aim.h"
#include "game/mechanisms/item_behavior.h"
#include "game/save/game_object_save.h"
#include "engine/io/prefs.h"
#include "tests/game/save/checkpoint_fixture.h"

namespace tavlin::test {
namespace {

using engine::LogCapture;
using engine::LogType;
using engine::Vector3;

// Gathers objects into a checkpoint set, changes them and restores the set, checking the rules
// each kind of component follows on its way back. The stage has an object for each case, and the
// hierarchy matters: Box needs a parent with ids, Rifle sits below Guard because its aim is saved
// with the enemy, and ItemPart gives Item a second sprite. Restores go through written text, so a
// value that a record does not write is lost before it reaches the object. Several tests also edit
// a gathered record by hand to reach cases the stage does not produce.
constexpr const char* kStage = R"({"name": "stage", "objects": [
  {"name": "Table", "components": [{"type": "ReferenceTable"}]},
  {"id": "holder", "name": "Holder"},
  {"id": "box", "name": "Box", "layer": 9, "parent": "holder", "transform": {"position": [1, 0, 0], "scale": [2, 2, 1]},
   "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "SpriteRenderer", "fields": {"sortingOrder": 4}}]},
  {"id": "skip", "name": "Skipped", "components": [{"type": "Rigidbody2D"}]},
  {"id": "still", "name": "Still", "static": true, "components": [{"type": "BoxCollider2D"}]},
  {"id": "door", "name": "Door", "components": [{"type": "Animator", "fields": {"controller": "animators/door"}}]},
  {"id": "cut", "name": "Cutscene", "components": [{"type": "PlayableDirector", "fields": {"playableAsset": "timelines/cut"}}]},
  {"id": "fx", "name": "Effects", "components": [{"type": "NoiseAndGrain"}, {"type": "VignetteAndChromaticAberration"}]},
  {"id": "guard", "name": "Guard", "components": [{"type": "EnemyController", "fields": {"maxTime": 4}}]},
  {"id": "rifle", "name": "Rifle", "parent": "guard", "components": [{"type": "KarabinAim"}]},
  {"id": "drone", "name": "Drone", "components": [{"type": "DroneController"}, {"type": "DroneHelm"}]},
  {"id": "child", "name": "Carrier"},
  {"id": "item", "name": "Item", "components": [{"type": "ItemBehavior", "fields": {"myBox": {"$ref": "item-box"}}},
      {"type": "BoxCollider2D", "id": "item-box"}, {"type": "SpriteRenderer"}]},
  {"id": "item-part", "name": "ItemPart", "parent": "item", "components": [{"type": "SpriteRenderer"}]}]})";

class CheckpointObjectRecords : public CheckpointTest {
protected:
    // The animator and timeline files have to exist before LoadStage, since the stage refers to
    // them. The dontSaveObject flag comes after it, because the GameObjectSave exists only once
    // the stage is loaded.
    void SetUp() override {
        CheckpointTest::SetUp();
        // The clip is one second long and loops, which the animator test relies on when it
        // restores a time of more than one round.
        Write("animators/door.json", R"({"states": [{"name": "Swing", "clip": {"length": 1, "loop": true}}]})");
        Write("timelines/cut.json", R"({"duration": 4, "tracks": []})");
        LoadStage(kStage);
        Get<GameObjectSave>("Skipped")->dontSaveObject = true;
    }
    // The name may contain a subfolder, so the folders are created first; ofstream does not make
    // them. The temporary stream closes at the end of its statement, so the file is complete on
    // return.
    void Write(const std::string& name, const std::string& text) {
        std::string path = folder / ("data/" + name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    }
    // Takes a pointer that is already held, so the guard can be gathered while inactive without a
    // lookup by name. The object must have a GameObjectSave.
    static CheckpointSaveParams GatherFrom(engine::GameObject* object) {
        CheckpointSaveParams set;
        object->GetComponent<GameObjectSave>()->AddToCheckpointSaveParams(set);
        return set;
    }
    static CheckpointSaveParams Gather(const char* name) { return GatherFrom(Object(name)); }
    // Through a file's text, as a restore reads it.
    static CheckpointSaveParams ThroughText(const CheckpointSaveParams& set) {
        CheckpointSaveParams read;
        // ReadLenient also returns true when it has skipped single records, so this proves only
        // that the text as a whole was a set. A lost record shows up in the caller's own checks.
        EXPECT_TRUE(read.ReadLenient(engine::ordered_json::parse(RecordText(set)), "test.save"));
        return read;
    }
    // The checkpoint gets the set read from the text, not the caller's, so a test can edit one set
    // and restore it several times.
    static void Restore(CheckpointSaveParams set) {
        CheckpointSaveParams read = ThroughText(set);
        Get<CheckpointData>("Cp")->RestoreFromParams(read, false);
    }
    // Must run before the first Restore, which looks up "Cp" by name. A bare CheckpointData is
    // enough, since only its RestoreFromParams is used.
    void SetUpCheckpoint() { engine::GameObject::Create("Cp")->AddComponent<CheckpointData>(); }
};

// A component can give several records at once: one to the list of its own kind and one as a
// script component. The counts below follow from that.
TEST_F(CheckpointObjectRecords, EachComponentGivesTheRecordsOfEveryKindItIs) {
    EXPECT_EQ(Gather("Skipped").RecordCount(), 0u) << "dontSaveObject: not even the transform";
    CheckpointSaveParams still = Gather("Still");
    EXPECT_TRUE(still.transforms.empty()) << "static objects keep their place";
    EXPECT_EQ(still.colliders.size(), 1u);
    CheckpointSaveParams guard = Gather("Guard");
    EXPECT_EQ(guard.npcs.size(), 1u);
    EXPECT_EQ(guard.monobehaviours.size(), 2u) << "the controller and the GameObjectSave are script components";
    CheckpointSaveParams fx = Gather("Effects");
    EXPECT_EQ(fx.vignetteAndChromaticAberrations.size(), 1u);
    // The two effects and the GameObjectSave make three. NoiseAndGrain has no list of its own in a
    // set, so this one is where it is counted.
    EXPECT_EQ(fx.monobehaviours.size(), 3u);
    CheckpointSaveParams box = Gather("Box");
    EXPECT_EQ(box.rigidbodies.size(), 1u);
    EXPECT_EQ(box.monobehaviours.size(), 1u) << "the renderer gives nothing of its own";
    // The sorting order of the SpriteRenderer is stored in the transform record, so an object's
    // transform has to be saved for it to come back.
    EXPECT_EQ(box.transforms[0].renderSortingOrder, 4);
}

// Covers three cases with the same box: a full record, a record without scale and layer, and a
// parent that the record cannot name.
TEST_F(CheckpointObjectRecords, ATransformComesBackUnderItsRulesForScaleLayerAndParent) {
    SetUpCheckpoint();
    engine::GameObject* boxObject = Object("Box");
    auto* box = boxObject->transform();
    CheckpointSaveParams saved = Gather("Box");
    // Changes everything the transform record holds for this box, from parent and scale to the
    // active flag, the layer and the sorting order, before the restore.
    box->SetParent(nullptr, true);
    box->SetLocalScale({5, 5, 5});
    box->SetLocalPosition({7, 7, 0});
    boxObject->SetActive(false);
    boxObject->SetLayer(3);
    boxObject->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(0);
    Restore(saved);
    // The parent is found again through the ids in the record, since the box was detached when the
    // restore began.
    EXPECT_EQ(box->parent(), Object("Holder")->transform());
    EXPECT_EQ(box->localPosition(), (Vector3{1, 0, 0}));
    EXPECT_EQ(box->localScale(), (Vector3{2, 2, 1}));
    EXPECT_TRUE(boxObject->activeSelf());
    EXPECT_EQ(boxObject->layer(), 9);
    EXPECT_EQ(boxObject->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 4);

    // A record without scale or layer (read from a file that lacks them) leaves both.
    saved.transforms[0].localScale = {};
    // 0 is taken as "no layer in the record", just as a zero scale is taken as "no scale". If it
    // were applied, the box would leave layer 9.
    saved.transforms[0].layer = 0;
    // A scale unlike the saved (2, 2, 1), so the check shows that the restore left the current one
    // and did not fall back to an older one.
    box->SetLocalScale({5, 5, 5});
    Restore(saved);
    EXPECT_EQ(box->localScale(), (Vector3{5, 5, 5}));
    EXPECT_EQ(boxObject->layer(), 9);

    // A parent given at run time to an object without ids stays.
    auto* carrier = engine::GameObject::Create("RuntimeCarrier");
    // The carrier was created after the stage got its ids, so a record can only note that the
    // parent is dynamic, not which one it is.
    box->SetParent(carrier->transform(), true);
    CheckpointSaveParams dynamic = Gather("Box");
    EXPECT_TRUE(dynamic.transforms[0].dynamicParent);
    box->SetLocalPosition({3, 3, 0});
    Restore(dynamic);
    EXPECT_EQ(box->parent(), carrier->transform());
    // Keeping the dynamic parent does not skip the rest of the record: the local position is still
    // applied under it.
    EXPECT_EQ(box->localPosition(), (Vector3{1, 0, 0}));
}

// Three independent parts, each with a record edited by hand: a static body with a velocity, an
// animator past its first loop, and a director in two wrap modes.
TEST_F(CheckpointObjectRecords, BodiesAnimatorsAndTimelinesComeBackByTheirRules) {
    SetUpCheckpoint();
    auto* body = Get<engine::Rigidbody2D>("Box");
    body->SetBodyType(engine::RigidbodyType2D::Static);
    CheckpointSaveParams set = Gather("Box");
    // Gives the static body a velocity in the record. The body was made dynamic and moving in the
    // meantime, and must still end up static.
    set.rigidbodies[0].velocity = {4, 0};
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetVelocity({0, 1});
    Restore(set);
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Static);

    auto* animator = Get<engine::Animator>("Door");
    CheckpointSaveParams door = Gather("Door");
    ASSERT_EQ(door.animators.size(), 1u);
    // 2.25 means two full rounds and a quarter of the third. The restore keeps only the part
    // within the clip, 2.25 - 2 = 0.25, as the check below shows.
    door.animators[0].animationTime = 2.25f;
    Restore(door);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-5f);
    // The state is compared by the hash of its name, which is also how the record can hold it, in
    // stateHash.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().shortNameHash, engine::Animator::StringToHash("Swing"));

    auto* director = Get<engine::PlayableDirector>("Cutscene");
    director->Play();
    // Half of the four seconds written in SetUp, so the saved time is clearly short of maxTime.
    director->SetTime(2);
    CheckpointSaveParams half = Gather("Cutscene");
    EXPECT_EQ(half.timelines[0].maxTime, 4);
    // 1 stands for a director that was playing when it was gathered.
    EXPECT_EQ(half.timelines[0].state, 1);
    Restore(half);
    EXPECT_TRUE(director->isPlaying()) << "hold, saved half-way: untouched";
    // The time now equals maxTime while state still says playing. It is therefore the time, not
    // the state, that makes a holding director pause.
    half.timelines[0].savedTime = 4;
    Restore(half);
    EXPECT_FALSE(director->isPlaying()) << "hold, saved at the end: paused";
    // In loop mode the saved time is applied and the director plays again, although the restore
    // before this one had paused it.
    director->director().wrapMode = engine::DirectorWrapMode::Loop;
    half.timelines[0].savedTime = 1.5;
    Restore(half);
    EXPECT_TRUE(director->isPlaying());
    EXPECT_DOUBLE_EQ(director->time(), 1.5);
}

// The settings of an effect and its enabled flag follow different rules: the settings come back as
// saved, while the option can overrule the flag.
TEST_F(CheckpointObjectRecords, ImageEffectsComeBackAndPostProcessingFollowsTheOption) {
    SetUpCheckpoint();
    auto* vignette = Get<VignetteAndChromaticAberration>("Effects");
    vignette->SetSetting("intensity", 0.4f);
    vignette->SetSetting("blurSpread", 0.75f);
    CheckpointSaveParams set = Gather("Effects");
    vignette->SetSetting("intensity", 0);
    vignette->SetSetting("blurSpread", 0);
    // Set after the gather, so the record still says enabled and the option takes effect during
    // the restore. In this test the value 1 stands for post-processing switched off.
    engine::Prefs::SetInt("post_process", 1);
    Restore(set);
    // The key is removed as soon as the restore is done, so that it cannot carry over into
    // whatever runs next in the same process.
    engine::Prefs::DeleteKey("post_process");
    EXPECT_FLOAT_EQ(vignette->GetSetting("intensity"), 0.4f);
    EXPECT_FLOAT_EQ(vignette->GetSetting("blurSpread"), 0.75f);
    EXPECT_FALSE(Get<NoiseAndGrain>("Effects")->enabled()) << "saved enabled, option off";
}

// One enemy record carries the facing, the timer, two states and the rifle's aim. The test sets
// them all, saves, reverses them and restores.
TEST_F(CheckpointObjectRecords, AnEnemyComesBackWithFacingTimeOutStatesAndAim) {
    SetUpCheckpoint();
    auto* enemy = Get<EnemyController>("Guard");
    auto* aim = Get<KarabinAim>("Rifle");
    enemy->Flip();  // faces left
    enemy->tm = 1.5f;
    enemy->useTmCoroutine = true;
    // A glinted state keeps the state it interrupted.
    const std::string glintRecord =
        R"({"currentMachineStateName":"AI_State_Idle","currentMachineStateSave":"{\"idleList\":[],\"turnedRight\":false,\"doNoAnims\":false,\"playInSeq\":false}"})";
    // The record of this state contains another state: its class name and its own record as text,
    // hence the escaped quotes. Both levels must be rebuilt for the texts to match later.
    enemy->stateMachine->SwitchState(DeserializeState<EnemyController>("AI_State_Glinted", glintRecord));
    // A persistent state's record is the reference of the behaviour that built it.
    const std::string permaRecord = R"({"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"})";
    // The persistent state has its own slot beside the current one, and the enemy record stores a
    // name and parameters for each.
    enemy->stateMachine->SetPermanentState(DeserializeState<EnemyController>("AI_PermaState_Soldier", permaRecord));
    // The aim belongs to Rifle, but only Guard is gathered below, so its state has to be found
    // through the hierarchy.
    aim->SetActive(true);
    // Starts before the gather, so the error count covers the saving, and stays open to catch the
    // two messages the restore logs.
    LogCapture log;
    CheckpointSaveParams set = Gather("Guard");
    const EnemySave& saved = set.npcs[0];
    EXPECT_EQ(saved.stateName, "AI_State_Glinted");
    EXPECT_EQ(saved.stateParameters, glintRecord);
    EXPECT_TRUE(saved.aimRifle) << "the aim on a child object is seen when saving";
    EXPECT_EQ(log.Count(LogType::Error), 0);

    // Turns the enemy to the right, clears the timer, puts it in another state and lowers the aim,
    // so that each check below needs the restore.
    enemy->Flip();
    enemy->tm = 0;
    enemy->useTmCoroutine = false;
    enemy->stateMachine->SwitchState(DeserializeState<EnemyController>("AI_State_Idle", ""));
    aim->SetActive(false);
    Restore(set);
    EXPECT_FALSE(enemy->isGoingRight());
    EXPECT_FLOAT_EQ(enemy->tm, 1.5f);
    EXPECT_TRUE(enemy->useTmCoroutine);
    // The test does not change maxTime, so 4 is still the stage's value; the restore must not lose
    // it while it brings back the timer.
    EXPECT_FLOAT_EQ(enemy->maxTime, 4);
    EXPECT_TRUE(aim->active);
    auto* glinted = dynamic_cast<AI_State_Glinted*>(enemy->stateMachine->currentMachineState().get());
    ASSERT_NE(glinted, nullptr);
    // Comparing the text again checks more than the class: the interrupted state inside must also
    // have been rebuilt with the same values.
    EXPECT_EQ(glinted->ProcessSave(), glintRecord);
    auto* soldier = dynamic_cast<AI_PermaState_Soldier*>(enemy->stateMachine->persistentState().get());
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->ProcessSave(), permaRecord);
    EXPECT_TRUE(log.Contains(LogType::Log, "Enemy State restore to: AI_State_Glinted"));
    EXPECT_TRUE(log.Contains(LogType::Log, "Enemy Perma State restore to: AI_PermaState_Soldier"));
}

// Two ways for a restore to end before the states are in place: the enemy was saved inactive, or
// the record names a class that does not exist.
TEST_F(CheckpointObjectRecords, AnInactiveEnemyStopsBeforeItsStatesAndUnknownStatesFailTheRecord) {
    SetUpCheckpoint();
    engine::GameObject* guard = Object("Guard");
    auto* enemy = guard->GetComponent<EnemyController>();
    enemy->stateMachine->SwitchState(DeserializeState<EnemyController>("AI_State_Chase", ""));
    guard->SetActive(false);
    CheckpointSaveParams inactive = GatherFrom(guard);
    EXPECT_FALSE(inactive.npcs[0].gameObjectActive);
    // The enemy was in AI_State_Chase before it was switched off, yet an inactive enemy is saved
    // without a state name.
    EXPECT_EQ(inactive.npcs[0].stateName, "");
    // Switched on again, so that the restore itself has to make the guard inactive.
    guard->SetActive(true);
    Restore(inactive);
    EXPECT_FALSE(guard->activeSelf());
    EXPECT_EQ(enemy->stateMachine->currentMachineState(), nullptr);

    guard->SetActive(true);
    // A new set is gathered while the guard is active. With the inactive one the restore would
    // stop before it reached the unknown name.
    CheckpointSaveParams set = GatherFrom(guard);
    set.npcs[0].stateName = "AI_State_Teleport";  // no such enemy state
    LogCapture log;
    Restore(set);
    EXPECT_TRUE(log.Contains(LogType::Error, "EnemySave failed to restore state unknown state class 'AI_State_Teleport'"));
    EXPECT_TRUE(guard->activeSelf()) << "the steps before the state stay applied";
}

// Covers three state names in turn: a drone state, which is restored, an empty one, which clears
// the current state, and one the drone cannot use, which fails.
TEST_F(CheckpointObjectRecords, ADroneComesBackInItsStateOrCleared) {
    SetUpCheckpoint();
    auto* drone = Get<DroneController>("Drone");
    ASSERT_TRUE(drone->stateMachine && drone->helm);
    drone->stateMachine->SwitchState(DeserializeState<DroneController>("DroneState_Destroyed", ""));
    LogCapture log;
    CheckpointSaveParams set = Gather("Drone");
    EXPECT_EQ(set.drones[0].stateName, "DroneState_Destroyed");
    EXPECT_EQ(set.drones[0].droneName, "Drone");
    // Leaves the saved state first, so the check for DroneState_Destroyed depends on the restore.
    drone->stateMachine->SwitchState(DeserializeState<DroneController>("DroneState_Patrol", ""));
    Restore(set);
    EXPECT_NE(dynamic_cast<DroneState_Destroyed*>(drone->stateMachine->currentMachineState().get()), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 0);

    // An empty name is a valid record here, not a failure: the drone ends up without a current
    // state.
    set.drones[0].stateName = "";
    Restore(set);
    EXPECT_EQ(drone->stateMachine->currentMachineState(), nullptr);
    // State names are looked up per kind of controller, so a name that works for an
    // EnemyController is still unknown for a drone.
    set.drones[0].stateName = "AI_State_Idle";  // an enemy state, not a drone's
    Restore(set);
    EXPECT_TRUE(log.Contains(LogType::Error, "DroneSave failed to restore state"));
}

// The record's ownerId decides between the cases: with a holder the item is picked up again,
// without one it is released, and with a holder that is gone just the pickable flag is applied.
TEST_F(CheckpointObjectRecords, AnItemGoesBackToItsHolderOrLiesFreeWithItsSprites) {
    SetUpCheckpoint();
    auto* item = Get<ItemBehavior>("Item");
    auto* part = Get<engine::SpriteRenderer>("ItemPart");
    item->PickedUp(Object("Carrier"), false, false, true, 1, false);
    EXPECT_EQ(Object("Item")->transform()->parent(), Object("Carrier")->transform());
    CheckpointSaveParams held = Gather("Item");
    EXPECT_FALSE(held.items[0].ownerId.IsNull());

    // Undoes both sides of the pick-up, the parent and the owner, so the restore has to hand the
    // item over again.
    Object("Item")->transform()->SetParent(nullptr, true);
    item->owner = nullptr;
    Restore(held);
    EXPECT_EQ(item->owner.get(), Object("Carrier"));
    // A held item has its box switched off, and picking it up through the restore has the same
    // effect.
    EXPECT_FALSE(item->myBox->enabled());

    // Clearing just the owner makes the next record a free one, while the sprite and the box keep
    // the state they had when the item was held.
    item->owner = nullptr;
    part->SetEnabled(false);
    CheckpointSaveParams free = Gather("Item");
    EXPECT_EQ(free.items[0].srEnabled, (std::vector<bool>{false, false})) << "the held item hid its own sprite";
    // The list follows the renderers, the item's own first and then ItemPart's. Two different
    // values show that each entry reaches its own renderer.
    free.items[0].srEnabled = {true, false};
    // Held again, so that the restore has to release the item, switch its box on and show its
    // sprite.
    item->PickedUp(Object("Carrier"), false, false, true, 1, false);
    Restore(free);
    EXPECT_EQ(item->owner.get(), nullptr);
    EXPECT_TRUE(item->myBox->enabled());
    EXPECT_TRUE(Get<engine::SpriteRenderer>("Item")->enabled());
    EXPECT_FALSE(part->enabled());

    // Detached before the carrier is destroyed, so that the item does not go with its parent.
    item->transform()->SetParent(nullptr, true);
    engine::DestroyNow(Object("Carrier"));
    // The held record now names an object that no longer exists. Changing pickable gives the
    // restore one value that can still be seen to arrive.
    held.items[0].pickable = false;
    Restore(held);
    EXPECT_FALSE(item->pickable) << "only the flag when the holder is gone";
}

}  // namespace
}  // namespace tavlin::test
