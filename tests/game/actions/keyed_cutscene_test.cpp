// Keyed cutscenes: starting and stopping with the finished action, end states, the end time,
// the keys current at a time, new keys, the two track layouts and the stored form.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "game/actions/cutscene/cutscene_actions.h"
#include "game/actions/cutscene/cutscene_component.h"
#include "game/actions/cutscene/cutscene_data.h"
#include "game/character_states/state_wait.h"
#include "game/hud/chat_bubbles_component.h"
#include "tests/game/characters/children_fixture.h"
#include "tests/game/counting_action.h"

namespace tavlin::test {
namespace {

class KeyedCutsceneTest : public ChildrenTest {
protected:
    void SetUp() override {
        ChildrenTest::SetUp();
        data = engine::GameObject::Create("Meeting")->AddComponent<CutsceneData>();
        start = engine::GameObject::Create("Start")->AddComponent<GA_StartCutscene>();
        start->cutsceneData = data;
        finished = engine::GameObject::Create("Finished")->AddComponent<CountingAction>();
        start->OnCutsceneFinished = finished;
    }
    // A track whose end state puts `target` into `state`.
    void EndIn(engine::GameObject* target, EnumState state) {
        Track t;
        t.target = target;
        t.endStateParams.exitState = state;
        data->savedTracks.push_back(std::move(t));
        // Adding a track can move the earlier ones to new storage, while their subtracks point
        // back at their track. The links have to be rebuilt after each addition.
        data->InitReferences();
    }
    CutsceneData* data = nullptr;
    GA_StartCutscene* start = nullptr;
    CountingAction* finished = nullptr;
};

TEST_F(KeyedCutsceneTest, TheFinishedActionFiresOnceAfterTheStopAndNeverInTheStartFrame) {
    engine::LogCapture log;
    CharacterControler* girl = Girl(true);
    Step(2);
    EndIn(girl->gameObject(), EnumState::State_Wait);
    start->Action(nullptr);
    start->Action(nullptr);  // a second start while it plays adds no second watcher
    EXPECT_TRUE(data->isPlaying());
    // The finished action must not run inside the start call, even after two starts in the same
    // frame.
    EXPECT_EQ(finished->runs, 0);
    Step(3);
    EXPECT_EQ(finished->runs, 0) << "a keyed cutscene does not end by itself";
    EXPECT_FALSE(girl->IsInState<State_Wait>());
    auto* stop = engine::GameObject::Create("Stop")->AddComponent<GA_StopCutscene>();
    stop->cutsceneData = data;
    stop->Action(nullptr);
    EXPECT_FALSE(data->isPlaying());
    // The end state is applied within the stop itself, before any frame is stepped. The finished
    // action is checked only after the following frames.
    EXPECT_TRUE(girl->IsInState<State_Wait>());
    Step(3);
    EXPECT_EQ(finished->runs, 1);
    int lines = 0;
    // Adds 1 for each entry with exactly this text. A second watcher left by the double start
    // would make it 2.
    for (const auto& e : log.entries()) lines += e.text == "Meeting Cutscene finished";
    EXPECT_EQ(lines, 1);
}

TEST_F(KeyedCutsceneTest, StoppingAnIdleOrPausedCutsceneAppliesNoEndState) {
    CharacterControler* girl = Girl(true);
    Step(2);
    EndIn(girl->gameObject(), EnumState::State_Wait);
    data->Stop();
    EXPECT_FALSE(girl->IsInState<State_Wait>());
    data->Play(false);
    // Set by hand to a value that is not zero, so that a reset by the stop of the paused cutscene
    // would be seen.
    data->counter = 3;
    data->Pause();
    data->Stop();
    EXPECT_FALSE(girl->IsInState<State_Wait>());
    EXPECT_EQ(data->counter, 3) << "only a stop of a playing cutscene resets the counter";
    data->Play(true);
    // Here the cutscene is really playing, so the same call that did nothing twice before now
    // applies the end state and resets the counter.
    data->Stop();
    EXPECT_TRUE(girl->IsInState<State_Wait>());
    EXPECT_EQ(data->counter, 0);
}

TEST_F(KeyedCutsceneTest, TheEndTimeIsTheLastKeyEndComputedOnce) {
    // The track needs no target here: the end time depends on the keys alone.
    EndIn(nullptr, EnumState::State_Wait);
    data->savedTracks[0].subtracks.emplace_back(&data->savedTracks[0], KeyType::Anim);
    EXPECT_EQ(data->GetEndTime(false), 0) << "no keys";
    data->savedTracks[0].subtracks[0].AddKey(4);
    // True asks for the stored result, which is still the 0 from before the key was added. Only a
    // call with false looks at the keys again and finds 4 + 2 = 6. Code that changes keys must
    // recompute to see the change.
    EXPECT_EQ(data->GetEndTime(true), 0) << "cached";
    EXPECT_EQ(data->GetEndTime(false), 6);
}

TEST_F(KeyedCutsceneTest, ANewRangedKeyLastsTwoSecondsAndRefusesAKeyInside) {
    for (KeyType type : {KeyType::Anim, KeyType::ChatBubble, KeyType::Audio}) {
        SCOPED_TRACE(KeyTypeName(type));
        Subtrack line(nullptr, type);
        EXPECT_TRUE(line.AddKey(4));
        ASSERT_EQ(line.keys.size(), 1u);
        EXPECT_EQ(line.keys[0].startTime, 4);
        EXPECT_EQ(line.keys[0].endTime, 6);
        EXPECT_EQ(line.keys[0].name, KeyTypeName(type));
        EXPECT_EQ(line.keys[0].keyRange, KeyRange::Ranged);
        // Time 5 lies inside the key from 4 to 6, so the line refuses it and stays as it was;
        // ranged keys on one line do not overlap this way.
        EXPECT_FALSE(line.AddKey(5));
        EXPECT_EQ(line.keys.size(), 1u);
    }
    // These three types refuse AddKey even on an empty line, so the refusal comes from the type
    // and not from an overlap. Their keys are put into the list directly, as the next test does.
    for (KeyType type : {KeyType::Event, KeyType::Cam, KeyType::Move}) {
        Subtrack line(nullptr, type);
        EXPECT_FALSE(line.AddKey(4)) << KeyTypeName(type);
        EXPECT_TRUE(line.keys.empty());
    }
}

TEST_F(KeyedCutsceneTest, OfTwoKeysStartingTogetherTheLaterInTheListIsCurrentAndNext) {
    Subtrack line(nullptr, KeyType::Move);
    // The list is in order of time and the two keys at 2 have the indices 1 and 2. The checks
    // below compare addresses inside the list, so no key may be added after this loop.
    for (float start : {0.f, 2.f, 2.f, 5.f}) {
        Key k = KeyFactory::Create(KeyType::Move);
        k.MoveToTime(start);
        // The x position equals the start time, so the place of the target tells directly at which
        // time the line was evaluated.
        k.position = {start, 1, 0};
        line.keys.push_back(k);
    }
    EXPECT_EQ(line.GetCurrentKey(2), &line.keys[2]);
    // On a key's start that key is both current and next, so there is no stretch to move along. At
    // 3 the two differ: index 2 lies behind and index 3 ahead.
    EXPECT_EQ(line.GetNextKey(2), &line.keys[2]);
    EXPECT_EQ(line.GetCurrentKey(3), &line.keys[2]);
    EXPECT_EQ(line.GetNextKey(3), &line.keys[3]);
    // Before the first key nothing is current, and after the last one nothing is next. Callers
    // have to expect null at both ends.
    EXPECT_EQ(line.GetCurrentKey(-1), nullptr);
    EXPECT_EQ(line.GetNextKey(6), nullptr);
    // Moving: on a key's start the target stands on it; between keys on the line between
    // them (z kept); past the last key it stays where it is.
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({9, 9, 7});
    line.Evaluate(target, 2);
    EXPECT_EQ(target->transform()->position(), (engine::Vector3{2, 1, 7}));
    // Halfway between the keys at 2 and 5: (3.5 - 2) / 3 = 0.5, which gives x = 2 + 0.5 * 3 = 3.5.
    line.Evaluate(target, 3.5f);
    EXPECT_EQ(target->transform()->position(), (engine::Vector3{3.5f, 1, 7}));
    // Moves the target off the line first, so that the last check can tell staying put from being
    // set to the last key's position.
    target->transform()->SetPosition({9, 9, 7});
    line.Evaluate(target, 6);
    EXPECT_EQ(target->transform()->position(), (engine::Vector3{9, 9, 7}));
}

TEST_F(KeyedCutsceneTest, BothTrackLayoutsHaveTheMoveLineSecond) {
    engine::GameObject* character = engine::GameObject::Create("Character");
    character->AddComponent<CutsceneComponent>();
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    engine::GameObject* lens = engine::GameObject::Create("Lens");
    // The camera component sits on a child, and the parent is what gets animated. The track has to
    // recognise the parent as a camera by looking below it.
    lens->transform()->SetParent(camera->transform(), false);
    lens->AddComponent<engine::Camera>();
    Track t;
    EXPECT_FALSE(t.PrepareForTarget(nullptr));
    // An object with neither a cutscene component nor a camera is refused, and the refusal leaves
    // the track without a type.
    EXPECT_FALSE(t.PrepareForTarget(engine::GameObject::Create("Prop")));
    EXPECT_EQ(t.targetType, Track::Type::None);
    ASSERT_TRUE(t.PrepareForTarget(character));
    EXPECT_EQ(t.targetType, Track::Type::Character);
    ASSERT_EQ(t.subtracks.size(), 5u);
    EXPECT_EQ(t.subtracks[1].subtrackType, KeyType::Move);
    EXPECT_NE(t.subtracks[1].curves, nullptr);
    EXPECT_EQ(t.subtracks[4].subtrackType, KeyType::ChatBubble);
    // Prepares the same track a second time. Its five lines must be replaced by the camera's
    // three, not added to.
    ASSERT_TRUE(t.PrepareForTarget(camera));
    EXPECT_EQ(t.targetType, Track::Type::Camera);
    ASSERT_EQ(t.subtracks.size(), 3u);
    EXPECT_EQ(t.subtracks[0].subtrackType, KeyType::Cam);
    EXPECT_EQ(t.subtracks[1].subtrackType, KeyType::Move);
    EXPECT_EQ(t.target.get(), camera);
}

TEST_F(KeyedCutsceneTest, ABubbleKeyShowsItsStoredFrameOnTheCharactersBubblesWhileItLasts) {
    engine::GameObject* girl = engine::GameObject::Create("Speaker");
    auto* bubbles = girl->AddComponent<ChatBubblesComponent>();
    girl->AddComponent<CutsceneComponent>()->chatBubble = bubbles;
    Subtrack line(nullptr, KeyType::ChatBubble);
    Key k = KeyFactory::Create(KeyType::ChatBubble);
    // The enumerations are stored as numbers: shape 1 reads as Rectangular and size 2 as Big. The
    // record holds just the frame; the times are set separately below.
    const auto stored = nlohmann::ordered_json::parse(R"({"bubbleFrame":{"shape":1,"size":2}})");
    engine::FieldReader reader(stored, std::string("bubble key"), nullptr);
    k.Fields(reader);
    k.MoveToTime(1, 3);
    line.keys.push_back(k);
    // Called on the key in the list and not on k, because the list holds a copy and it is that
    // copy which Evaluate uses.
    line.keys[0].Construct();
    line.Evaluate(girl, 2);
    ASSERT_TRUE(bubbles->oneTimeFrame);
    EXPECT_EQ(bubbles->oneTimeFrame->shape, BubbleFrame::Shape::Rectangular);
    EXPECT_EQ(bubbles->oneTimeFrame->size, BubbleFrame::Size::Big);
    EXPECT_EQ(bubbles->target.get(), girl->transform()) << "the key anchors the bubble on the animated object";
    // The key runs from 1 to 3, so 3.5 is past its end and evaluating there has to take the frame
    // away again.
    line.Evaluate(girl, 3.5f);
    EXPECT_FALSE(bubbles->oneTimeFrame);
}

// The stored form as a stage holds it: tracks, lines with their curve sets and keys.
const char* const kStoredCutscene =
    R"({"savedTracks":[{"subtracks":[{"curves":null,"useCurves":false,"keys":[{"startTime":1.0,"endTime":3.0,"name":"talk","keyRange":0,"line":0,"cc":null,"gameAction":null,"flipX":true,"flipY":false,"zoom":0.0,"position":{"x":0.0,"y":0.0,"z":0.0},"myKeyType":1,"bubbleFrame":null,"clip":"","useFade":false,"fadeTime":0.0,"color":{"r":1.0,"g":1.0,"b":1.0,"a":1.0}}],"serializedKeys":[],"serializedTypes":[],"subtrackType":1},{"curves":{"returnType":0,"myId":7,"serializedCurves":[{"keys":[{"time":0.0,"value":2.5,"inTangent":0.0,"outTangent":0.0,"inWeight":0.3333333432674408,"outWeight":0.3333333432674408,"weightedMode":0}]},{"keys":[]},{"keys":[]}],"serializedNames":["xPosition","yPosition","zPosition"]},"useCurves":true,"keys":[],"serializedKeys":[],"serializedTypes":[],"subtrackType":0}],"target":null,"endStateParams":{"exitState":30},"targetType":1}],"endTime":3.0,"counter":0.0,"_runCutscene":false,"skipable":true,"repeat":false})";

TEST_F(KeyedCutsceneTest, AStoredCutsceneReadsAndWritesBackUnchanged) {
    engine::LogCapture log;
    // The ordered form keeps the members in the order of the text. Without it the written result
    // could not be compared as a string.
    const auto stored = nlohmann::ordered_json::parse(kStoredCutscene);
    CutsceneData* read = engine::GameObject::Create("Read")->AddComponent<CutsceneData>();
    engine::FieldReader reader(stored, std::string("stored cutscene"), nullptr);
    read->Fields(reader);
    // Logs the stored fields that nothing has read, so the error count of zero below also means
    // that no part of the record was passed over.
    reader.ReportUnknown();
    read->InitReferences();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    engine::FieldWriter writer;
    read->Fields(writer);
    // An exact comparison of text: the order of the fields and the form of the numbers matter too.
    // The weights of 0.3333333432674408 are one third as a float, so a value that lost or gained
    // digits on the way would show.
    EXPECT_EQ(writer.result().dump(), kStoredCutscene);
    // The links are rebuilt and every key has its provider again.
    const Subtrack& anim = read->savedTracks[0].subtracks[0];
    EXPECT_EQ(anim.parentTrack, &read->savedTracks[0]);
    EXPECT_EQ(anim.keys[0].subtrack, &anim);
    EXPECT_NE(anim.keys[0].provider, nullptr);
    EXPECT_EQ(read->savedTracks[0].subtracks[1].curves->subtrack, &read->savedTracks[0].subtracks[1]);
}

TEST_F(KeyedCutsceneTest, ForeignOrDamagedKeyRecordsAreRefusedOrDoNothing) {
    engine::LogCapture log;
    Key k = KeyFactory::Create(KeyType::Anim);
    k.MoveToTime(1, 2);
    std::string type, text;
    Subtrack::KeyToJson(k, type, text);
    EXPECT_EQ(type, "Key");
    auto back = Subtrack::JsonToKey(text, type);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->endTime, 2);
    EXPECT_EQ(back->myKeyType, KeyType::Anim);
    // The text is a sound record, so only the foreign type name can be the reason for refusal. The
    // line after it turns this round, with the right name and broken text. Each logs one error,
    // which makes the two counted below.
    EXPECT_FALSE(Subtrack::JsonToKey(text, "GA_Destroy").has_value());
    EXPECT_FALSE(Subtrack::JsonToKey("{not json", "Key").has_value());
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    // A key of a type outside the six gets no provider and does nothing.
    Subtrack line(nullptr, KeyType::Anim);
    Key odd;
    odd.myKeyType = static_cast<KeyType>(9);
    line.keys.push_back(odd);
    line.keys[0].Construct();
    EXPECT_EQ(line.keys[0].provider, nullptr);
    // Without a provider there is nothing to run, so evaluating does nothing, even with a null
    // target.
    line.Evaluate(nullptr, 0);
    // A key naming a line its track lacks is skipped with an error.
    Track t;
    Key lost;
    lost.line = 3;
    int changes = 0;
    t.OnKeysChange += [&](SerializableCurves::KeyChange, const Key&) { ++changes; };
    t.RemoveKey(lost);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "line 3"));
}

}  // namespace
}  // namespace tavlin::test
