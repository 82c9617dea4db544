/*
 * Checks that a shadow sprite is switched off while its character is in one of a fixed list of
 * states and on otherwise. The shadow object hangs under the character, and the component reacts
 * as soon as the character's state machine switches state, with no frame stepped in between. A
 * second test pins the list itself.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/camera/scenery/shadow_component.h"
#include "game/character_states/ladder_pair_states.h"
#include "game/character_states/state_change_wait.h"
#include "game/character_states/state_chest_hide.h"
#include "game/character_states/state_climb_to_target.h"
#include "game/character_states/state_get_off_ladder.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_ladder_jumping.h"
#include "game/character_states/state_pair_hidden.h"
#include "game/character_states/state_place_enter.h"
#include "game/character_states/state_place_hide.h"
#include "game/character_states/state_wait_for_partner_ladder.h"
#include "game/characters/character_controler.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin {
namespace {

class ShadowComponentTest : public test::RootTest {};

// Not a climbing or hiding state, and a class derived from a listed one.
class ShadowTestWalk : public ChildState {};
// It would pass a dynamic_cast to State_Ladder but has a typeid of its own, which tells an exact
// class comparison from an inheritance test.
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
    // The sprite is off at this point, so the derived state has to turn it back on, not merely
    // leave it alone.
    controller->stateMachine->SwitchState(std::make_shared<ShadowTestLadderKind>());
    EXPECT_TRUE(sprite->enabled());
    // Hiding the sprite again first makes the next check prove a change rather than a value left
    // over from before.
    controller->stateMachine->SwitchState(std::make_shared<State_Ladder>());
    controller->stateMachine->SwitchState(std::make_shared<ShadowTestWalk>());
    EXPECT_TRUE(sprite->enabled());

    // The machine goes first; the component then leaves it alone.
    engine::DestroyNow(controller);
    // The component is torn down when the machine it was watching is already gone. Reaching the
    // end without a crash is the whole check.
    engine::DestroyNow(component);
    SUCCEED();
}

// The climbing and hiding states that hide the sprite, the follower's climb among them.
TEST_F(ShadowComponentTest, TheHidingStatesAreTheLadderAndHidingStates) {
    const std::vector<std::type_index> expected{
        typeid(State_Ladder),       typeid(State_Wait_For_Partner_Ladder), typeid(State_ClimbToTarget),
        typeid(State_LadderJumping), typeid(State_Ladder_Follow),          typeid(State_GetOffLadder),
        typeid(State_ChestHide),    typeid(State_PlaceHide),               typeid(State_Pair_Hidden),
        typeid(State_PlaceEnter),   typeid(State_ChangeWait)};
    // Vector equality compares order as well as content, so reordering the list fails here just as
    // adding or removing a state does.
    EXPECT_EQ(ShadowComponent::shadowStates(), expected);
}

}  // namespace
}  // namespace tavlin
