// A chat bubble's checkpoint record in a stage with a reference table: the sequence is named by
// the table's ids and found again on restore; a damaged record is logged and changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/hud/chat_bubbles_component.h"
#include "tests/game/save/checkpoint_fixture.h"

namespace tavlin::test {
namespace {

// Both tests play the stage's talk sequence and then pass text through the component's restore.
// The first clears the component between save and restore, so what it reads back must come from
// the text. The second leaves it playing, so a difference afterwards can come only from a damaged
// record.
constexpr const char* kBubblesSaveStage = R"({"name": "stage", "objects": [
  {"name": "Table", "components": [{"type": "ReferenceTable"}]},
  {"id": "talker", "name": "Talker", "components": [
    {"type": "ChatBubblesComponent", "id": "talker-bubbles"},
    {"type": "ChatBubbleData", "id": "talker-talk", "fields": {"frames": [{"startTime": 0, "endTime": 3}]}}]}]})";

class ChatBubblesSaveTest : public CheckpointTest {
protected:
    void SetUp() override {
        CheckpointTest::SetUp();
        LoadStage(kBubblesSaveStage);
        bubbles = Get<ChatBubblesComponent>("Talker");
        talk = Get<ChatBubbleData>("Talker");
    }
    ChatBubblesComponent* bubbles = nullptr;
    ChatBubbleData* talk = nullptr;
};

TEST_F(ChatBubblesSaveTest, TheRecordNamesTheSequenceByTheTableAndARestoreFindsItAgain) {
    bubbles->Play(talk);
    bubbles->time = 1.5f;
    const std::string text = bubbles->ProcessSave();
    EXPECT_EQ(text, R"({"time":1.5,"isPlaying":true,"bubbleDataID":{"t1":"talker","t2":"talker-talk"}})");

    // Takes away what the restore has to bring back; otherwise the checks below would pass even if
    // it did nothing.
    bubbles->Stop();
    bubbles->data = nullptr;
    bubbles->RestoreFromSave(text);
    EXPECT_EQ(bubbles->data.get(), talk);
    EXPECT_TRUE(bubbles->isPlaying);
    EXPECT_EQ(bubbles->time, 1.5f);
}

TEST_F(ChatBubblesSaveTest, ADamagedRecordIsLoggedAndChangesNothing) {
    bubbles->Play(talk);
    bubbles->time = 1.0f;
    // The damage is a time of the wrong type, an id that is an array, an id part that is a number,
    // a root that is not an object, and text cut short. The first two also say isPlaying false, so
    // applying the readable fields alone would show as a stopped sequence.
    for (const char* damaged : {R"({"time":"late","isPlaying":false})", R"({"isPlaying":false,"bubbleDataID":[1]})",
                                R"({"bubbleDataID":{"t1":3}})", "[]", "{"}) {
        SCOPED_TRACE(damaged);
        engine::LogCapture log;
        bubbles->RestoreFromSave(damaged);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
        EXPECT_TRUE(bubbles->isPlaying);
        EXPECT_EQ(bubbles->time, 1.0f);
        EXPECT_EQ(bubbles->data.get(), talk);
    }
}

}  // namespace
}  // namespace tavlin::test
