// Chat-bubble sequences on a stepped clock (a quarter second a frame), one-time frames, the
// target turning round, the readiness gate, positioning, the save record and the timeline clip.
#include <gtest/gtest.h>

#include "engine/animation/timeline.h"
#include "engine/animation/timeline_director.h"
#include "engine/core/log.h"
#include "game/hud/chat_bubbles_playable.h"
#include "game/tavlin_game.h"
#include "tests/game/hud/bubbles_fixture.h"

namespace tavlin::test {
namespace {

using engine::LogCapture;
using engine::LogType;
using Dir = BubbleFrame::Direction;

constexpr float kQuarter = 0.25f;

class ChatBubblesTest : public BubblesTest {
protected:
    void Quarters(int n) { Step(n, kQuarter); }
    // Which frame of the sequence shows (its start time), or -1 for none.
    float ShownStart() {
        // The result is -1 both without a bubble and with a bubble that has no current frame; the
        // sequences here start at 0 or later, so it cannot be mistaken for a start time.
        if (!Shown()) return -1;
        BubbleFrame* f = bubbles->currentFrame();
        return f ? f->startTime : -1;
    }
    // The sign of the target's x scale is its facing: 1 is right, -1 is left. Scene has to run
    // first, since motor is null until then.
    void FaceRight(bool right) {
        engine::Transform* t = motor->transform();
        t->SetLocalScale({right ? 1.f : -1.f, 1, 1});
    }
};

TEST_F(ChatBubblesTest, OverlappingFramesAreCutAndGapsShowNothing) {
    Scene();
    // Overlap: [0, 2] then [1.5, 3]: the first ends at 1.5 and the second follows at once.
    data->frames = {Frame(0, 2), Frame(1.5f, 3)};
    bubbles->Play(data);
    Quarters(1);
    EXPECT_EQ(ShownStart(), 0);
    EXPECT_EQ(data->frames[0].endTime, 1.5f) << "normalised in place";
    // Six quarters in all bring the time to 1.5, which is both the first frame's cut end and the
    // second's start. The first still shows there; the second takes over a quarter later.
    Quarters(5);  // 1.5
    EXPECT_EQ(ShownStart(), 0);
    Quarters(1);  // 1.75
    EXPECT_EQ(ShownStart(), 1.5f);

    // Authored out of order and with a gap: [2, 3], [0, 1].
    data->frames = {Frame(2, 3), Frame(0, 1)};
    // The time stood at 1.75; after Stop and Play the counts below run from 0 again.
    bubbles->Stop();
    bubbles->Play(data);
    Quarters(1);
    EXPECT_EQ(ShownStart(), 0) << "time order";
    Quarters(4);  // 1.25
    EXPECT_FALSE(Shown()) << "the gap";
    Quarters(4);  // 2.25
    EXPECT_EQ(ShownStart(), 2);
    Quarters(4);  // 3.25: past the end
    EXPECT_FALSE(bubbles->isPlaying);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(bubbles->currentFrameIDx, -1);
}

TEST_F(ChatBubblesTest, ALoopStopsAfterItsEndAndStartsOverInTheNextFrame) {
    Scene();
    data->frames = {Frame(0, 3)};
    data->shouldLoop = true;
    bubbles->Play(data);
    Quarters(12);  // 3.0: not past the end yet
    EXPECT_TRUE(Shown());
    // The step that passes the end only removes the bubble and sets the time to 0. The frame
    // returns one step later, so each round of the loop has a step with nothing shown.
    Quarters(1);  // 3.25
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(bubbles->isPlaying);
    EXPECT_EQ(bubbles->time, 0);
    Quarters(1);
    EXPECT_EQ(ShownStart(), 0);
}

TEST_F(ChatBubblesTest, APausedSequenceResumesWhereItStoppedAndTheRestartRemovesTheBubble) {
    Scene();
    data->frames = {Frame(0, 2), Frame(2.5f, 3)};
    bubbles->Play(data);
    Quarters(5);  // 1.25
    bubbles->Pause();
    Quarters(3);
    EXPECT_EQ(bubbles->time, 1.25f);
    EXPECT_TRUE(Shown()) << "a pause keeps the bubble";
    // Play with null keeps the paused data and time, so the sequence goes on from 1.25: five
    // quarters reach 2.5, where the second frame does not show yet, and one more shows it.
    bubbles->Play(nullptr);
    EXPECT_FALSE(Shown());
    Quarters(5);  // 2.5
    EXPECT_FALSE(Shown());
    Quarters(1);  // 2.75
    EXPECT_EQ(ShownStart(), 2.5f);
}

TEST_F(ChatBubblesTest, OneTimeFramesAreIgnoredWhileOneIsRegistered) {
    Scene();
    BubbleFrame first = Frame(0, 0);
    BubbleFrame second = Frame(0, 0);
    // The size tells which of the two requests is registered, and Big also has no template here,
    // which the failing request below relies on.
    second.size = BubbleFrame::Size::Big;
    bubbles->ShowFrame(first);
    EXPECT_TRUE(Shown());
    bubbles->ShowFrame(second);
    ASSERT_TRUE(bubbles->oneTimeFrame);
    EXPECT_EQ(bubbles->oneTimeFrame->size, BubbleFrame::Size::Small);
    bubbles->StopFrame();
    EXPECT_FALSE(Shown());
    LogCapture log;
    bubbles->ShowFrame(second);
    EXPECT_TRUE(log.Contains(LogType::Error, "Cannot find display settings. Please create the data for this shape!"));
    EXPECT_FALSE(Shown()) << "no Round_Big template";
    // Stop clears a one-time frame as well as a sequence, and the next request is accepted again.
    bubbles->Stop();
    EXPECT_FALSE(bubbles->oneTimeFrame);
    bubbles->ShowFrame(first);
    EXPECT_TRUE(Shown());
}

TEST_F(ChatBubblesTest, ATurnLaysTheSameFrameOutAgainForTheOtherSide) {
    Scene();
    FaceRight(false);
    data->frames = {Frame(0, 10)};
    bubbles->Play(data);
    Quarters(1);
    ASSERT_TRUE(Shown());
    // Kept from before the turn, so that a newly built bubble can be told from the same one with
    // its scale flipped.
    engine::Ref<BubbleRenderer> before = bubbles->currentRectSet;
    // Picture "b" in column 1 was set unflipped. Facing left leaves it so; after the turn the
    // bubble's x scale is -1 and the picture's flip is reversed with it.
    EXPECT_FALSE(data->frames[0].layout.displays[1][0]->flipX());
    FaceRight(true);
    Quarters(1);
    ASSERT_TRUE(Shown());
    EXPECT_NE(bubbles->currentRectSet.get(), before.get()) << "a new bubble";
    EXPECT_EQ(bubbles->currentRectSet->transform()->localScale().x, -1);
    EXPECT_TRUE(data->frames[0].layout.displays[1][0]->flipX()) << "pictures mirrored with it";
    // The frame has two pictures, so a higher count would mean that pictures of the earlier layout
    // hang under the new bubble.
    Quarters(1);
    EXPECT_EQ(Pictures().size(), 2u) << "the old pictures went with the old bubble";

    // A one-time frame is forgotten by the turn; its bubble is laid out once more.
    bubbles->Stop();
    bubbles->ShowFrame(Frame(0, 0));
    FaceRight(false);
    Quarters(1);
    EXPECT_FALSE(bubbles->oneTimeFrame);
    EXPECT_TRUE(Shown());
}

TEST_F(ChatBubblesTest, NothingAdvancesOrShowsWhilePlayIsNotReady) {
    Scene();
    data->frames = {Frame(0, 1)};
    TavlinGame::gameplayPaused(true);
    Step();
    bubbles->Play(data);
    // A running clock would stand at 0.75 by now, inside the frame's [0, 1], so both the time and
    // a bubble would give it away.
    Quarters(3);
    EXPECT_EQ(bubbles->time, 0);
    bubbles->ShowFrame(Frame(0, 0));
    EXPECT_FALSE(Shown()) << "SetBubble is gated too";
    // Clears what was asked for during the pause, so that the bubble below comes from the new
    // Play.
    bubbles->Stop();
    TavlinGame::gameplayPaused(false);
    bubbles->Play(data);
    Quarters(1);
    EXPECT_TRUE(Shown());
}

// The side, hook, goingRight and keepZ go in; at and scaleX must come out. Left_Front takes the
// hook's front-left point and Right_Back its back-right one, and facing right mirrors the point's
// x: the front goes from 10 - 2 = 8 to 10 + 2 = 12, the back from 10 + 1 = 11 to 10 - 1 = 9.
struct PlaceCase {
    const char* name;
    Dir side;
    bool hook;
    bool goingRight;
    bool keepZ;
    engine::Vector3 at;
    float scaleX;
};

class ChatBubblePlacing : public ChatBubblesTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ChatBubblePlacing, StandsAtTheHookPointFacingByTheSideAndTheTarget) {
    const PlaceCase& c = GetParam();
    Scene(c.hook);
    FaceRight(c.goingRight);
    // With this set the bubble keeps the component's own z of -5 in place of the hook point's 1.
    bubbles->dontChangeZPosition = c.keepZ;
    bubbles->ShowFrame(Frame(0, 0, c.side));
    Step();
    ASSERT_TRUE(Shown());
    engine::Transform* b = bubbles->currentRectSet->transform();
    // Without a hook the bubble stands on the target's own position.
    EXPECT_EQ(b->position(), c.at);
    // Side and facing each mirror the bubble once: front facing left gives 1, changing either one
    // gives -1, and changing both gives 1 again.
    EXPECT_EQ(b->localScale(), engine::Vector3(c.scaleX, 1, 1));
}

// Target at (10, 0, 0); hook front-left (-2, 3, 1), back-right (1, 2, 1); the component at z -5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChatBubblePlacing,
    ::testing::Values(PlaceCase{"FrontLeft", Dir::Left_Front, true, false, false, {8, 3, 1}, 1},
                      PlaceCase{"FrontRight", Dir::Left_Front, true, true, false, {12, 3, 1}, -1},
                      PlaceCase{"BackLeft", Dir::Right_Back, true, false, false, {11, 2, 1}, -1},
                      PlaceCase{"BackRight", Dir::Right_Back, true, true, false, {9, 2, 1}, 1},
                      PlaceCase{"NoHook", Dir::Right_Back, false, false, false, {10, 0, 0}, -1},
                      PlaceCase{"KeptDepth", Dir::Left_Front, true, false, true, {8, 3, -5}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChatBubblesTest, FirstRunDetachesAndTakesTheTargetsLayer) {
    // Built by hand because Scene already takes the first step, and the parent and the layer must
    // be in place before it.
    engine::GameObject* t = engine::GameObject::Create("Target");
    t->SetLayer(5);
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* b = engine::GameObject::Create("Bubbles");
    b->transform()->SetParent(parent->transform(), false);
    // The child's local position is 0, so its world position is the parent's. A detach that kept
    // the local position would leave it at the origin.
    parent->transform()->SetPosition({3, 4, 0});
    bubbles = b->AddComponent<ChatBubblesComponent>();
    bubbles->target = t->transform();
    Step();
    EXPECT_EQ(b->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->position(), engine::Vector3(3, 4, 0));
    EXPECT_EQ(b->layer(), 5);
    EXPECT_FALSE(bubbles->targetMotor);
}

TEST_F(ChatBubblesTest, TheRecordCarriesTimeFlagAndDataAndAnUnresolvedIdStopsAtOnce) {
    Scene();
    data->frames = {Frame(0, 3)};
    bubbles->Play(data);
    Quarters(2);
    EXPECT_EQ(bubbles->ProcessSave(), R"({"time":0.5,"isPlaying":true,"bubbleDataID":{"t1":"","t2":""}})")
        << "no reference table here: the empty id";
    EXPECT_EQ(data->ProcessSave(), "");

    // A restore whose data resolves to nothing keeps playing without data: it stops at once.
    bubbles->RestoreFromSave(R"({"time":1.0,"isPlaying":true,"bubbleDataID":{"t1":"gone","t2":"gone"}})");
    // The unknown id leaves the data null, yet the time is still taken from the record; the next
    // step finds nothing to play and ends it.
    EXPECT_EQ(bubbles->data.get(), nullptr);
    EXPECT_EQ(bubbles->time, 1.0f);
    Quarters(1);
    EXPECT_FALSE(bubbles->isPlaying);
    EXPECT_FALSE(Shown());

    bubbles->Play(data);
    Quarters(1);
    // A record that is not playing clears the bubble and leaves the time at 0, not at the 2.0 it
    // carries.
    bubbles->RestoreFromSave(R"({"time":2.0,"isPlaying":false})");
    EXPECT_FALSE(Shown()) << "restored as stopped";
    EXPECT_EQ(bubbles->time, 0);
    bubbles->RestoreFromSave("");  // nothing
}

TEST_F(ChatBubblesTest, TheClipShowsItsFrameForItsDurationAndAnEarlyStopLeavesTheBubble) {
    Scene();
    auto* mono = bubbles->gameObject()->AddComponent<MonoBubbleData>();
    // Both frame times are 0; how long the bubble stays comes from the clip's duration.
    mono->frame = Frame(0, 0);
    auto asset = engine::TimelineAsset::Parse(R"({"name": "talk", "duration": 5, "tracks": [{"name": "bubbles",
        "clips": [{"name": "hello", "start": 0, "duration": 1.0, "type": "ChatBubblesPlayable",
                   "exposed": {"bubbleData": "mono", "chatBubble": "bubbles"}}]}]})",
                                              "talk.json");
    ASSERT_TRUE(asset);
    for (bool early : {false, true}) {
        SCOPED_TRACE(early);
        engine::TimelineDirector director;
        director.resolver = [&](std::string_view key) -> engine::Object* {
            if (key == "mono") return mono;
            if (key == "bubbles") return bubbles->gameObject();
            return nullptr;
        };
        director.Play(asset);
        // The director and the engine are advanced separately: this starts the clip, and the steps
        // after it drive the routine that counts its second.
        director.Advance(kQuarter);
        Quarters(1);
        EXPECT_TRUE(Shown());
        if (early) {
            director.Stop();
            // Eight quarters are twice the clip's duration, so a count still running after the
            // director's stop would have removed the bubble.
            Quarters(8);
            EXPECT_TRUE(Shown()) << "the bubble stays as it is";
            bubbles->Stop();
            continue;
        }
        // Three quarters have been stepped, 0.75 of the clip's 1.0, so the bubble must still be
        // there.
        Quarters(2);
        EXPECT_TRUE(Shown());
        Quarters(2);  // the routine's count has reached the clip's second
        EXPECT_FALSE(Shown());
    }
}

}  // namespace
}  // namespace tavlin::test
