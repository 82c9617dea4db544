// The saved records of the enemy states and the rifle aim: each written byte for byte, read
// back through the state registry, and the rules for states held inside others.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "game/enemies/karabin_aim.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace tavlin::test {
namespace {

// Text that stands for an unset reference in the expected records. The records are compared as
// whole strings, so the order of the two keys and the absence of spaces are part of the check.
constexpr const char* kNone = R"({"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"})";

// Replaces one "@" at a time and searches again from the start. The loop ends because the inserted
// text holds no "@"; for the same reason a record here can't use "@" as ordinary data. For
// example, {"p":@} becomes {"p":{"t1":...,"t2":...}}.
std::string WithNone(std::string text) {
    for (size_t at = text.find("@"); at != std::string::npos; at = text.find("@")) text.replace(at, 1, kNone);
    return text;
}

// A registered name, a builder for the state and the exact record it must give. The builder is
// called inside the test loop, so a case's state lives for one pass.
struct RecordCase {
    const char* name;
    std::function<StatePtr<EnemyController>()> make;
    std::string text;  // "@" stands for the empty reference
};

class EnemyRecordsTest : public EnemyTest {};

TEST_F(EnemyRecordsTest, EachRecordIsWrittenInItsKeyOrderAndReadBackThroughTheRegistry) {
    const std::vector<RecordCase> cases = {
        {"AI_State_Idle",
         [] {
             ListOfStrings entry;
             entry.tags = {"idle", "look"};
             auto s = std::make_shared<AI_State_Idle>(std::vector<ListOfStrings>{entry}, true, false);
             // Set by hand because the constructor call doesn't cover it. A blank idle writes
             // false here, as the nested idle records below show, so true proves that the value is
             // carried.
             s->playInSeq = true;
             return s;
         },
         R"({"idleList":[{"id":@,"tags":["idle","look"]}],"turnedRight":true,"doNoAnims":false,"playInSeq":true})"},
        {"AI_State_Flipping", [] { return std::make_shared<AI_State_Flipping>(1.5f, 0.1f, nullptr, true); },
         R"({"diffrent":true,"ga":@,"timeLeft":1.5,"timeRight":0.1,"timeToFlip":0.0,"doAnims":true})"},
        {"AI_State_WaitAndExecute",
         [] {
             // The held idle goes into the record as a name plus its own record packed in a
             // string, which is why its quotes are escaped in the expected text.
             auto s = std::make_shared<AI_State_WaitAndExecute>(2.f, std::make_shared<AI_State_Idle>());
             s->currentTime = 0.25f;
             return s;
         },
         R"({"time":2.0,"currentTime":0.25,"nextStateName":"AI_State_Idle","nextStateSave":"{\"idleList\":[],\"turnedRight\":false,\"doNoAnims\":false,\"playInSeq\":false}"})"},
        {"AI_State_Transition", [] { return std::make_shared<AI_State_Transition>(nullptr); }, R"({"nextPoint":@})"},
        {"AI_State_Success",
         [] { return std::make_shared<AI_State_Success>(std::make_shared<AI_State_GoBackToPoint>(4.5f, nullptr)); },
         R"({"fallbackStateName":"AI_State_GoBackToPoint","fallbackStateSave":"{\"lastWaypoint\":0,\"startingpoint\":4.5}"})"},
        {"AI_State_OnFailure", [] { return std::make_shared<AI_State_OnFailure>(std::make_shared<AI_State_Idle>()); }, ""},
        {"AI_State_GoToPoint",
         [] { return std::make_shared<AI_State_GoToPoint>(nullptr, 7.5f, true, "walk", true, 0.5f, 3.f, true); },
         R"({"p":@,"dontInteruptOtherAnims":true,"transitionPoint":0.0,"movingSpeed":7.5,"customTag":true,"tag":"walk","shouldDeccelerate":true,"decc":0.5,"slowdownDist":3.0,"moveFree":false})"},
        {"AI_State_GoToPoint_Drone",
         [] {
             // The drone takes a list of tags where the walking state takes one string, and its
             // record has no dontInteruptOtherAnims or moveFree key. The negative speed is written
             // as given.
             return std::make_shared<AI_State_GoToPoint_Drone>(nullptr, -1.f, true, std::vector<std::string>{"fly", "fast"},
                                                               false, 0.f, 0.f);
         },
         R"({"p":@,"transitionPoint":0.0,"movingSpeed":-1.0,"customTag":true,"tag":["fly","fast"],"shouldDeccelerate":false,"decc":0.0,"slowdownDist":0.0})"},
        {"AI_State_GoBackToPoint", [] { return std::make_shared<AI_State_GoBackToPoint>(-12.25f, nullptr); },
         R"({"lastWaypoint":0,"startingpoint":-12.25})"},
        {"AI_State_Move_Search", [] { return std::make_shared<AI_State_Move_Search>(nullptr); }, R"({"point":@})"},
    };
    // The text is checked first and the round trip second: the restored state is written again and
    // both texts compared, so the states need no equality operator. A field that isn't written is
    // not covered.
    for (const RecordCase& c : cases) {
        StatePtr<EnemyController> state = c.make();
        const SerializedState saved = SerializeState<EnemyController>(state.get());
        EXPECT_EQ(saved.name, c.name);
        EXPECT_EQ(saved.json, WithNone(c.text)) << c.name;
        StatePtr<EnemyController> back = DeserializeState<EnemyController>(c.name, saved.json);
        // Stops the test on a missing state, because the next line writes it out again.
        ASSERT_TRUE(back) << c.name;
        // The failure state writes an empty record although it holds an idle, so for that case
        // this compares two empty texts.
        EXPECT_EQ(SerializeState<EnemyController>(back.get()).json, saved.json) << c.name;
    }
}

TEST_F(EnemyRecordsTest, HeldStatesComeOnlyFromTheRegistryNeverPersistentAndAtMostEightDeep) {
    engine::LogCapture log;
    // Builds the record of a state that holds another. Dumping the JSON escapes the inner text, so
    // passing a result back in as the save adds one more level.
    auto held = [](const std::string& name, const std::string& save) {
        engine::ordered_json j;
        j["fallbackStateName"] = name;
        j["fallbackStateSave"] = save;
        return engine::DumpJson(j);
    };
    struct Case {
        const char* what;
        std::string name;
        std::string save;
        bool kept;
        const char* error;
    };
    for (const Case& c : {Case{"an enemy state", "AI_State_Idle", "", true, nullptr},
                          Case{"a child state", "State_Wait", "", false, "Unknown class 'State_Wait'"},
                          Case{"a persistent state", "AI_PermaState_Soldier", "", false, "A persistent state cannot be held"}}) {
        // The outer state must come back even when the held one is refused; the refusal shows as a
        // null fallbackState. The log isn't cleared between the cases, which works because each
        // refusal has its own message.
        auto back = DeserializeState<EnemyController>("AI_State_Fallback", held(c.name, c.save));
        auto* fallback = dynamic_cast<AI_State_Fallback*>(back.get());
        ASSERT_TRUE(fallback) << c.what;
        EXPECT_EQ(fallback->fallbackState != nullptr, c.kept) << c.what;
        if (c.error) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error)) << c.what;
        }
    }
    // A success holding eight successes holding an idle: eight held levels come back, the
    // ninth (the idle) is dropped.
    std::string text = held("AI_State_Idle", "");
    // The first text holds the idle and each pass wraps it in one more success. With the outer
    // state made below, that gives nine successes in a row, and the idle is the ninth held state.
    for (int i = 0; i < 8; ++i) text = held("AI_State_Success", text);
    log.Clear();
    auto outer = DeserializeState<EnemyController>("AI_State_Success", text);
    int depth = 0;
    // A second owner that walks inwards while outer keeps the whole chain alive, so moving it on
    // can't free the state being read.
    StatePtr<EnemyController> at = outer;
    while (auto* f = dynamic_cast<AI_State_Fallback*>(at.get())) {
        at = f->fallbackState;
        ++depth;
    }
    // The outer state is counted too: 1 outer plus 8 held levels make 9.
    EXPECT_EQ(depth, 9);
    EXPECT_FALSE(at) << "the innermost idle is beyond the limit";
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "nested deeper than 8 levels"));
}

TEST_F(EnemyRecordsTest, ANestedTextThatFailsToParseIsLoggedAndLeavesTheBlankValues) {
    engine::LogCapture log;
    // The outer record is complete and only the nested text breaks off, in the middle of a word.
    // The outer time of 3 must therefore survive, and the held state must exist with its start
    // value rather than be null.
    auto back = DeserializeState<EnemyController>(
        "AI_State_WaitAndExecute",
        R"({"time":3.0,"currentTime":0.0,"nextStateName":"AI_State_GoBackToPoint","nextStateSave":"{\"startingpoint\": tru"})");
    auto* wait = dynamic_cast<AI_State_WaitAndExecute*>(back.get());
    ASSERT_TRUE(wait);
    EXPECT_FLOAT_EQ(wait->time, 3);
    auto* goBack = dynamic_cast<AI_State_GoBackToPoint*>(wait->nextState.get());
    ASSERT_TRUE(goBack);
    EXPECT_FLOAT_EQ(goBack->startingpoint, 0);
    // At least one error is asked for, so the exact number of log lines for one failure is left
    // open.
    EXPECT_GE(log.Count(engine::LogType::Error), 1);
    // This text parses, but holds a string where a number belongs; the field keeps its 0 as well.
    auto wrongType = DeserializeState<EnemyController>("AI_State_GoBackToPoint", R"({"startingpoint":"far"})");
    EXPECT_FLOAT_EQ(dynamic_cast<AI_State_GoBackToPoint*>(wrongType.get())->startingpoint, 0);
}

TEST_F(EnemyRecordsTest, TheRifleAimsRecordKeepsItsKeysAndARestoreLeavesTheBonesAlone) {
    engine::GameObject* go = engine::GameObject::Create("Rifle");
    auto* aim = go->AddComponent<KarabinAim>();
    auto* bone = go->AddComponent<engine::SkeletonUtilityBone>();
    aim->myBone = bone;
    aim->SetActive(false);
    EXPECT_FALSE(bone->enabled());
    // Writes the flag directly, without SetActive, so the bone stays off while the record says
    // active.
    aim->active = true;
    aim->hg = 12.5f;
    // Four unequal parts would show a swapped key; the values need not form a unit rotation, as
    // they are written as they stand.
    aim->savedHG = {0, 0, 0.5f, 1};
    const std::string text = aim->ProcessSave();
    EXPECT_EQ(text, WithNone(R"({"active":true,"targetID":@,"hg":12.5,"savedHG":{"x":0.0,"y":0.0,"z":0.5,"w":1.0}})"));
    auto* other = engine::GameObject::Create("Other")->AddComponent<KarabinAim>();
    auto* otherBone = other->gameObject()->AddComponent<engine::SkeletonUtilityBone>();
    other->myBone = otherBone;
    // Switches the second bone off before the restore. If the restore went through SetActive, the
    // flag read from the text would turn it on again, and the last check would fail.
    other->SetActive(false);
    other->RestoreFromSave(text);
    EXPECT_TRUE(other->active);
    EXPECT_FLOAT_EQ(other->hg, 12.5f);
    EXPECT_EQ(other->ProcessSave(), text);
    EXPECT_FALSE(otherBone->enabled()) << "the enemy's record switches the bones through SetActive";
}

// The angle is measured from the facing, not from the world's right: (-1, 0) is 0 degrees for a
// left-facing aim. The small tolerance leaves room for float rounding.
TEST(KarabinAimAngle, StraightAheadIsZeroAndStraightUpIsNinetyOnEitherFacing) {
    EXPECT_NEAR(KarabinAim::AimAngle({1, 0}, true), 0, 1e-4);
    EXPECT_NEAR(KarabinAim::AimAngle({-1, 0}, false), 0, 1e-4);
    EXPECT_NEAR(KarabinAim::AimAngle({0, 1}, true), 90, 1e-4);
    EXPECT_NEAR(KarabinAim::AimAngle({0, 1}, false), 90, 1e-4);
}

}  // namespace
}  // namespace tavlin::test
