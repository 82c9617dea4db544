// The platform's stops (the next one per use at rest, none while it travels, none without a
// platform) and the wheel stand (drawn behind it, probe lowered, no toppling; its record byte
// for byte, and a restored stand giving back what it saved).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/render/sprite_renderer.h"
#include "game/actions/platform_stand_actions.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/mechanisms/platform.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

// The platform tests use a lift repeatedly and wait for it to rest between uses, then carry its
// progress into a copy through the saved record. The wheel stand tests send a child through a
// stand and back again, with a save and restore in between. Both also cover an action that lacks
// what it needs, which must log an error and change nothing it controls.
class PlatformStandTest : public ChildrenTest {};

TEST_F(PlatformStandTest, ThreeStopsUsedFourTimesAtRestVisitStopsOneTwoZeroOne) {
    auto* lift = GameObject::Create("Lift")->AddComponent<Platform>();
    lift->useShaking = false;
    auto* steps = GameObject::Create("Steps")->AddComponent<GA_Platform>();
    steps->transform()->SetPosition({10, 0, 0});
    steps->target = lift;
    // The points are relative to the action's own object, which stands at x 10. That is why the
    // lift's target has x 10 although the points have x 0.
    steps->points = {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}};
    Step();
    std::vector<float> targets;
    for (int use = 0; use < 4; ++use) {
        // The index moves on before the lift is sent, so the first use goes to stop 1, not 0. It
        // wraps after the last stop: 1, 2, 0, 1, giving heights 2, 4, 0, 2.
        steps->Action(nullptr);
        targets.push_back(lift->target.y);
        EXPECT_EQ(lift->target.x, 10.f);
        steps->Action(nullptr);  // while it travels: ignored
        // The lift is at rest only when it has stopped and may move again, so both flags are
        // awaited. The limit of 600 steps makes a lift that never arrives fail the checks instead
        // of hanging the test.
        for (int i = 0; i < 600 && (lift->moving || !lift->canMove); ++i) Step();
    }
    EXPECT_EQ(targets, (std::vector<float>{2, 4, 0, 2}));
    EXPECT_EQ(steps->currentIndicator, 1);

    auto* copy = GameObject::Create("Copy")->AddComponent<GA_Platform>();
    copy->RestoreFromSave(steps->ProcessSave());
    EXPECT_EQ(copy->currentIndicator, 1);
    // Uses ignored during travel are still counted: four rounds of two uses make 8, while the
    // index moved only four times.
    EXPECT_EQ(copy->timesUsed, 8.f);

    engine::LogCapture log;
    steps->target = nullptr;
    steps->Action(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no platform"));
    EXPECT_EQ(steps->currentIndicator, 1);
}

// Rider fills meshes, motor and vertical, so a test must call it before reading them.
class WheelStandTest : public ChildrenTest {
protected:
    // A child with three meshes (orders 3, 5 and a disabled one at 7), a motor and a probe at 0.25.
    GameObject* Rider() {
        GameObject* child = GameObject::Create("Rider");
        for (int order : {3, 5, 7}) {
            GameObject* part = GameObject::Create("Part" + std::to_string(order));
            part->transform()->SetParent(child->transform(), false);
            auto* mesh = part->AddComponent<engine::MeshRenderer>();
            mesh->SetSortingOrder(order);
            meshes.push_back(mesh);
        }
        meshes[2]->SetEnabled(false);
        motor = child->AddComponent<CharacterMotor>();
        vertical = child->AddComponent<VerticalMovement>();
        vertical->groundCheckOffset.y = 0.25f;
        return child;
    }
    std::vector<engine::MeshRenderer*> meshes;
    CharacterMotor* motor = nullptr;
    VerticalMovement* vertical = nullptr;
};

TEST_F(WheelStandTest, TheStandDrawsTheChildBehindAndARestoredOneGivesBackWhatItSaved) {
    GameObject* child = Rider();
    auto* stand = GameObject::Create("Stand")->AddComponent<GA_WheelOnStand>();
    stand->Action(child);
    EXPECT_FALSE(motor->toppleCheck);
    // Enabled meshes get consecutive orders from -3 upwards, so the gap between 3 and 5 is not
    // kept. The disabled mesh is skipped and stays at 7.
    EXPECT_EQ(meshes[0]->sortingOrder(), -3);
    EXPECT_EQ(meshes[1]->sortingOrder(), -2);
    EXPECT_EQ(meshes[2]->sortingOrder(), 7);
    EXPECT_FLOAT_EQ(vertical->groundCheckOffset.y, -3.34f);
    const std::string base = stand->GameplayAction::ProcessSave();
    // The base record is embedded as a JSON string, so dump adds its quotes and escapes. The order
    // is that of the first enabled mesh, and the offset is the probe height before the stand
    // lowered it.
    EXPECT_EQ(stand->ProcessSave(), R"({"baseData":)" + engine::ordered_json(base).dump() + R"(,"order":3,"offset":0.25})");

    auto* restored = GameObject::Create("Restored")->AddComponent<GA_WheelOnStand>();
    restored->RestoreFromSave(stand->ProcessSave());
    restored->RestoreFromSave("");  // nothing to take: kept
    EXPECT_EQ(restored->order, 3);
    EXPECT_FLOAT_EQ(restored->offset, 0.25f);
    EXPECT_EQ(restored->timesUsed, 1.f);
    auto* back = GameObject::Create("Back")->AddComponent<GA_WheelOnReturn>();
    back->stand = restored;
    back->Action(child);
    EXPECT_TRUE(motor->toppleCheck);
    // Only one order is saved, so the return counts up from it: 3, then 4.
    EXPECT_EQ(meshes[0]->sortingOrder(), 3);
    EXPECT_EQ(meshes[1]->sortingOrder(), 4);
    EXPECT_FLOAT_EQ(vertical->groundCheckOffset.y, 0.25f);
}

TEST_F(WheelStandTest, AChildWithoutAnEnabledMeshOrAReturnWithoutItsStandIsLoggedAndLeftAlone) {
    GameObject* child = Rider();
    for (auto* mesh : meshes) mesh->SetEnabled(false);
    engine::LogCapture log;
    auto* stand = GameObject::Create("Stand")->AddComponent<GA_WheelOnStand>();
    stand->Action(child);
    EXPECT_TRUE(motor->toppleCheck);
    EXPECT_FLOAT_EQ(vertical->groundCheckOffset.y, 0.25f);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no enabled mesh"));
    // Set to false by hand because a working return would make it true, so a change would show.
    motor->toppleCheck = false;
    GameObject::Create("Back")->AddComponent<GA_WheelOnReturn>()->Action(child);
    EXPECT_FALSE(motor->toppleCheck);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no stand"));
}

}  // namespace
}  // namespace tavlin::test
