// Columns the children hide behind: the contact flags of a full and a low column, the column a
// child stands in when the stage starts, and the column's collider as the search's hiding place.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/enemies/ai_state_search.h"
#include "game/mechanisms/columns_new.h"
#include "game/mechanisms/interactive_objects.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace tavlin::test {
namespace {

class ColumnsTest : public EnemyTest {
protected:
    // A column at x with its collider, and under it a trigger with the tag.
    engine::Collider2D* ColumnAt(float x, const char* tag) {
        engine::GameObject* o = engine::GameObject::Create("Column");
        o->transform()->SetPosition({x, 1, 0});
        o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        column = o->AddComponent<Column>();
        engine::GameObject* t = engine::GameObject::Create("ColumnTrigger");
        t->SetTag(tag);
        t->transform()->SetParent(o->transform(), false);
        auto* box = t->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({1.6f, 2});
        return box;
    }
    Column* column = nullptr;
};

TEST_F(ColumnsTest, FullAndLowColumnsMarkTheChildUntilItLeaves) {
    struct Case {
        const char* tag;
        bool near, nearMini, hiding;
    };
    CharacterControler* girl = Walker("Girl", CharacterType::girl, true);
    for (const Case& c : std::vector<Case>{{"ColumnsAnimations", true, false, true}, {"ColumnsAnimationsMini", false, true, false}}) {
        SCOPED_TRACE(c.tag);
        engine::Collider2D* trigger = ColumnAt(0, c.tag);
        girl->iAmTriggered(trigger);
        EXPECT_EQ(girl->nearbyObjects.currentColumn.get(), column);
        EXPECT_EQ(girl->myState.isNearColumn, c.near);
        EXPECT_EQ(girl->myState.isNearColumnMini, c.nearMini);
        EXPECT_EQ(girl->myState.isHiding, c.hiding);
        girl->OnTriggerExit2D(trigger);
        EXPECT_EQ(girl->nearbyObjects.currentColumn.get(), nullptr);
        EXPECT_FALSE(girl->myState.isNearColumn || girl->myState.isNearColumnMini || girl->myState.isHiding);
        engine::DestroyNow(column->gameObject());
    }
}

TEST_F(ColumnsTest, AChildInsideTheColumnAtTheStartTouchesItAndIsSearchedForThere) {
    Ground();
    // Without bodies, so that only the column's own start can tell them.
    CharacterControler* girl = Child("Girl", CharacterType::girl, true, 5.2f, 1);
    CharacterControler* boy = Child("Boy", CharacterType::boy, false, 9, 1);
    engine::Collider2D* trigger = ColumnAt(5, "ColumnsAnimationsMini");
    auto* start = trigger->gameObject()->AddComponent<ColumnsNew>();
    start->mycollider = static_cast<engine::BoxCollider2D*>(trigger);
    Step();
    EXPECT_TRUE(girl->myState.isNearColumnMini);
    EXPECT_EQ(girl->nearbyObjects.currentColumn.get(), column);
    EXPECT_FALSE(boy->myState.isNearColumnMini) << "outside the column";

    EnemyController* guard = Guard(0);
    Step(2);
    auto search = std::make_shared<AI_State_Search>(girl, nullptr, 0.f);
    guard->stateMachine->SwitchState(search);
    EXPECT_EQ(search->hidingCollider.get(), column->GetComponent<engine::Collider2D>());
}

}  // namespace
}  // namespace tavlin::test
