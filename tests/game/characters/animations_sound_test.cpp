/*
 * Checks when an animation's sound events are really posted. Walkers loop a walk with two
 * footsteps a second, and the tests count the posts for each object. Props depend on the sound
 * zone they stand in, children on their own playSounds flag, and both a mute and a game that is
 * not ready hold the sounds back.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "game/audio/sound_zone.h"
#include "tests/game/characters/animations_fixture.h"

namespace tavlin {
namespace {

class AnimationSounds : public test::AnimationsTest {
protected:
    // The box is 4 wide and centred on x, so a zone at 10 reaches from 8 to 12. The camera is
    // listed first in the scene, which makes the zone the second root.
    SoundZone* Zone(float x) {
        auto roots = LoadSceneText(R"({"name": "z", "objects": [
            {"id": "cam", "name": "ZoneCamera", "components": [{"type": "Camera"}, {"type": "Pelvorn", "enabled": false}]},
            {"id": "zone", "name": "Zone", "transform": {"position": [)" + std::to_string(x) + R"(, 0, 0]}, "components": [
            {"type": "BoxCollider2D", "fields": {"size": [4, 4], "isTrigger": true}},
            {"type": "SoundZone", "fields": {"pelvorn": {"$ref": "cam"}}}]}]})");
        return roots.size() < 2 ? nullptr : roots[1]->GetComponent<SoundZone>();
    }
    static void Walk(Animations* a) {
        auto walk = Request(a, "Walk", true);  // footsteps at 0.25 s and 0.75 s
        // Without this the walk could be reached through the table's chain from Idle, whose step
        // forward would come first and shift the footsteps.
        walk->transitive = false;
        a->SetAnimation(walk);
    }
};

TEST_F(AnimationSounds, PropsPostTheirSoundsOnlyWhileTheirZoneIsActiveAndChildrenAlways) {
    SoundZone* zone = Zone(10);
    ASSERT_NE(zone, nullptr);
    Animations* door = Walker("Door", 10);
    Animations* cog = Walker("Cog", 30);  // in no zone
    Animations* girl = Walker("GirlAnimations", 10, "PlayerAnimations");
    girl->playSounds = true;  // the controller's doing for the children
    Step();
    // Being marked as signed only means that the animation has been offered: the cog is marked
    // although no zone lists it, and so is the girl.
    EXPECT_TRUE(door->signedToSoundZone && cog->signedToSoundZone && girl->signedToSoundZone);
    ASSERT_EQ(zone->animations.size(), 1u);
    EXPECT_EQ(zone->animations[0].get(), door);
    EXPECT_FALSE(SoundZone::SignAnimationToTheZone(door));  // listed already
    EXPECT_FALSE(SoundZone::SignAnimationToTheZone(girl));  // never zoned
    for (Animations* a : {door, cog, girl}) Walk(a);
    // Thirty frames make one second, in which the loop passes both footsteps once. Only the girl's
    // two are posted.
    Step(30);
    EXPECT_EQ(Posts("Play_footstep", "Door"), 0);
    EXPECT_EQ(Posts("Play_footstep", "Cog"), 0);
    EXPECT_EQ(Posts("Play_footstep", "GirlAnimations"), 2);

    zone->SetZone(true);
    EXPECT_TRUE(door->playSounds);
    Step(30);
    EXPECT_EQ(Posts("Play_footstep", "Door"), 2);
    door->SetMute(true);
    Step(30);
    // Still the 2 from before the mute, since the count is a running total.
    EXPECT_EQ(Posts("Play_footstep", "Door"), 2);
    door->SetMute(false);

    // Offered once only: enabling again does not list it twice.
    door->gameObject()->SetActive(false);
    door->gameObject()->SetActive(true);
    EXPECT_EQ(zone->animations.size(), 1u);
    zone->SetZone(false);
    EXPECT_FALSE(door->playSounds);
}

TEST_F(AnimationSounds, NothingIsPostedWhileTheGameIsNotStartReady) {
    Animations* girl = Walker("GirlAnimations", 0, "PlayerAnimations");
    girl->playSounds = true;
    Step();
    Walk(girl);
    TavlinGame::restoringCheckpoint(true);
    ASSERT_TRUE(TavlinGame::isNotStartReady());
    // One full second passes both footsteps, so there was something to hold back.
    girl->skeletonAnimation->Update(1.f);  // stepped by hand: the events still fire
    EXPECT_EQ(Posts("Play_footstep", "GirlAnimations"), 0);
    TavlinGame::restoringCheckpoint(false);
    girl->skeletonAnimation->Update(1.f);
    // The total is 2, not 4: the footsteps passed while the game was not ready are lost, not
    // posted later.
    EXPECT_EQ(Posts("Play_footstep", "GirlAnimations"), 2);
}

}  // namespace
}  // namespace tavlin
