// A prompt switched on under a child that already touches it reaches the child at once.
#include <gtest/gtest.h>

#include "game/mechanisms/interactive_objects.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

class VisualButtonTest : public ChildrenTest {};

TEST_F(VisualButtonTest, EnablingTellsTheChildAlreadyTouching) {
    CharacterControler* boy = Walker("Boy", CharacterType::boy, true);
    auto* button = Zone<VisualButton>("Platform", 0, 0, "LiftPrompt");
    button->SetEnabled(false);
    Step(2);
    ASSERT_TRUE(ColliderOf(button)->IsTouching(ColliderOf(boy)));
    boy->myState.isNearPlatform = false;
    button->SetEnabled(true);
    EXPECT_TRUE(boy->myState.isNearPlatform);
}

}  // namespace
}  // namespace tavlin::test
