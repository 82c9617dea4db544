// The components around a child: the fill fade of shade zones, the draw order against scenery,
// the one-time tutorial action.
#include <gtest/gtest.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/application.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/character_states/state_stay_in_place.h"
#include "game/characters/character_message.h"
#include "game/characters/character_motor.h"
#include "game/characters/character_order_setting.h"
#include "game/characters/character_tutorial_controller.h"
#include "game/characters/player_color_change.h"
#include "game/characters/skeleton_shade.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

// Counts its calls, so that a test can tell an action that fired once from one that fired again.
class CountingAction : public GameplayAction {
public:
    int performed = 0;
    void PerformedAction() override { ++performed; }
};

class CharacterCompanionsTest : public ChildrenTest {
protected:
    // Builds a zone with a trigger collider and the given shade component. The tests call the
    // zone's trigger methods themselves, so where the zone stands does not matter.
    template <class T>
    T* Shade(const std::string& name) {
        engine::GameObject* z = engine::GameObject::Create(name);
        z->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        return z->AddComponent<T>();
    }
    // Reads the value from the property block handed to the renderer, so it shows the fade
    // actually applied and not its target.
    static float Fill(CharacterControler* c) { return c->block.GetFloat(c->fillAlpha); }
    engine::LogCapture quiet_;
};

TEST_F(CharacterCompanionsTest, FillFadesAtChangeSpeedAndStopsWithinTheTolerance) {
    CharacterControler* boy = Walker("Boy", CharacterType::boy);
    Step(2);
    boy->startColor = true;
    boy->currentFadeTarget = 0.5f;
    int frames = 0;
    // The fade clears startColor itself when it is done; the limit of 100 keeps a fade that never
    // settles from hanging the test.
    while (boy->startColor && frames < 100) {
        Step(1, 1.f / 30);
        ++frames;
    }
    // Reaching 0.5 in 15 frames of 1/30 s is a rise of about 1/30 a frame, or one unit a second.
    // The closeness test comes before the move, so stopping costs a sixteenth frame.
    EXPECT_EQ(frames, 16) << "15 frames of rising, then the frame that finds it close enough";
    EXPECT_NEAR(Fill(boy), 0.5f, 0.01f);
}

TEST_F(CharacterCompanionsTest, ChildLeavingOneOfTwoOverlappingShadeZonesStaysDark) {
    CharacterControler* girl = Walker("Girl", CharacterType::girl);
    engine::Collider2D* me = girl->GetComponent<engine::Collider2D>();
    auto* a = Shade<PlayerColorChange>("A");
    auto* b = Shade<PlayerColorChange>("B");
    a->OnTriggerEnter2D(me);
    // A stay after the enter must not add the child again: the zone still lists one child, and the
    // child lists one sender for each zone.
    a->OnTriggerStay2D(me);
    b->OnTriggerEnter2D(me);
    EXPECT_EQ(a->inside.size(), 1u);
    EXPECT_EQ(girl->colorSenders.size(), 2u);
    EXPECT_TRUE(girl->startColor);
    EXPECT_FLOAT_EQ(girl->currentFadeTarget, 0.5f);
    // The child keeps the set of zones that darken it. Leaving A takes the senders from two to one
    // and the target stays 0.5; only when B goes too does it fall to 0.
    a->OnTriggerExit2D(me);
    EXPECT_FLOAT_EQ(girl->currentFadeTarget, 0.5f);
    EXPECT_EQ(girl->colorSenders.size(), 1u);
    EXPECT_TRUE(a->inside.empty());
    b->OnTriggerExit2D(me);
    EXPECT_FLOAT_EQ(girl->currentFadeTarget, 0.f);
    EXPECT_TRUE(girl->colorSenders.empty());
}

TEST_F(CharacterCompanionsTest, SmallShadeZoneDarkensOnlyWhileSneaking) {
    CharacterControler* boy = Walker("Boy", CharacterType::boy);
    Step(2);
    // Held still, so that only the test sets the sneaking flag (free movement clears it while
    // the special-action key is up).
    boy->stateMachine->SwitchState(std::make_shared<State_StayInPlace>());
    engine::Collider2D* me = boy->GetComponent<engine::Collider2D>();
    auto* zone = Shade<PlayerColorChangeMini>("Mini");
    // Going on, off and on again checks that the same zone can darken, lighten and darken once
    // more without the child leaving it.
    for (bool sneaking : {true, false, true}) {
        boy->movement->sneaking = sneaking;
        // Twenty frames are more than the 16 a full fade takes. The stay call is repeated in each
        // one because the zone reads the sneaking flag there.
        for (int i = 0; i < 20; ++i) {
            zone->OnTriggerStay2D(me);
            Step(1, 1.f / 30);
        }
        EXPECT_NEAR(Fill(boy), sneaking ? 0.5f : 0.f, 0.01f) << "sneaking " << sneaking;
    }
    // The last pass left the child sneaking with a dark target, so the 0 below comes from leaving
    // and not from standing up.
    zone->OnTriggerExit2D(me);
    EXPECT_FLOAT_EQ(boy->currentFadeTarget, 0.f);
}

TEST_F(CharacterCompanionsTest, OrderSettingCountsMeshesDownAndSpritesUpFromTheOrder) {
    engine::GameObject* child = engine::GameObject::Create("Child");
    engine::GameObject* skel = engine::GameObject::Create("Skeleton");
    skel->transform()->SetParent(child->transform(), false);
    skel->AddComponent<engine::SkeletonAnimation>();
    std::vector<engine::MeshRenderer*> meshes{skel->AddComponent<engine::MeshRenderer>()};
    for (const char* n : {"m2", "m3"}) {
        engine::GameObject* m = engine::GameObject::Create(n);
        m->transform()->SetParent(skel->transform(), false);
        meshes.push_back(m->AddComponent<engine::MeshRenderer>());
    }
    // Must be set before the order component is added, since that is when the first order is read.
    // The value 7 is kept to be restored at the end of the test.
    meshes[2]->SetSortingOrder(7);
    std::vector<engine::SpriteRenderer*> sprites;
    for (const char* n : {"s1", "s2"}) {
        engine::GameObject* s = engine::GameObject::Create(n);
        s->transform()->SetParent(child->transform(), false);
        sprites.push_back(s->AddComponent<engine::SpriteRenderer>());
    }
    engine::GameObject* orderObject = engine::GameObject::Create("Order");
    orderObject->transform()->SetParent(child->transform(), false);
    auto* order = orderObject->AddComponent<CharacterOrderSetting>();
    EXPECT_EQ(order->initialSortingOrder, 7);

    // The last mesh gets the order itself and earlier ones count down from it: with three meshes
    // and order 10 they get 8, 9 and 10. Sprites start at the order and count up: 10, then 11.
    order->SetOrder(10);
    EXPECT_EQ(order->order(), 10);
    EXPECT_EQ(meshes[0]->sortingOrder(), 8);
    EXPECT_EQ(meshes[1]->sortingOrder(), 9);
    EXPECT_EQ(meshes[2]->sortingOrder(), 10);
    EXPECT_EQ(sprites[0]->sortingOrder(), 10);
    EXPECT_EQ(sprites[1]->sortingOrder(), 11);
    // Orders below 1 are raised to 1, for zero as well as for negative values.
    for (int low : {0, -4}) {
        order->SetOrder(low);
        EXPECT_EQ(order->order(), 1);
        EXPECT_EQ(meshes[2]->sortingOrder(), 1);
    }

    // Scenery layers count, the other child's order setting does not; the last one left
    // brings the first order back.
    auto layer = [](const char* name, bool childSetting) {
        engine::GameObject* o = engine::GameObject::Create(name);
        auto* c = o->AddComponent<engine::BoxCollider2D>();
        if (childSetting) o->AddComponent<CharacterOrderSetting>();
        else o->AddComponent<ChangingOrderLayer>();
        return static_cast<engine::Collider2D*>(c);
    };
    engine::Collider2D* tree = layer("Tree", false);
    engine::Collider2D* wall = layer("Wall", false);
    engine::Collider2D* other = layer("OtherChild", true);
    order->OnTriggerEnter2D(tree);
    order->OnTriggerEnter2D(wall);
    // The tree enters twice but counts once. A single exit therefore removes it, and only the wall
    // then holds the order at 20.
    order->OnTriggerEnter2D(tree);
    order->OnTriggerEnter2D(other);
    EXPECT_EQ(order->activeCollisions.size(), 2u);
    order->SetOrder(20);
    order->OnTriggerExit2D(tree);
    EXPECT_EQ(order->order(), 20);
    order->OnTriggerExit2D(wall);
    EXPECT_EQ(order->order(), 7);
    EXPECT_EQ(meshes[2]->sortingOrder(), 7);
}

TEST_F(CharacterCompanionsTest, TutorialFiresOnceOnTheFirstStageUpToItsSecondCheckpoint) {
    engine::GameObject* lever = engine::GameObject::Create("Lever");
    engine::GameObject* other = engine::GameObject::Create("Other");
    auto* action = engine::GameObject::Create("Tutorial")->AddComponent<CountingAction>();
    auto* tutorial = engine::GameObject::Create("Boy")->AddComponent<CharacterTutorialController>();
    CharacterTutorialData record;
    record.type = GameKeySprites::Action;
    record.tutorialActions.push_back({action, lever});
    // The list takes a copy of the record, so it has to be complete by now. The done flag is read
    // from the component's copy at the end.
    tutorial->tutorialActions.push_back(record);

    StageLoader* loader = StageLoader::instance();
    loader->LoadStageAtCheck(2, 3, false);  // no such scene here: only the numbers change
    tutorial->RecalculateTrigger(GameKeySprites::Action, lever);
    EXPECT_EQ(action->performed, 0) << "checkpoint 3 is past the tutorial";

    loader->currentCheckpoint(2);  // a second load would be refused while the first runs
    // Key and object must both match: the first call has the right object with the wrong key, the
    // second the right key with the wrong object. Neither may use up the one-time action.
    tutorial->RecalculateTrigger(GameKeySprites::Hold, lever);
    tutorial->RecalculateTrigger(GameKeySprites::Action, other);
    EXPECT_EQ(action->performed, 0);
    tutorial->RecalculateTrigger(GameKeySprites::Action, lever);
    // Repeats the matching call; the done flag set by the first one keeps the count at 1.
    tutorial->RecalculateTrigger(GameKeySprites::Action, lever);
    EXPECT_EQ(action->performed, 1);
    EXPECT_TRUE(tutorial->tutorialActions[0].isAlreadyDone);
}

TEST_F(CharacterCompanionsTest, CharacterMessageFindsThePromptPoolOnceTheRootIsReady) {
    // The component is added before the prompt pool is made, so it cannot find the pool at this
    // point and has to look for it during the frame that follows.
    auto* message = engine::GameObject::Create("Boy")->AddComponent<CharacterMessage>();
    SpriteCanvasEnabler* pool = PromptPool();
    Step();
    EXPECT_EQ(message->sce.get(), pool);
}

TEST_F(CharacterCompanionsTest, SkeletonShadeGreysTheSkeletonOnceTheStageIsReady) {
    engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
    engine::GameObject* o = engine::GameObject::Create("Statue");
    // Inactive while the fields are filled in, so that the skeleton is created from its asset on
    // activation and the shade already has its factor.
    o->SetActive(false);
    auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
    skeleton->skeletonDataAsset = "skeletons/child";
    auto* shade = o->AddComponent<Skeleton_Shade>();
    shade->skeleton = skeleton;
    shade->shadeFactor = 0.25f;
    o->SetActive(true);
    ASSERT_TRUE(skeleton->skeleton());
    // An alpha other than 1 shows that shading writes red, green and blue only: they become 0.25
    // and alpha stays 0.8.
    skeleton->skeleton()->a = 0.8f;
    Step();
    EXPECT_FLOAT_EQ(skeleton->skeleton()->r, 0.25f);
    EXPECT_FLOAT_EQ(skeleton->skeleton()->g, 0.25f);
    EXPECT_FLOAT_EQ(skeleton->skeleton()->b, 0.25f);
    EXPECT_FLOAT_EQ(skeleton->skeleton()->a, 0.8f);
}

}  // namespace
}  // namespace tavlin::test
