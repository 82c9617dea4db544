// The skeletal-animation timeline clip: the pose comes from the clip's time, sound events are
// posted one per frame and again in each loop, and the skeleton is given back on pause; the
// shipped cutscene of the boy.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/playable_director.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/timeline_director.h"
#include "game/characters/spine_animation_timeline.h"
#include "tests/game/characters/animations_fixture.h"

namespace tavlin::test {
namespace {

// One clip of the boy's talk on the skeleton bound as "boy".
std::shared_ptr<const engine::TimelineAsset> TalkTimeline(double clipDuration, const std::string& extraFields = "") {
    const std::string d = std::to_string(clipDuration);
    return engine::TimelineAsset::Parse(R"({"name": "talk", "duration": )" + d + R"(, "tracks": [
      {"name": "Boy", "binding": "boy", "clips": [{"name": "talk", "start": 0, "duration": )" + d + R"(,
        "type": "SpineAnimationTimeline", "exposed": {"skeletonAnimation": "boy"},
        "fields": {"animation_to_set": "animations/cutscene_records#boy_talk")" + extraFields + "}}]}]}",
                                        "talk.json");
}

class SpineTimelineTest : public AnimationsTest {
protected:
    void SetUp() override {
        AnimationsTest::SetUp();
        engine::GameObject* o = engine::GameObject::Create("Boy");
        o->SetActive(false);
        skeleton = o->AddComponent<engine::SkeletonAnimation>();
        skeleton->skeletonDataAsset = "skeletons/child";
        skeleton->AnimationName = "Idle";
        skeleton->loop = true;
        o->SetActive(true);
        director.resolver = [this](std::string_view key) -> engine::Object* {
            return key == "boy" ? skeleton->gameObject() : nullptr;
        };
    }

public:
    struct Pose {
        float arm, head;
    };

protected:
    // Rotations added to the setup pose, in degrees.
    Pose PoseNow() const {
        engine::Skeleton* s = skeleton->skeleton();
        auto keyed = [s](const char* bone) {
            const int i = s->data().FindBoneIndex(bone);
            return s->FindBone(bone)->rotation - s->data().bones()[static_cast<size_t>(i)].rotation;
        };
        return {keyed("arm_r_up"), keyed("head")};
    }
    Pose At(double t) {
        director.SetTime(t);
        director.Evaluate();
        return PoseNow();
    }
    void Advance(double dt) { director.Advance(dt); }

    engine::SkeletonAnimation* skeleton = nullptr;
    engine::TimelineDirector director;
};

void ExpectSamePose(SpineTimelineTest::Pose a, SpineTimelineTest::Pose b, const char* what) {
    EXPECT_NEAR(a.arm, b.arm, 1e-3f) << what;
    EXPECT_NEAR(a.head, b.head, 1e-3f) << what;
}

TEST_F(SpineTimelineTest, AClipScrubbedBackwardsAndForwardsGivesTheSamePose) {
    director.SetAsset(TalkTimeline(4));
    director.Play();
    EXPECT_TRUE(skeleton->manualUpdate);
    EXPECT_EQ(skeleton->state()->GetCurrent(0), nullptr);  // nothing else animates it
    const Pose late = At(1.25);
    const Pose early = At(0.3);
    EXPECT_NEAR(early.arm, 60 * 0.3f, 1e-3f);
    EXPECT_NEAR(late.head, 15 * 1.25f / 1.5f, 1e-3f);
    ExpectSamePose(At(1.25), late, "forward again");
    ExpectSamePose(At(0.3), early, "backward again");
    ExpectSamePose(At(1.25 + 1.5), late, "a loop later");
    // Played frame by frame to the same time: the same pose as the jump there.
    director.SetTime(0);
    for (int i = 0; i < 75; ++i) Advance(1.0 / 60);
    ExpectSamePose(PoseNow(), late, "played");
    // The skeleton does not advance itself meanwhile.
    Step(10);
    ExpectSamePose(PoseNow(), late, "frames of the engine");
}

TEST_F(SpineTimelineTest, EventsLessThanAFrameApartArePostedInConsecutiveFrames) {
    director.SetAsset(TalkTimeline(1.25));
    director.Play();
    Advance(0.008);  // so that one frame, from 0.491 to 0.508, passes both 0.5 and 0.505
    int talkFrame = -1, sighFrame = -1;
    for (int frame = 0; frame < 60; ++frame) {
        Advance(1.0 / 60);
        if (talkFrame < 0 && Posts("Play_boy_talk", "Boy") == 1) talkFrame = frame;
        if (sighFrame < 0 && Posts("Play_boy_sigh", "Boy") == 1) sighFrame = frame;
    }
    ASSERT_GE(talkFrame, 0);
    EXPECT_EQ(sighFrame, talkFrame + 1);
    // Every sound entry for an event is posted.
    EXPECT_EQ(Posts("Play_boy_sigh_echo", "Boy"), 1);
    EXPECT_EQ(Posts("Play_boy_talk", "Boy"), 1);
}

TEST_F(SpineTimelineTest, AClipLongerThanItsAnimationPostsItsSoundsInEachLoop) {
    director.SetAsset(TalkTimeline(3.2));
    director.Play();
    for (int frame = 0; frame < 200; ++frame) Advance(1.0 / 60);
    EXPECT_EQ(Posts("Play_footstep", "Boy"), 3);  // at 0.1, 1.6 and 3.1
    EXPECT_EQ(Posts("Play_boy_talk", "Boy"), 2);
}

TEST_F(SpineTimelineTest, MuteAndAGameNotStartReadyPostNothing) {
    director.SetAsset(TalkTimeline(1.25, R"(, "mute": true)"));
    director.Play();
    for (int frame = 0; frame < 80; ++frame) Advance(1.0 / 60);
    EXPECT_EQ(Posts("Play_footstep", "Boy"), 0);

    director.Play(TalkTimeline(1.25));
    TavlinGame::restoringCheckpoint(true);
    ASSERT_TRUE(TavlinGame::isNotStartReady());
    for (int frame = 0; frame < 80; ++frame) Advance(1.0 / 60);
    EXPECT_EQ(Posts("Play_footstep", "Boy"), 0);
    TavlinGame::restoringCheckpoint(false);
}

TEST_F(SpineTimelineTest, PausingGivesTheSkeletonBackWithItsFlip) {
    director.SetAsset(TalkTimeline(1.25, R"(, "flipX": true)"));
    director.Play();
    Advance(0.1);
    EXPECT_LT(skeleton->skeleton()->ScaleX, 0);
    EXPECT_TRUE(skeleton->manualUpdate);
    director.Pause();
    EXPECT_GT(skeleton->skeleton()->ScaleX, 0);
    EXPECT_FALSE(skeleton->manualUpdate);
    // A resume takes it again and keeps the event cursor: the footstep is not posted twice.
    director.Resume();
    Advance(0.1);
    EXPECT_LT(skeleton->skeleton()->ScaleX, 0);
    EXPECT_EQ(Posts("Play_footstep", "Boy"), 1);
    director.Stop();
    EXPECT_FALSE(skeleton->manualUpdate);
}

TEST_F(SpineTimelineTest, AnUnresolvedSkeletonOrRecordLeavesTheClipInert) {
    engine::LogCapture log;
    director.SetAsset(engine::TimelineAsset::Parse(R"({"name": "t", "duration": 1, "tracks": [
      {"name": "A", "clips": [{"name": "c", "start": 0, "duration": 1, "type": "SpineAnimationTimeline",
        "exposed": {"skeletonAnimation": "nobody"}, "fields": {"animation_to_set": "animations/cutscene_records#boy_talk"}}]},
      {"name": "B", "clips": [{"name": "d", "start": 0, "duration": 1, "type": "SpineAnimationTimeline",
        "exposed": {"skeletonAnimation": "boy"}, "fields": {"animation_to_set": "animations/cutscene_records#nothing"}}]}]})",
                                                   "t.json"));
    director.Play();
    for (int frame = 0; frame < 70; ++frame) Advance(1.0 / 60);
    EXPECT_EQ(Posts("Play_footstep", "Boy"), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "nothing"));
}

// The shipped cutscene: the boy talks for 1.25 s on a director of the scene, flipped.
TEST_F(SpineTimelineTest, TheShippedCutsceneOfTheBoyPostsItsSoundsAndEndsInItsPose) {
    engine::GameObject* o = engine::GameObject::Create("Cutscene");
    o->SetActive(false);
    auto* playable = o->AddComponent<engine::PlayableDirector>();
    playable->asset = "timelines/boy_talk";
    o->SetActive(true);
    ASSERT_NE(playable->playableAsset(), nullptr);
    playable->SetReferenceValue("boy", skeleton->gameObject());
    playable->Play();
    Step(90);
    EXPECT_EQ(Posts("Play_footstep", "Boy"), 1);
    EXPECT_EQ(Posts("Play_boy_talk", "Boy"), 1);
    EXPECT_EQ(Posts("Play_boy_sigh", "Boy"), 1);
    EXPECT_EQ(Posts("Play_boy_sigh_echo", "Boy"), 1);
    // Held on its last frame: the arm raised, the head turned as at 1.25 s, the boy flipped.
    EXPECT_NEAR(PoseNow().arm, 60, 1e-3f);
    EXPECT_NEAR(PoseNow().head, 12.5f, 1e-3f);
    EXPECT_LT(skeleton->skeleton()->ScaleX, 0);
    playable->Stop();
    EXPECT_GT(skeleton->skeleton()->ScaleX, 0);
    EXPECT_FALSE(skeleton->manualUpdate);
}

}  // namespace
}  // namespace tavlin::test
