// The escapable blocker's entry: the motor ignores this wall alone.
#include <gtest/gtest.h>

#include "game/mechanisms/escapable_blocker.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

class EscapableBlockerTest : public ChildrenTest {};

// The list is seeded with another collider and the entry is made twice. Ending with the wall alone
// shows that entering replaces the list: appending would leave the earlier collider in it, and a
// second entry would add the wall again, giving three entries instead of one.
TEST_F(EscapableBlockerTest, EntryReplacesTheIgnoredList) {
    CharacterControler* boy = Walker("Boy", CharacterType::boy, true);
    Step();
    auto* wall = engine::GameObject::Create("Wall")->AddComponent<engine::BoxCollider2D>();
    auto* earlier = engine::GameObject::Create("Earlier")->AddComponent<engine::BoxCollider2D>();
    auto* zone = engine::GameObject::Create("WallZone")->AddComponent<EscapableBlocker>();
    zone->blocker = wall;
    zone->on = true;
    boy->movement->ignoredColliders.emplace_back(earlier);
    zone->OnTriggerEnter2D(ColliderOf(boy));
    zone->OnTriggerEnter2D(ColliderOf(boy));
    ASSERT_EQ(boy->movement->ignoredColliders.size(), 1u);
    EXPECT_EQ(boy->movement->ignoredColliders[0].get(), wall);
}

}  // namespace
}  // namespace tavlin::test
