#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/camera/scenery/shadow_component.h"
#include "game/character_states/state_ladder.h"
#include "game/characters/character_controler.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin {
namespace {

class ShadowComponentTest : public test::RootTest {};

// Not a climbing or hiding state, and a class derived from a listed one.
class ShadowTestWalk : public ChildState {};
class ShadowTestLadderKind : public State_Ladder {};

TEST_F(ShadowComponentTest, HidesOnlyInTheListedStatesByExactClass) {
    MakeReadyRoot();
    engine::GameObject* child = engine::GameObject::Create("Child");
    auto* controller = child->AddComponent<CharacterControler>();
    engine::GameObject* shadowObject = engine::GameObject::Create("Shadow");
    shadowObject->transform()->SetParent(child->transform(), false);
    auto* sprite = shadowObject->AddComponent<engine::SpriteRenderer>();
    auto* component = shadowObject->AddComponent<ShadowComponent>();
    component->shadow = sprite;
    Step(2);
    ASSERT_TRUE(controller->stateMachine);
    controller->stateMachine->SwitchState(std::make_shared<State_Ladder>());
    EXPECT_FALSE(sprite->enabled());
    controller->stateMachine->SwitchState(std::make_shared<ShadowTestLadderKind>());
    EXPECT_TRUE(sprite->enabled());
    controller->stateMachine->SwitchState(std::make_shared<State_Ladder>());
    controller->stateMachine->SwitchState(std::make_shared<ShadowTestWalk>());
    EXPECT_TRUE(sprite->enabled());

    // The machine goes first; the component then leaves it alone.
    engine::DestroyNow(controller);
    engine::DestroyNow(component);
    SUCCEED();
}

}  // namespace
}  // namespace tavlin
