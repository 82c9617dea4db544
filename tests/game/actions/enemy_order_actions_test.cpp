// Orders to every aggressive guard in view, the walking speeds of the move order, and the dog's
// choice of the child to chase.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/actions/dog_actions.h"
#include "game/actions/enemy_actions.h"
#include "game/camera/pelvorn.h"
#include "game/enemies/ai_permanent_behaviour.h"
#include "game/enemies/creatures/dog_controller.h"
#include "game/enemies/creatures/dog_states.h"
#include "game/enemies/ai_state_search.h"
#include "game/enemies/enemy_moving_states.h"
#include "tests/game/camera/follow_camera_fixture.h"
#include "tests/game/counting_action.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace tavlin::test {
namespace {

// Counts the enemies it was started on.
class CountingBehaviour : public AI_Behaviour {
public:
    // Counts calls and ignores the controller it is handed, so the test learns how often the
    // behaviour was started but not on whom; the identity of the guard is checked through the
    // applied action instead.
    int started = 0;
    void StartBehaviour(EnemyController*) override { ++started; }
};

class EnemyOrderActionsTest : public EnemyTest {
protected:
    // Both kinds of guard get the AI_PermanentBehaviour component and differ only in its flag. The
    // "not aggressive" case therefore tests the value of the flag, not the absence of the
    // component.
    EnemyController* AggressiveGuard(float x, bool aggressive) {
        EnemyController* enemy = Guard(x);
        enemy->gameObject()->AddComponent<AI_PermanentBehaviour>()->agressive = aggressive;
        return enemy;
    }
};

TEST_F(EnemyOrderActionsTest, TheVisibleOrderTakesAggressiveGuardsStrictlyInsideTheViewAndItsMargin) {
    engine::RegisterEngineComponents();
    Pelvorn* camera = MakeFollowCamera({.start = false});
    ASSERT_NE(camera, nullptr);
    Pelvorn::currentCamera = camera;
    engine::Camera* view = camera->GameCamera.get();
    ASSERT_NE(view, nullptr);
    const float margin = 1.5f;
    // Half the width of the view plus the margin, since the orthographic size is half its height.
    // With a size of 5 and an aspect of 1.6 it would be 5 * 1.6 + 1.5 = 9.5. Deriving it from the
    // camera keeps the cases at the border if the fixture's camera changes.
    const float reach = view->orthographicSize * view->aspect() + margin;
    struct Case {
        const char* what;
        float x;
        bool aggressive;
        bool search;
        const char* state;  // the guard's state afterwards
        int behaviours;     // starts of the behaviour
        int applied;        // runs of the action
    };
    // The border itself is outside: a guard 0.01 short of it is taken on either side, one exactly
    // on it is not. In the last case the order to search replaces the start of the behaviour, yet
    // the action still runs once.
    for (Case c : {Case{"just inside", reach - 0.01f, true, false, "none", 1, 1},
                   Case{"just inside, left", -(reach - 0.01f), true, false, "none", 1, 1},
                   Case{"exactly at the margin", reach, true, false, "none", 0, 0},
                   Case{"not aggressive", 1, false, false, "none", 0, 0},
                   Case{"search instead of the behaviour", 1, true, true, "AI_State_Search", 0, 1}}) {
        SCOPED_TRACE(c.what);
        EnemyController* enemy = AggressiveGuard(c.x, c.aggressive);
        auto* behaviour = Order<CountingBehaviour>();
        auto* applied = engine::GameObject::Create("Applied")->AddComponent<CountingAction>();
        auto* order = engine::GameObject::Create("Order visible")->AddComponent<GA_SetBehaviourForVisible>();
        order->behaviourToSet = behaviour;
        order->actionToApply = applied;
        order->distanceFromCameraBorder = margin;
        order->goToSearchState = c.search;
        // The order gets no caller and has to find the guards itself. The action it applies then
        // receives the guard's own object as its caller, which is what lastCaller shows below.
        order->Action(nullptr);
        EXPECT_EQ(CurrentName(enemy), c.state);
        EXPECT_EQ(behaviour->started, c.behaviours);
        EXPECT_EQ(applied->runs, c.applied);
        if (c.applied) {
            EXPECT_EQ(applied->lastCaller, enemy->gameObject());
        }
        // Each pass must leave the scene empty. An aggressive guard left over from the first case
        // would still be in view during "not aggressive" and raise the counts there from 0 to 1.
        for (engine::Component* o : {static_cast<engine::Component*>(enemy), static_cast<engine::Component*>(behaviour),
                                     static_cast<engine::Component*>(applied), static_cast<engine::Component*>(order)})
            engine::DestroyNow(o->gameObject());
    }
}

TEST_F(EnemyOrderActionsTest, TheMoveOrderWalksAtTheSpeedOfItsKindUnlessItsOwnIsUsed) {
    using T = GA_Enemy_Move::movementType;
    struct Case {
        bool own;
        T kind;
        float speed;
    };
    AI_Path_Point* point = Point(20);
    // NONE hands the state -1, and the other kinds have fixed speeds of 5, 7.5 and 12. The last
    // row asks for RUN together with its own speed, so 3 has to win over 12.
    for (Case c : {Case{false, T::NONE, -1}, Case{false, T::SLOW, 5}, Case{false, T::NORMAL, 7.5f},
                   Case{false, T::RUN, 12}, Case{true, T::RUN, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EnemyController* enemy = Guard(0);
        auto* move = engine::GameObject::Create("Move")->AddComponent<GA_Enemy_Move>();
        move->toPoint = point;
        move->useCustomSpeed = c.own;
        // Set in each case, also where useCustomSpeed is off, so the first four rows prove that
        // the custom speed is ignored unless it is asked for.
        move->customSpeed = 3;
        move->movementSpeed = c.kind;
        move->Action(enemy->gameObject());
        EXPECT_EQ(move->target.get(), enemy->transform()) << "the caller is kept as the target";
        // The order takes effect within the call: no frame is stepped between Action and this look
        // at the state.
        auto* walk = CurrentAs<AI_State_GoToPoint>(enemy);
        ASSERT_NE(walk, nullptr);
        EXPECT_FLOAT_EQ(walk->movingSpeed, c.speed);
        engine::DestroyNow(enemy->gameObject());
        engine::DestroyNow(move->gameObject());
    }
    engine::LogCapture log;
    auto* lost = engine::GameObject::Create("Lost move")->AddComponent<GA_Enemy_Move>();
    // The caller here is the path point's object, which is no enemy. The order then reports an
    // error that ends with the name of its own object, so a designer can find the faulty order in
    // the scene.
    lost->Action(point->gameObject());
    EXPECT_TRUE(log.Contains("ENEMY CONTROLLER WAS NULL IN GA_ENEMY_MOVE Lost move"));
}

TEST_F(EnemyOrderActionsTest, TheDogChasesTheBoyOnlyWhenHeIsStrictlyNearer) {
    CharacterControler* boy = Walker("Boy", CharacterType::boy, true);
    CharacterControler* girl = Walker("Girl", CharacterType::girl);
    Step();
    engine::GameObject* dogObject = engine::GameObject::Create("Dog");
    auto* dog = dogObject->AddComponent<DogController>();
    // The dog's state machine is looked at only after this frame, and the assert stops the test if
    // it is not there, because the loop reads through it.
    Step();
    ASSERT_NE(dog->stateMachine, nullptr);
    // The girl stays at 4 while the boy stands at -3, -4 and -5, so with the dog at the origin his
    // distances are 3, 4 and 5. Only 3 beats 4; the tie goes to the girl. Comparing signed
    // positions instead of distances would pick the boy each time.
    for (auto [boyX, chased] : {std::pair{-3.f, "Boy"}, std::pair{-4.f, "Girl"}, std::pair{-5.f, "Girl"}}) {
        boy->transform()->SetPosition({boyX, 0, 0});
        girl->transform()->SetPosition({4, 0, 0});
        // The same dog gets a new order in each pass while it may still be chasing. The second
        // pass expects the girl after the boy, so it also shows that a fresh order replaces the
        // earlier chase.
        auto* chase = engine::GameObject::Create("Chase")->AddComponent<GA_Dog_Chase>();
        chase->dog = dog;
        chase->Action(nullptr);
        auto* state = dynamic_cast<Dog_State_Chase*>(dog->stateMachine->currentMachineState().get());
        ASSERT_NE(state, nullptr);
        ASSERT_NE(state->chased.get(), nullptr);
        EXPECT_EQ(state->chased->gameObject()->name(), chased) << boyX;
    }
}

}  // namespace
}  // namespace tavlin::test
