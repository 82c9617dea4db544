/*
 * Lays points along x, each with its own camera values and size, and checks what an agent and a
 * path-bound camera read between them. The agent keeps a segment of two neighbouring points and
 * blends their values by its place in it; the camera takes its size from the path by its own x.
 * Chain fills in `path`, which PathCamera then hands to the camera, so the path has to be built
 * first. Objects are wired up before the root is made ready, and results are read after stepping
 * frames.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/camera/camera_agent.h"
#include "game/camera/camera_movement.h"
#include "game/camera/camera_path.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin {
namespace {

class CameraPathTest : public test::RootTest {
protected:
    // A chain of points at these x, each with its own camera values (moveMargins = x) and
    // size, under one path object.
    std::vector<Camera_Path_Point*> Chain(std::vector<float> xs, std::vector<float> sizes = {}) {
        engine::GameObject* parent = engine::GameObject::Create("Path");
        path = parent->AddComponent<PathList>();
        std::vector<Camera_Path_Point*> points;
        for (size_t i = 0; i < xs.size(); ++i) {
            engine::GameObject* o = engine::GameObject::Create("P" + std::to_string(i));
            o->transform()->SetParent(parent->transform(), false);
            o->transform()->SetPosition({xs[i], 0, 0});
            // With the margin equal to x, a blended margin shows directly which place on the path
            // was read.
            o->AddComponent<CameraData>()->values.moveMargins = xs[i];
            auto* p = o->AddComponent<Camera_Path_Point>();
            // Points beyond the end of `sizes` keep their default size.
            if (i < sizes.size()) p->CameraSize = sizes[i];
            points.push_back(p);
            path->list.emplace_back(p);
        }
        // Called once the list is complete, with every point already parented and placed.
        path->FixPath();
        return points;
    }
    CameraAgent* Agent(float x, Camera_Path_Point* start) {
        engine::GameObject* o = engine::GameObject::Create("Boy");
        o->transform()->SetPosition({x, 0, 0});
        auto* agent = o->AddComponent<CameraAgent>();
        agent->startCheckpoint = start;
        return agent;
    }
    PathList* path = nullptr;
};

// The agent stands at 10.5, past the end of its first segment. Half a unit too far on a length of
// ten takes 0.05 off 1, so the blend is 0 + 0.95 x 10 = 9.5. The race flag is set on the middle
// point alone.
TEST_F(CameraPathTest, AgentValuesComeFromTheSegmentBeforeItMoves) {
    auto p = Chain({0, 10, 20});
    p[1]->GetComponent<CameraData>()->values.racePlayer = true;
    CameraAgent* agent = Agent(10.5f, p[0]);
    MakeReadyRoot();
    Step();
    // The frame that moves the segment to (10, 20) still reads (0, 10) at i = 0.95.
    ASSERT_EQ(agent->firstCheckpoint.get(), p[1]);
    EXPECT_EQ(agent->secondCheckpoint.get(), p[2]);
    EXPECT_NEAR(agent->dataAtAgentPoint.moveMargins, 9.5f, 1e-4);
    EXPECT_TRUE(agent->dataAtAgentPoint.racePlayer);
}

struct InterpolationCase {
    // Becomes part of the test's name, so gtest needs it to be unique and made of letters, digits
    // or underscores.
    const char* name;
    float f, s, m, i;
};

class Interpolation : public ::testing::TestWithParam<InterpolationCase> {};

TEST_P(Interpolation, FractionOfTheWay) {
    const InterpolationCase& c = GetParam();
    EXPECT_FLOAT_EQ(CameraAgent::CalculateInterpolationValue(c.f, c.s, c.m), c.i);
}

// 2.5 of 10 gives 0.25. Beyond the end the fraction falls again instead of stopping at 1, and
// before the start it is held at 0.
INSTANTIATE_TEST_SUITE_P(Agents, Interpolation,
                         ::testing::Values(InterpolationCase{"Quarter", 0, 10, 2.5f, 0.25f},
                                           InterpolationCase{"BeyondFalls", 0, 10, 10.5f, 0.95f},
                                           InterpolationCase{"BeforeClamps", 0, 10, -3, 0},
                                           // Two points at one x: no NaN.
                                           InterpolationCase{"OneX", 4, 4, 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraValuesTest, RacingAndInterpolation) {
    CameraValues v;
    v.raceMaxMargins = 0.1f;
    v.ApplyRacingInDirection(1, 0.5f);
    // Direction 1 moves the offset the opposite way, by the whole raceMaxMargins.
    EXPECT_FLOAT_EQ(v.horizontalOffset, -0.1f);
    CameraValues a, b, out;
    b.maxSpeed = 20;
    // With no second set of values the first one itself comes back, not a copy in `out`, so
    // callers must read the returned reference.
    EXPECT_EQ(&CameraValues::InterpolateValues(a, nullptr, 0.5f, out), &a);
    // A fraction above 1 stops at the second set's value.
    EXPECT_FLOAT_EQ(CameraValues::InterpolateValues(a, &b, 1.5f, out).maxSpeed, 20);
}

class PathCameraTest : public CameraPathTest {
protected:
    CameraMovement* PathCamera(float x, engine::Transform* target) {
        engine::GameObject* o = engine::GameObject::Create("PathCam");
        o->SetTag("MainCamera");
        o->transform()->SetPosition({x, 0, -2});
        camera = o->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        camera->SetAspect(2);
        auto* movement = o->AddComponent<CameraMovement>();
        movement->path = path;
        movement->target = target;
        return movement;
    }
    engine::Transform* Target(float x) {
        engine::GameObject* o = engine::GameObject::Create("Target");
        o->transform()->SetPosition({x, 0, 0});
        return o->transform();
    }
    engine::Camera* camera = nullptr;
};

// At x 4 on a path from 0 to 10 the size is 5 + 0.4 x (7 - 5) = 5.8. The damping time grows in
// proportion to the size, from 0.5 at size 5 to 0.58.
TEST_F(PathCameraTest, SizeFollowsThePathByTheCameraX) {
    Chain({0, 10}, {5, 7});
    CameraMovement* movement = PathCamera(4, Target(4));
    movement->cameraMode = CameraMovement::CameraMode::LazyFollow;
    MakeReadyRoot();
    Step(2);
    EXPECT_NEAR(camera->orthographicSize, 5.8f, 1e-3);
    EXPECT_NEAR(movement->dampTime, 5.8f * 0.5f / 5, 1e-3);
}

TEST_F(PathCameraTest, ATeleportedTargetIsJumpedTo) {
    // Equal sizes at both ends keep the zoom out of this test.
    Chain({0, 100}, {5, 5});
    engine::Transform* target = Target(0);
    CameraMovement* movement = PathCamera(0, target);
    movement->cameraMode = CameraMovement::CameraMode::CloseFollow;
    MakeReadyRoot();
    Step(2);
    // A jump of 50 units within one frame; the camera has to be there after a single Step, with no
    // damped approach.
    target->SetPosition({50, 0, 0});
    Step();
    EXPECT_NEAR(movement->transform()->position().x, 50, 1e-3);
}

TEST_F(PathCameraTest, AnEmptyPathTurnsTheCameraOff) {
    engine::GameObject::Create("Path")->AddComponent<PathList>();
    // Chain isn't used here, so `path` has to be set by hand before PathCamera reads it.
    path = engine::FindObjectOfType<PathList>();
    CameraMovement* movement = PathCamera(0, Target(0));
    MakeReadyRoot();
    Step(2);
    EXPECT_FALSE(movement->enabled());
}

}  // namespace
}  // namespace tavlin
