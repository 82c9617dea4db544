// The paired floor buttons: every object on a button counts, and both run their actions in
// every frame both stay pressed.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "game/mechanisms/player_stand_buttons.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

class PlayerStandButtonsTest : public ChildrenTest {
protected:
    PlayerStandButtons* Button(const std::string& name) {
        engine::GameObject* o = engine::GameObject::Create(name);
        auto* b = o->AddComponent<PlayerStandButtons>();
        b->action = o->AddComponent<GameplayAction>();
        return b;
    }
    static engine::Collider2D* Thing(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<engine::BoxCollider2D>();
    }
};

TEST_F(PlayerStandButtonsTest, EveryObjectCountsAndBothRunWhileBothArePressed) {
    PlayerStandButtons* a = Button("ButtonA");
    PlayerStandButtons* b = Button("ButtonB");
    a->otherButton = b;
    b->otherButton = a;
    engine::Collider2D* box1 = Thing("Box1");
    engine::Collider2D* box2 = Thing("Box2");
    a->OnTriggerEnter2D(box1);
    a->OnTriggerEnter2D(box2);
    a->OnTriggerExit2D(box1);
    EXPECT_TRUE(a->good);  // the other box still stands on it
    Step(2);
    EXPECT_EQ(a->action->timesUsed, 0);
    b->OnTriggerEnter2D(Thing("Girl"));
    Step(3);
    EXPECT_EQ(a->action->timesUsed, 3);
    EXPECT_EQ(b->action->timesUsed, 3);
    a->OnTriggerExit2D(box2);
    EXPECT_FALSE(a->good);
    Step(2);
    EXPECT_EQ(a->action->timesUsed, 3);
}

}  // namespace
}  // namespace tavlin::test
