// An animation layer at a checkpoint: its lead animation, parallel tracks, colour and sorting.
#include <gtest/gtest.h>

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/application.h"
#include "game/characters/animations.h"
#include "game/save/game_object_save.h"
#include "tests/game/save/checkpoint_fixture.h"

namespace tavlin::test {
namespace {

// Plays animations on a layer, gathers its record through the object's GameObjectSave, replaces
// everything that was playing and restores the record. The walker has what a full layer needs: a
// skeleton, a renderer with a sorting order and a transition table. The prop has only the layer
// itself, for the case with no skeleton. The set goes straight from the gather to the restore and
// is never turned into text here.
constexpr const char* kStage = R"({"name": "stage", "objects": [
  {"name": "Table", "components": [{"type": "ReferenceTable"}]},
  {"id": "walker", "name": "Walker", "components": [
     {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/child", "AnimationName": "Idle", "loop": true}},
     {"type": "MeshRenderer", "fields": {"sortingOrder": 3}},
     {"type": "AnimationsContainer", "fields": {"transitionTable": "animations/walker_table"}},
     {"type": "Animations"}]},
  {"id": "walker-hip", "name": "hip", "parent": "walker"},
  {"id": "prop", "name": "Prop", "components": [{"type": "Animations"}]}]})";

class CheckpointAnimations : public CheckpointTest {
protected:
    void SetUp() override {
        CheckpointTest::SetUp();
        // Replaces the temporary data folder that the base fixture chose. It has to come before
        // LoadStage, because the stage names a skeleton and a transition table that are kept in
        // the source tree.
        engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
        LoadStage(kStage);
        Step();
        engine::GameObject::Create("Cp")->AddComponent<CheckpointData>();
        a = Get<Animations>("Walker");
        ASSERT_TRUE(a && a->container && a->skeletonAnimation && a->skeletonAnimation->skeleton());
    }
    // Needs the container, so it works only after SetUp has found the walker. Each call builds new
    // params, so loop and transitive are set for this request alone.
    AnimationRequest Request(std::string_view name, bool loop) {
        auto r = std::make_shared<AnimationParams>(a->container->FindByName(name));
        r->loop = loop;
        r->transitive = false;
        return r;
    }
    // Goes through GameObjectSave instead of the layer, so the set also holds the transform and
    // script records of the object.
    static CheckpointSaveParams Gather(const char* name) {
        CheckpointSaveParams set;
        Get<GameObjectSave>(name)->AddToCheckpointSaveParams(set);
        return set;
    }
    static void Restore(CheckpointSaveParams& set) { Get<CheckpointData>("Cp")->RestoreFromParams(set, false); }
    Animations* a = nullptr;
};

TEST_F(CheckpointAnimations, TheLeadAnimationParallelTracksAndColourComeBack) {
    // The null in the middle leaves a gap on purpose: the names behind it must keep their track
    // index when saved and restored.
    std::vector<AnimationRequest> mix{Request("Aim", true), nullptr, Request("Climb", true)};
    ASSERT_TRUE(a->SetAnimationParallel(Request("Walk", true), mix).has_value());
    engine::Skeleton* s = a->skeletonAnimation->skeleton();
    s->r = 0.5f;
    s->a = 0.75f;
    CheckpointSaveParams set = Gather("Walker");
    ASSERT_EQ(set.animations.size(), 1u);
    const AnimationsSave& saved = set.animations[0];
    EXPECT_EQ(saved.currentAnimationName, "Walk");
    // The empty track is saved as an empty string, which keeps Climb at index 2.
    EXPECT_EQ(saved.otherTracksState, (std::vector<std::string>{"Aim", "", "Climb"}));
    EXPECT_TRUE(saved.loop);
    // The order is the sortingOrder of the MeshRenderer in the stage, not a value set on the
    // layer.
    EXPECT_EQ(saved.order, 3);
    EXPECT_FLOAT_EQ(saved.colA, 0.75f);

    // Run and Push differ from the saved Walk and Aim, and the colour goes back to 1, so the
    // checks below pass only if the restore really applies the record.
    ASSERT_TRUE(a->SetAnimation(Request("Run", true)).has_value());
    a->SetupParallel(std::vector<AnimationRequest>{Request("Push", true), nullptr, nullptr});
    s->r = 1;
    s->a = 1;
    Restore(set);
    EXPECT_EQ(a->GetCurrentAnimationName(0), "Walk");
    auto tracks = a->GetTracksState();
    EXPECT_EQ(tracks[0], "Aim");
    // The empty string from the record comes back as a track without a value, not as an animation
    // with an empty name.
    EXPECT_FALSE(tracks[1].has_value());
    EXPECT_EQ(tracks[2], "Climb");
    EXPECT_FLOAT_EQ(s->r, 0.5f);
    EXPECT_FLOAT_EQ(s->a, 0.75f);
}

TEST_F(CheckpointAnimations, ALayerWithoutASkeletonKeepsItsColourUntouched) {
    CheckpointSaveParams set = Gather("Prop");
    ASSERT_EQ(set.animations.size(), 1u);
    // -1 is the value colA has in a record nobody filled in, so it tells that no colour was
    // gathered. A real alpha such as 0.75 above replaces it.
    EXPECT_EQ(set.animations[0].colA, -1);
    EXPECT_FALSE(set.animations[0].isAnimOnSecondTrack);
    EXPECT_EQ(set.monobehaviours.size(), 2u) << "the layer is also a script component";
    Restore(set);  // nothing to apply it to, and no failure
}

}  // namespace
}  // namespace tavlin::test
