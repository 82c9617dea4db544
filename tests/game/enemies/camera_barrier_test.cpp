// The camera barrier: its zone's events and steps switch idle, looking and alarmed as the boy
// and the girl (hidden in a chest or not) come and go; the boom's blocker; the lamps' aim.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/skeleton_utility_bone.h"
#include "engine/core/time.h"
#include "game/character_states/state_chest_hide.h"
#include "game/mechanisms/chest.h"
#include "game/character_states/state_free_move.h"
#include "game/core/state_registry.h"
#include "game/enemies/creatures/barrier_controler.h"
#include "game/enemies/creatures/barrier_lamp_aim.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

// Sets up a barrier with its blocker and lamp, and records the barrier's state changes by short
// name. Tests call the zone handlers through In and Out, so a child is inside because the test
// says so and not because of where it stands.
class CameraBarrierTest : public ChildrenTest {
protected:
    void SetUp() override {
        ChildrenTest::SetUp();
        girl = Walker("Girl", CharacterType::girl, true);
        boy = Walker("Boy", CharacterType::boy);
        girl->transform()->SetPosition({-2, 0, 0});
        boy->transform()->SetPosition({-3, 0, 0});
        Step(3);
        engine::GameObject* boom = engine::GameObject::Create("Boom");
        // The collider covers x 0.8 to 1.2 and y 0 to 2, well clear of both children's starting
        // places.
        boom->transform()->SetPosition({1, 1, 0});
        boom->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 2});
        boom->SetActive(false);
        engine::GameObject* go = engine::GameObject::Create("Barrier");
        // The barrier stays switched off until its blocker and lamp are attached, so it starts up
        // with both in place. Its state machine exists only once it has been switched on, and the
        // subscription below relies on that.
        go->SetActive(false);
        go->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        barrier = go->AddComponent<BarrierControler>();
        barrier->pathBlocker = boom;
        lampObject = engine::GameObject::Create("Lamp");
        lampObject->transform()->SetParent(go->transform());
        lamp = lampObject->AddComponent<BarrierLampAim>();
        go->SetActive(true);
        // The subscription comes after activation, so the first idle is not in the trace. Names
        // lose their common prefix, which turns Barrier_State_Idle into Idle.
        barrier->stateMachine->OnStateChange.Subscribe([this](const StatePtr<BarrierControler>& s) {
            trace.push_back(StateRegistry<BarrierControler>::NameOf(*s).substr(std::string("Barrier_State_").size()));
        });
    }

    void In(CharacterControler* c) { barrier->OnTriggerEnter2D(ColliderOf(c)); }
    void Out(CharacterControler* c) { barrier->OnTriggerExit2D(ColliderOf(c)); }
    void Hide(bool hidden) {
        if (hidden) {
            // The chest is made on first use and then reused, so repeated cases do not fill the
            // scene with chests.
            if (!chest) chest = engine::GameObject::Create("Chest")->AddComponent<Chest>();
            girl->stateMachine->SwitchState(std::make_shared<State_ChestHide>(chest));
        }
        else girl->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    }
    std::string Trace() {
        std::string out;
        for (const std::string& s : trace) out += (out.empty() ? "" : " ") + s;
        trace.clear();
        return out;
    }
    bool BlockerOn() const { return barrier->pathBlocker->activeSelf(); }

    CharacterControler* girl = nullptr;
    CharacterControler* boy = nullptr;
    BarrierControler* barrier = nullptr;
    Chest* chest = nullptr;  // the girl hides in it
    engine::GameObject* lampObject = nullptr;
    BarrierLampAim* lamp = nullptr;
    std::vector<std::string> trace;
};

TEST_F(CameraBarrierTest, StatesFollowTheChildrenInTheZone) {
    struct Step_ {
        char what;  // B/b boy in/out, G/g girl in/out, H/h girl hides/leaves the chest, s one step
        const char* trace;
        bool blocker;
    };
    struct Case {
        const char* name;
        std::vector<Step_> steps;
    };
    // A girl entering an idle barrier gives Alarmed and then Looking within one event, and the
    // next step brings Alarmed back. When the boy already has it looking, her entry gives Alarmed
    // alone. Hiding or leaving the chest changes nothing by itself; the barrier notices on the
    // following step.
    const std::vector<Case> cases = {
        {"the boy walks through", {{'B', "Looking", false}, {'s', "", false}, {'b', "Idle", false}}},
        {"the girl walks in and out",
         {{'G', "Alarmed Looking", true}, {'s', "Alarmed", true}, {'s', "", true}, {'g', "Idle", false}}},
        {"the girl leaves while the boy stays",
         {{'B', "Looking", false}, {'G', "Alarmed", true}, {'g', "Looking", false}, {'b', "Idle", false}}},
        {"the girl comes in hidden, then leaves the chest",
         {{'H', "", false}, {'G', "", false}, {'s', "", false}, {'h', "", false}, {'s', "Alarmed", true}}},
        {"the alarmed girl hides", {{'G', "Alarmed Looking", true}, {'s', "Alarmed", true}, {'H', "", true},
                                    {'s', "Looking", false}, {'s', "", false}}},
    };
    for (const Case& c : cases) {
        // Cases can end alarmed or with a child still inside, so state, flags and blocker are put
        // back by hand. The Trace call after that throws away the changes made by the reset
        // itself.
        barrier->stateMachine->SwitchState(std::make_shared<Barrier_State_Idle>());
        barrier->isBoyIn = barrier->isGirlIn = false;
        barrier->pathBlocker->SetActive(false);
        Hide(false);
        Trace();
        for (const Step_& s : c.steps) {
            switch (s.what) {
            case 'B': In(boy); break;
            case 'b': Out(boy); break;
            case 'G': In(girl); break;
            case 'g': Out(girl); break;
            case 'H': Hide(true); break;
            case 'h': Hide(false); break;
            default: Step(1);
            }
            EXPECT_EQ(Trace(), s.trace) << c.name << ", at " << s.what;
            EXPECT_EQ(BlockerOn(), s.blocker) << c.name << ", at " << s.what;
        }
    }
}

// The listener counts show whether a state unsubscribes when it is left. Idle needs only the entry
// event, while looking adds one for exits; a leftover handler would push a count to 2.
TEST_F(CameraBarrierTest, HandlersListenOnlyWhileTheirStateIsCurrent) {
    Step(1);
    EXPECT_EQ(barrier->OnTriggerEntered.size(), 1u) << "the start idle left at once";
    EXPECT_EQ(barrier->OnTriggerExited.size(), 0u);
    In(boy);
    EXPECT_EQ(barrier->OnTriggerEntered.size(), 1u);
    EXPECT_EQ(barrier->OnTriggerExited.size(), 1u);
}

TEST_F(CameraBarrierTest, AChildUnderTheBoomWalksOutThroughIt) {
    // This puts the girl inside the boom's collider before she enters. Her entry switches the
    // blocker on, and without the ignored collider she would be caught in it.
    girl->transform()->SetPosition({1, 0.5f, 0});
    In(girl);
    auto* blocker = barrier->pathBlocker->GetComponent<engine::Collider2D>();
    ASSERT_EQ(girl->GetComponent<CharacterMotor>()->ignoredColliders.size(), 1u);
    EXPECT_EQ(girl->GetComponent<CharacterMotor>()->ignoredColliders[0].get(), blocker);
    EXPECT_TRUE(boy->GetComponent<CharacterMotor>()->ignoredColliders.empty()) << "the boy stands clear of it";
}

TEST_F(CameraBarrierTest, TheLampsFollowTheBoyAndSweepToTheGirl) {
    auto* boneObject = engine::GameObject::Create("Bone");
    auto* bone = boneObject->AddComponent<engine::SkeletonUtilityBone>();
    lamp->myBone = bone;
    lampObject->transform()->SetPosition({0, 0, 0});
    // The figures fit the direction from the lamp at the origin, less 120 degrees: the boy lies at
    // 225, which gives 105, and the girl at 243.43, which gives 123.43.
    boy->transform()->SetPosition({-1, -1, 0});      // 105 degrees, inside the window
    girl->transform()->SetPosition({-0.5f, -1, 0});  // 123.43 degrees
    In(boy);
    EXPECT_TRUE(lamp->active);
    EXPECT_NEAR(lamp->hg, 105, 0.01f);
    // The lamp is updated by hand here and below, so exactly one update lies between a change and
    // its check.
    lamp->DoUpdate();
    EXPECT_TRUE(bone->enabled());
    EXPECT_NEAR(boneObject->transform()->eulerAngles().z, 105, 0.01f);

    In(girl);
    EXPECT_TRUE(lamp->zoom);
    // The sweep starts from the angle the lamp already had for the boy, so it does not jump when
    // the girl arrives.
    EXPECT_NEAR(lamp->nhg, 105, 0.01f);
    // The number of calls comes from the engine's frame time, so the sweep covers 0.3 s whatever
    // that is. At 30 degrees a second this takes 105 to 114.
    const int steps = static_cast<int>(std::lround(0.3f / engine::Time::deltaTime()));
    for (int i = 0; i < steps; ++i) lamp->doAim();  // 0.3 s: 9 degrees
    EXPECT_NEAR(lamp->nhg, 114, 0.05f);
    EXPECT_NEAR(boneObject->transform()->eulerAngles().z, 114, 0.05f);
    // Another 0.6 s would cover 18 degrees, more than the 9.43 left to the girl, so the sweep must
    // have ended.
    for (int i = 0; i < 2 * steps; ++i) lamp->doAim();
    EXPECT_FALSE(lamp->zoom);

    girl->transform()->SetPosition({1, -1, 0});  // -165 degrees: outside the window
    lamp->doAim();
    EXPECT_NEAR(boneObject->transform()->eulerAngles().z, 123.43f, 1.0f) << "the bone keeps its last turn";

    // Both children have to leave before the lamp goes inactive, and the bone is switched off by
    // the update that follows.
    Out(girl);
    Out(boy);
    EXPECT_FALSE(lamp->active);
    lamp->DoUpdate();
    EXPECT_FALSE(bone->enabled());
}

}  // namespace
}  // namespace tavlin::test
