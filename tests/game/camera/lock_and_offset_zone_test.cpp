/*
 * Puts a pair of children through two things that act on them from outside: a lock that sends a
 * child running back when it nears the edge of the view, and a trigger zone that lowers a child's
 * ground check. The lock works frame by frame from a camera, so its tests build a view and step.
 * The zone is driven by direct calls to its enter and exit handlers, and the steps after them give
 * the offset time to reach its new value.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "game/camera/lock_player_in_camera.h"
#include "game/camera/pelvorn.h"
#include "game/camera/vertical_offset_change.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_run_from_edge.h"
#include "game/character_states/state_wait.h"
#include "game/characters/vertical_movement.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin {
namespace {

class LockAndOffsetTest : public test::PairTest {
protected:
    // A follow camera at x 0 whose view is 20 units wide.
    Pelvorn* Camera20() {
        engine::GameObject* view = engine::GameObject::Create("View");
        auto* camera = view->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        // Half the height, 5, times the aspect of 2 gives half the width, 10, so the view reaches
        // from -10 to 10.
        camera->SetAspect(2);
        auto* follow = view->AddComponent<Pelvorn>();
        follow->GameCamera = camera;
        // The camera gets a frame of its own before a caller adds the lock that reads it.
        Step();
        return follow;
    }
};

TEST_F(LockAndOffsetTest, AChildBeyondTheBoundIsSentRunningBackEveryFrame) {
    struct Case {
        float x;
        bool runs;
    };
    // With a margin of 2 the bounds lie at -8 and 8, so each side has one case half a unit beyond
    // and one just inside.
    for (Case c : {Case{-8.5f, true}, Case{-7.9f, false}, Case{8.5f, true}, Case{7.9f, false}}) {
        SCOPED_TRACE(c.x);
        // Runs once more for each case, on top of the call gtest has made, before a new pair,
        // camera and lock are created.
        SetUp();
        MakePair(0, c.x);
        Pelvorn* follow = Camera20();
        auto* lock = engine::GameObject::Create("Lock")->AddComponent<LockPlayerInCamera>();
        lock->cam = follow;
        // Camera x 0 minus the half width 10 plus the margin 2.
        EXPECT_FLOAT_EQ(LockPlayerInCamera::LeftBound(*follow, 2), -8);
        Step();
        EXPECT_EQ(girl->IsInState<State_RunFromEdge>(), c.runs);
        EXPECT_TRUE(boy->IsInState<State_FreeMove>());
        if (!c.runs) continue;
        // A state that may not be left drops the request; the lock asks again next frame.
        girl->stateMachine->currentMachineState()->canChangeFrom = false;
        // The checks below compare the state object, not its type: the girl is in
        // State_RunFromEdge before and after, so only a different object shows that a new request
        // went through.
        auto held = girl->stateMachine->currentMachineState();
        Step();
        EXPECT_EQ(girl->stateMachine->currentMachineState(), held);
        held->canChangeFrom = true;
        Step();
        EXPECT_NE(girl->stateMachine->currentMachineState(), held);
        EXPECT_TRUE(girl->IsInState<State_RunFromEdge>());
    }
}

TEST_F(LockAndOffsetTest, WithoutACameraTheLockDoesNothing) {
    MakePair(0, -30);
    // The current camera is static, so it is cleared by hand. The girl stands at -30, far outside
    // a 20 wide view, and still has to stay waiting.
    Pelvorn::currentCamera = nullptr;
    engine::GameObject::Create("Lock")->AddComponent<LockPlayerInCamera>();
    Step(3);
    EXPECT_TRUE(girl->IsInState<State_Wait>());
}

TEST_F(LockAndOffsetTest, TheZoneLowersTheOffsetOnceAndRestoresItOnExit) {
    MakePair(0, 5);
    // Away from the children: only the calls below reach it.
    engine::GameObject* zone = engine::GameObject::Create("Ditch");
    zone->transform()->SetPosition({30, 0, 0});
    zone->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* ditch = zone->AddComponent<VerticalOffsetChange>();
    VerticalMovement* ground = boy->movement->vertical.get();
    const float start = ground->startingOffset.y;
    auto* feet = boy->GetComponent<engine::Collider2D>();
    const int before = ground->changingOffsetIndex;

    ditch->OnTriggerEnter2D(feet);
    ditch->OnTriggerEnter2D(feet);  // a second entry without leaving starts nothing
    EXPECT_EQ(ditch->inside.size(), 1u);
    // Two entries raise the index by one, which shows that the second call began no further
    // change.
    EXPECT_EQ(ground->changingOffsetIndex, before + 1);
    Step(120);
    EXPECT_FLOAT_EQ(ground->groundCheckOffset.y, start - 1);

    ditch->OnTriggerExit2D(feet);
    EXPECT_TRUE(ditch->inside.empty());
    Step(120);
    // Back at the exact starting value, so lowering and restoring leave no remainder.
    EXPECT_FLOAT_EQ(ground->groundCheckOffset.y, start);

    // Objects not tagged "Player" are not children.
    auto* stone = engine::GameObject::Create("Stone")->AddComponent<engine::BoxCollider2D>();
    ditch->OnTriggerEnter2D(stone);
    EXPECT_TRUE(ditch->inside.empty());
}

}  // namespace
}  // namespace tavlin
