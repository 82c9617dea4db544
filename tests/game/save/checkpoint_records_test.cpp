// Checkpoint record texts, byte for byte, and their reading.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "game/save/checkpoint_data.h"
#include "game/save/checkpoint_trigger.h"
#include "game/save/sprite_renderer_save.h"

namespace tavlin {
namespace {

using json = engine::ordered_json;

// Compares records with fixed texts, reads those texts back, and checks how a whole set is
// written, ordered and read when parts of it are broken. Cases builds the single records and is
// shared by the writing and the reading tests. The id here is given to most of them, so a filled
// id is easy to tell from an unset or empty one in the expected text. The texts are the format of
// the save files, so a changed key, order or number format shows up as a failure.
const StringTouple kId{"obj", "comp"};

// The record is built by a function, not stored, so one list can hold cases of unrelated record
// types. The name appears in the message when a case fails.
struct TextCase {
    const char* name;
    std::function<std::string()> make;
    const char* text;
};

// WrittenTextsReadBackToTheSameRecords picks cases by index, for example 5 for PlayableSave and 12
// for CharacterSave. New cases belong at the end, or those indices must be changed too.
std::vector<TextCase> Cases() {
    return {
        {"TransformSave",
         [] {
             TransformSave r;
             // Numbers are written in their shortest form as a float, so 0.1f becomes 0.1, and
             // whole values keep a point, so -2 becomes -2.0.
             r.position = {1.5f, -2, 0.1f};
             r.rotation = {0, 0, 0.5f, 0.75f};
             r.localScale = {-1, 1, 1};
             r.transformID = kId;
             r.renderSortingOrder = 5;
             r.renderSortingLayer = 3;
             r.active = true;
             // StringTouple::Empty is written as two zero ids, whereas a tuple nobody set, such as
             // renderId here, is written as two empty strings. The expected text holds both forms.
             r.transformParent = StringTouple::Empty;
             r.layer = 9;
             return RecordText(r);
         },
         R"({"position":{"x":1.5,"y":-2.0,"z":0.1},"rotation":{"x":0.0,"y":0.0,"z":0.5,"w":0.75},)"
         R"("localScale":{"x":-1.0,"y":1.0,"z":1.0},"transformID":{"t1":"obj","t2":"comp"},)"
         R"("renderId":{"t1":"","t2":""},"renderSortingOrder":5,"renderSortingLayer":3,"active":true,)"
         R"("transformParent":{"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"},)"
         R"("layer":9,"dynamicParent":false})"},
        {"Rigidbody2DSave",
         [] {
             Rigidbody2DSave r;
             r.rigidbodyId = kId;
             r.bodyType = 1;
             // Floats and integers differ in the text: velocity y is written as -3.0, but bodyType
             // as 1 without a point.
             r.velocity = {0.25f, -3};
             r.angularVelocity = 90;
             r.freezeRotation = true;
             return RecordText(r);
         },
         R"({"rigidbodyId":{"t1":"obj","t2":"comp"},"bodyType":1,"velocity":{"x":0.25,"y":-3.0},)"
         R"("angularVelocity":90.0,"freezeRotation":true})"},
        {"Joint2DSave",
         [] {
             Joint2DSave r;
             r.jointId = kId;
             r.enabled = true;
             return RecordText(r);
         },
         R"({"jointId":{"t1":"obj","t2":"comp"},"enabled":true})"},
        {"ColliderSaveContainer",
         [] {
             // isTrigger is not set and is still written as false. Fields with default values are
             // never left out of a record's text in these cases.
             ColliderSaveContainer r;
             r.colliderID = kId;
             r.cEnabled = true;
             return RecordText(r);
         },
         R"({"colliderID":{"t1":"obj","t2":"comp"},"cEnabled":true,"isTrigger":false})"},
        {"AnimatorSave",
         [] {
             AnimatorSave r;
             r.animatorId = kId;
             r.animationTime = 2.25f;
             r.enabled = true;
             // The hash is a signed number, and a negative one must keep its sign.
             r.stateHash = -123;
             return RecordText(r);
         },
         R"({"animatorId":{"t1":"obj","t2":"comp"},"animationTime":2.25,"isPlaying":false,"enabled":true,)"
         R"("stateName":"","stateHash":-123})"},
        {"PlayableSave",
         [] {
             PlayableSave r;
             r.directorId = kId;
             // savedTime is a double and is also written in its shortest form, 1.1, next to
             // maxTime, whose whole value becomes 4.0.
             r.savedTime = 1.1;
             // The number is written inside an object of its own, but reading ignores it, which is
             // why this case is read back separately.
             r.asset.instanceID = 7;
             r.state = 1;
             r.maxTime = 4;
             return RecordText(r);
         },
         R"({"directorId":{"t1":"obj","t2":"comp"},"savedTime":1.1,"asset":{"instanceID":7},"state":1,"maxTime":4.0})"},
        {"VignetteAndChromaticAberrationSave",
         [] {
             VignetteAndChromaticAberrationSave r;
             r.intensity = 0.375f;
             r.blur = 0.1f;
             // The id comes last in this text although other records start with theirs. The key
             // order is fixed per record and does not follow the assignments here.
             r.scriptId = kId;
             return RecordText(r);
         },
         R"({"mode":0,"intensity":0.375,"chromaticAberration":0.0,"axialAberration":0.0,"blur":0.1,)"
         R"("blurSpread":0.0,"luminanceDependency":0.0,"blurDistance":0.0,"scriptId":{"t1":"obj","t2":"comp"}})"},
        {"MonoBehaviourSave",
         [] {
             MonoBehaviourSave r;
             r.behaviourId = kId;
             r.enabled = true;
             // A script's own data is JSON kept as a string inside the record, so its quotes are
             // escaped once more in the expected text.
             r.saveJson = R"({"used":true})";
             return RecordText(r);
         },
         R"({"behaviourId":{"t1":"obj","t2":"comp"},"enabled":true,"saveJson":"{\"used\":true}"})"},
        {"AmbientMusicSave",
         [] {
             // This record has no id, because a set holds exactly one of it, under audioSave,
             // instead of a list.
             AmbientMusicSave r;
             r.ambient_event = "Play_wind";
             r.music_state = "calm";
             return RecordText(r);
         },
         R"({"ambient_event":"Play_wind","ambient_switch_group":"","music_switch_group":"","ambient_switch":"",)"
         R"("music_event":"","music_switch":"","music_state_group":"","music_state":"calm"})"},
        {"EnemySave",
         [] {
             EnemySave r;
             r.enemyId = kId;
             // In the text both parameter strings come before both state names, unlike the order
             // of these assignments.
             r.stateParameters = "{}";
             r.stateName = "AI_State_Idle";
             r.permaStateName = "AI_PermaState_Soldier";
             r.looksRight = true;
             r.tm = 1.5f;
             r.useTmCoroutine = true;
             r.maxTime = 3;
             r.timeOutBehaviourId = StringTouple::Empty;
             r.gameObjectActive = true;
             r.wasGameObjectActiveSet = true;
             return RecordText(r);
         },
         R"({"enemyId":{"t1":"obj","t2":"comp"},"stateParameters":"{}","permaStateParameters":"",)"
         R"("stateName":"AI_State_Idle","permaStateName":"AI_PermaState_Soldier","looksRight":true,"tm":1.5,)"
         R"("useTmCoroutine":true,"maxTime":3.0,"timeOutBehaviourId":{"t1":"00000000-0000-0000-0000-000000000000",)"
         R"("t2":"00000000-0000-0000-0000-000000000000"},"gameObjectActive":true,"wasGameObjectActiveSet":true,)"
         R"("aimRifle":false})"},
        {"DroneSave",
         [] {
             DroneSave r;
             r.drone = kId;
             r.stateName = "DroneState_Patrol";
             // The rotation is not set, so the expected text has w as 0.0 too: the default is all
             // zeros, not an identity rotation.
             r.stateJSon = "{\"p\":1}";
             r.droneName = "Drone";
             return RecordText(r);
         },
         R"({"drone":{"t1":"obj","t2":"comp"},"stateName":"DroneState_Patrol","stateJSon":"{\"p\":1}",)"
         R"("idParentTransform":{"t1":"","t2":""},"position":{"x":0.0,"y":0.0,"z":0.0},)"
         R"("rotation":{"x":0.0,"y":0.0,"z":0.0,"w":0.0},"scale":{"x":0.0,"y":0.0,"z":0.0},"droneName":"Drone"})"},
        {"ItemSave",
         [] {
             // pickable is not set and is written as true, unlike the other flags in these
             // records, whose default is false.
             ItemSave r;
             r.itemId = kId;
             r.ownerId = StringTouple::Empty;
             r.wereSpriteRenderersChecked = true;
             r.srEnabled = {true, false};
             return RecordText(r);
         },
         R"({"pickable":true,"itemId":{"t1":"obj","t2":"comp"},"ownerId":{"t1":"00000000-0000-0000-0000-000000000000",)"
         R"("t2":"00000000-0000-0000-0000-000000000000"},"wereSpriteRenderersChecked":true,"srEnabled":[true,false]})"},
        {"CharacterSave",
         [] {
             // The expected text is cut at a fixed width, even in the middle of keys, and the
             // compiler joins the pieces. When a field is added, the pieces have to be edited as
             // one string.
             CharacterSave r;
             r.controlerID = kId;
             r.inPair = true;
             r.lastCharacterState.isControlled = true;
             // The role is written as its number, so Lead appears as 1. Reordering the enum would
             // change the meaning of saved files.
             r.lastCharacterState.roleInPair = CharacterState::Role::Lead;
             r.stateName = "State_Ladder";
             r.stateJson = "{}";
             r.ikConstraintMixes = {0.5f, 1};
             return RecordText(r);
         },
         R"({"controlerID":{"t1":"obj","t2":"comp"},"idParentTransform":{"t1":"","t2":""},"position":{"x":0.0,"y":0.0,"z":)"
         R"(0.0},"lightGeneratorEnabled":false,"fill":0.0,"inPair":true,"canChangeTo":false,"lastCharacterState":{"canDo2P)"
         R"(ushPull":false,"cantPair":false,"cantUnpair":false,"neverFaceOtherCharacter":false,"canDoPushPullLadder":false)"
         R"(,"currentRow":0,"isControlled":true,"isWalking":false,"isWieldingFishingRod":false,"isNearButton":false,"isNea)"
         R"(rJumpLedge":false,"isNearColumn":false,"isHitByKillObject":false,"isNearColumnMini":false,"isNearGate":false,")"
         R"(isNearHidingPlace":false,"isNearItem":false,"isNearLadderJump":false,"isNearLight":false,"isNearNarrowSpace":f)"
         R"(alse,"isNearStealthPlace":false,"isNearTeleporterPlace":false,"isNearUpLedge":false,"isNearPlatform":false,"is)"
         R"(Red":false,"isInLight":false,"insideLightLevel":false,"dontDoIdleAnims":false,"roleInPair":1,"isNearEntryPoint)"
         R"(":false,"isNearItemZone":false,"justToppeled":false,"isHiding":false,"cantExitMirror":false},"nearbyObjects":{)"
         R"("current2PullPushCollider":{"t1":"","t2":""},"currentChangePlace":{"t1":"","t2":""},"currentChest":{"t1":"","t)"
         R"(2":""},"currentJumpLedge":{"t1":"","t2":""},"currentDownLedge":{"t1":"","t2":""},"currentEnemyItemMenader":{"t)"
         R"(1":"","t2":""},"currentEntryPoint":{"t1":"","t2":""},"currentColumn":{"t1":"","t2":""},"currentHidingPlace":{")"
         R"(t1":"","t2":""},"currentItemNear":{"t1":"","t2":""},"currentLadderJump":{"t1":"","t2":""},"currentLight":{"t1")"
         R"(:"","t2":""},"currentPullPushCollider":{"t1":"","t2":""},"currentPullPushLadderCollider":{"t1":"","t2":""},"cu)"
         R"(rrentTeleporterPlace":{"t1":"","t2":""},"currentUpLedge":{"t1":"","t2":""},"currentFishingRod":{"t1":"","t2":")"
         R"("},"currentLightGenerators":[],"currentButton":[]},"cameraId":{"t1":"","t2":""},"canUseSling":false,"col":0,"s)"
         R"(tateName":"State_Ladder","stateJson":"{}","ikConstraintMixes":[0.5,1.0],"upperBodyAnimName":""})"},
        {"AnimationsSave",
         [] {
             // colA is left alone and is written as -1.0 while the other colours are 0.0, which
             // marks a record without a colour.
             AnimationsSave r;
             r.animationsId = kId;
             r.currentAnimationName = "B_IDLE";
             r.isAnimOnSecondTrack = true;
             // Empty names are written as they are, since the position in the list tells the
             // track.
             r.otherTracksState = {"", "B_WAVE", ""};
             return RecordText(r);
         },
         R"({"animationsId":{"t1":"obj","t2":"comp"},"currentAnimationName":"B_IDLE","changed":false,"transitive":false,"l)"
         R"(oop":false,"endOnHip":false,"force":false,"useZeroMixTime":false,"currentLayer":0,"order":0,"skin":"","burnAlp)"
         R"(ha":0.0,"burnDegree":0.0,"alpha":0.0,"isAnimOnSecondTrack":true,"otherTracksState":["","B_WAVE",""],"enabled":)"
         R"(false,"wasEnabledSet":false,"colR":0.0,"colG":0.0,"colB":0.0,"colA":-1.0})"},
        {"CheckpointTrigger.SaveData", [] { return RecordText(CheckpointTrigger::SaveData{true}); }, R"({"used":true})"},
        {"SpriteRendererSave.SaveData",
         [] { return RecordText(SpriteRendererSave::SaveData{1, 0.5f, 0.25f, 1, true}); },
         R"({"r":1.0,"g":0.5,"b":0.25,"a":1.0,"disabled":true})"},
    };
}

// An empty set still writes every list it can store, along with the audio record. There is no key
// for alphas, and the key order is not the order in which a set is restored.
constexpr const char* kEmptySet =
    R"({"animations":[],"colliders":[],"rigidbodies":[],"joints":[],"animators":[],"characters":[],"npcs":[],)"
    R"("items":[],"cameraSaves":[],"drones":[],"transforms":[],"monobehaviours":[],"timelines":[],)"
    R"("vignetteAndChromaticAberrations":[],"audioSave":{"ambient_event":"","ambient_switch_group":"",)"
    R"("music_switch_group":"","ambient_switch":"","music_event":"","music_switch":"","music_state_group":"",)"
    R"("music_state":""}})";

TEST(CheckpointRecords, EachRecordIsWrittenWithItsKeysInOrder) {
    // EXPECT lets the loop go on after a mismatch, so one run reports all the cases that differ.
    for (const TextCase& c : Cases()) EXPECT_EQ(c.make(), c.text) << c.name;
}

// Reading a written text and writing it again gives the same bytes (the asset reference is
// write-only, so it comes back as 0).
template <class R>
std::string Again(const std::string& text) {
    // Starts from a default record, so a field that is written but not read shows up as a
    // different text. That is why it suits only records whose fields are all read back.
    R record;
    EXPECT_TRUE(ReadRecordText(text, record, "test"));
    return RecordText(record);
}

TEST(CheckpointRecords, WrittenTextsReadBackToTheSameRecords) {
    auto cases = Cases();
    EXPECT_EQ(Again<TransformSave>(cases[0].text), cases[0].text);
    EXPECT_EQ(Again<Rigidbody2DSave>(cases[1].text), cases[1].text);
    EXPECT_EQ(Again<AnimatorSave>(cases[4].text), cases[4].text);
    EXPECT_EQ(Again<MonoBehaviourSave>(cases[7].text), cases[7].text);
    EXPECT_EQ(Again<EnemySave>(cases[9].text), cases[9].text);
    EXPECT_EQ(Again<DroneSave>(cases[10].text), cases[10].text);
    EXPECT_EQ(Again<ItemSave>(cases[11].text), cases[11].text);
    EXPECT_EQ(Again<CharacterSave>(cases[12].text), cases[12].text);
    EXPECT_EQ(Again<AnimationsSave>(cases[13].text), cases[13].text);
    // Cannot use Again: the text has instanceID 7, but the record reads back as 0, so the two
    // texts would differ.
    PlayableSave p;
    ASSERT_TRUE(ReadRecordText(cases[5].text, p, "test"));
    EXPECT_EQ(p.asset.instanceID, 0);
    // An exact comparison of doubles is right here, because the shortest written form must give
    // back the very same value.
    EXPECT_EQ(p.savedTime, 1.1);
}

// A set may hold a fading group in memory and still count as empty in the file, which is what the
// first comparison shows.
TEST(CheckpointRecords, AnEmptySetAndAnEmptyFileAreWrittenExactly) {
    CheckpointSaveParams set;
    set.alphas.emplace_back();  // gathered in memory, never written
    EXPECT_EQ(RecordText(set), kEmptySet);
    CheckpointData::SaveData file;
    EXPECT_EQ(RecordText(file), R"({"generatedParams":[]})");
    file.generatedParams.emplace_back();
    EXPECT_EQ(RecordText(file), std::string(R"({"generatedParams":[)") + kEmptySet + "]}");
}

// A set can be written in two ways, streamed by RecordText or built as a document by to_json and
// then dumped. Both must give the same bytes, so the values are chosen to be awkward.
TEST(CheckpointRecords, TheStreamedTextEqualsTheDocumentsText) {
    CheckpointSaveParams set;
    // A very small and a very large float, to make both writers agree on exponents as well as on a
    // plain 0.1.
    set.transforms.emplace_back().position = {0.1f, -2.5e-8f, 1e20f};
    // Holds a quote, a backslash, a raw tab, a byte that is not valid UTF-8, and a valid two-byte
    // letter. Both writers must escape or replace them alike.
    set.monobehaviours.emplace_back().saveJson = "{\"quote\":\"\\\"\",\"tab\":\"\t\",\"bad\":\"\xff\",\"\xc3\xa9\":1}";
    set.characters.emplace_back().ikConstraintMixes = {0.25f, 1e-3f};
    set.characters[0].lastCharacterState.roleInPair = CharacterState::Role::Follow;
    set.items.emplace_back().srEnabled = {true, false, true};
    set.timelines.emplace_back().savedTime = 0.1;
    set.cameraSaves.emplace_back().targets = {R"({"targetPosition":{"x":1,"y":2,"z":0}})"};
    set.cameraSaves[0].orthoSize = 4.5f;
    set.npcs.emplace_back().stateName = "AI_State_Idle";
    set.drones.emplace_back();
    set.animations.emplace_back().otherTracksState = {"a", "", "c"};
    json j;
    to_json(j, set);
    EXPECT_EQ(RecordText(set), engine::DumpJson(j));
}

TEST(CheckpointRecords, ASetRestoresItsListsInTheFixedOrder) {
    // The lists are filled in exactly the reverse of the expected order, so the result cannot come
    // from the order of filling.
    CheckpointSaveParams set;
    set.vignetteAndChromaticAberrations.emplace_back();
    set.timelines.emplace_back();
    set.monobehaviours.emplace_back();
    set.drones.emplace_back();
    set.npcs.emplace_back();
    set.alphas.emplace_back();
    set.cameraSaves.emplace_back();
    set.characters.emplace_back();
    set.items.emplace_back();
    set.animators.emplace_back();
    set.joints.emplace_back();
    set.rigidbodies.emplace_back();
    set.colliders.emplace_back();
    set.animations.emplace_back();
    set.transforms.emplace_back();
    std::vector<std::string> order;
    for (ISaveRestorable* r : set.GetAll()) order.push_back(r->className());
    // Transforms are restored first, although animations lead in the written text. Fading groups
    // take part as well, since they exist in memory even though no file holds them.
    EXPECT_EQ(order, (std::vector<std::string>{"TransformSave", "AnimationsSave", "ColliderSaveContainer",
                                               "Rigidbody2DSave", "Joint2DSave", "AnimatorSave", "ItemSave",
                                               "CharacterSave", "CameraSave", "AlphaSave", "EnemySave", "DroneSave",
                                               "MonoBehaviourSave", "PlayableSave",
                                               "VignetteAndChromaticAberrationSave"}));
}

TEST(CheckpointRecords, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    TransformSave t;
    ASSERT_TRUE(ReadRecordText(R"({"layer":4,"extra":[1,2]})", t, "test"));
    EXPECT_EQ(t.layer, 4);
    // An absent scale reads as zero, not as one. The restore of a transform relies on this: it
    // takes a zero scale as missing and keeps the object's own.
    EXPECT_EQ(t.localScale, (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(t.transformID, StringTouple());
    ItemSave item;
    // An empty object is a valid record with every field at its default, while an empty text,
    // checked below, is refused.
    ASSERT_TRUE(ReadRecordText("{}", item, "test"));
    EXPECT_TRUE(item.pickable);
    EXPECT_FALSE(ReadRecordText("", item, "test")) << "an empty text is no record";
}

// Damage is contained at the smallest level: a bad record costs that record and a bad list costs
// that list, while the other lists are still read.
TEST(CheckpointRecords, ASetSkipsOnlyTheRecordsThatDoNotRead) {
    // The second transform has text where a number belongs, npcs is an object instead of a list,
    // and the joint has no id, which is allowed.
    json j = json::parse(R"({"transforms":[{"layer":2},{"layer":"two"},{"layer":3}],"npcs":{"not":"a list"},
                             "alphas":[{"alphaID":{"t1":"a","t2":"b"}}],"joints":[{"enabled":true}]})");
    engine::LogCapture log;
    CheckpointSaveParams set;
    ASSERT_TRUE(set.ReadLenient(j, "stage.save"));
    ASSERT_EQ(set.transforms.size(), 2u);
    EXPECT_EQ(set.transforms[0].layer, 2);
    // The third record moves up to index 1 because the second was dropped. The logged
    // transforms[1] below counts in the file, so there it means the dropped one.
    EXPECT_EQ(set.transforms[1].layer, 3);
    EXPECT_TRUE(set.npcs.empty());
    EXPECT_TRUE(set.alphas.empty()) << "fading groups never come from a file";
    EXPECT_EQ(set.joints.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "stage.save: transforms[1]: layer:"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "stage.save: npcs: is not a list"));
    // Only a document that is not an object at all makes the read fail. The errors above were
    // logged and it still returned true.
    EXPECT_FALSE(set.ReadLenient(json::array(), "stage.save"));
}

}  // namespace
}  // namespace tavlin
