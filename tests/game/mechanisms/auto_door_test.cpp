// The automatic door: which way it swings, and opening, closing and locking by contacts.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/mechanisms/auto_door.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

class AutoDoorTest : public ChildrenTest {
protected:
    // The door stands at x = 5, and a scaleX of -1 mirrors it. Its blocker is a collider on a
    // separate object, which opening disables together with the door's own sprite.
    AutoDoor* Door(float scaleX = 1) {
        engine::GameObject* o = engine::GameObject::Create("Door");
        o->transform()->SetPosition({5, 0, 0});
        o->transform()->SetLocalScale({scaleX, 1, 1});
        o->AddComponent<engine::SpriteRenderer>();
        AutoDoor* door = o->AddComponent<AutoDoor>();
        engine::GameObject* wall = engine::GameObject::Create("DoorBlocker");
        door->blocker = wall->AddComponent<engine::BoxCollider2D>();
        return door;
    }
    engine::Collider2D* Walker(const std::string& tag, float x) {
        engine::GameObject* o = engine::GameObject::Create(tag + "Walker");
        o->SetTag(tag);
        o->transform()->SetPosition({x, 0, 0});
        return o->AddComponent<engine::BoxCollider2D>();
    }
};

TEST_F(AutoDoorTest, SwingsAwayFromTheCharacter) {
    struct Case { float x, scale; const char* word; };
    // Seen from the door at 5, a character at 2 gets "right" and one at 8 gets "left", so the door
    // swings away from either. Mirroring the door swaps both words.
    for (const Case& c : {Case{2, 1, "right"}, Case{2, -1, "left"}, Case{8, 1, "left"}, Case{8, -1, "right"}}) {
        AutoDoor* door = Door(c.scale);
        EXPECT_STREQ(door->SideWordFor(c.x), c.word) << c.x << " " << c.scale;
    }
}

TEST_F(AutoDoorTest, OpensForPlayersWhenUnlockedAndClosesBehindTheLast) {
    AutoDoor* door = Door();
    door->automaticallyClose = true;
    Step();
    engine::Collider2D* boy = Walker("Player", 4);
    engine::Collider2D* enemy = Walker("Enemy", 6);
    engine::Collider2D* box = Walker("Block", 5);
    door->OnTriggerStay2D(boy);
    EXPECT_FALSE(door->opened);  // locked
    door->AllowPassage();
    // Unlocking does not open the door by itself, and neither does contact with a Block.
    door->OnTriggerStay2D(box);
    EXPECT_FALSE(door->opened);
    door->OnTriggerStay2D(boy);
    door->OnTriggerStay2D(enemy);
    // The boy's repeated contact must not be counted twice: inside holds 2, not 3. With a
    // duplicate, his single exit could leave an entry behind and keep the door open after everyone
    // has gone.
    door->OnTriggerStay2D(boy);
    EXPECT_TRUE(door->opened);
    EXPECT_EQ(door->inside.size(), 2u);
    EXPECT_FALSE(door->blocker->enabled());
    EXPECT_FALSE(door->GetComponent<engine::SpriteRenderer>()->enabled());
    door->OnTriggerExit2D(boy);
    EXPECT_TRUE(door->opened);
    door->OnTriggerExit2D(enemy);
    EXPECT_FALSE(door->opened);
    EXPECT_TRUE(door->blocker->enabled());
    EXPECT_TRUE(door->GetComponent<engine::SpriteRenderer>()->enabled());
    door->OnTriggerStay2D(boy);
    door->ShutDoor();
    EXPECT_FALSE(door->opened);
    // ShutDoor must do more than close. Stay contacts repeat while he stands there, so without a
    // lock this one would open the door again.
    door->OnTriggerStay2D(boy);
    EXPECT_FALSE(door->opened);
}

}  // namespace
}  // namespace tavlin::test
