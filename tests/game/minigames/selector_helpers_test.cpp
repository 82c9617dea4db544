// The pad cursor: wrap-around at every edge in both set-ups, the wide tenth key that every
// cell of its row reads, and the coordinate written back before the number. The ring selector
// on positioned items: the pushed axis, skipped items, staying when both neighbours lie
// against the push, and the next item on a tie.
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "game/minigames/circular_selection_helper.h"
#include "game/minigames/nine_pad.h"
#include "tests/engine_fixture.h"

namespace tavlin::test {
namespace {

enum class Move { Left, Right, Up, Down };

int Apply(Move m, int& row, int& column, int has10, int rows, int columns) {
    switch (m) {
    case Move::Left: return NinePad::GetLeftNumber(row, column, has10, rows, columns);
    case Move::Right: return NinePad::GetRightNumber(row, column, has10, rows, columns);
    case Move::Up: return NinePad::GetUpNumber(row, column, has10, rows, columns);
    case Move::Down: return NinePad::GetDownNumber(row, column, has10, rows, columns);
    }
    return -1;
}

TEST(NinePadTest, MovesWrapAndReadTheirCell) {
    struct Case {
        int has10, row, column;
        Move move;
        int row2, column2, number;
    };
    const std::vector<Case> cases = {
        // With the tenth key (3 x 3 and a wide key below): 1 to 9, the bottom row reads 0.
        {1, 3, 1, Move::Up, 2, 1, 8},
        {1, 2, 1, Move::Down, 3, 1, 0},
        {1, 0, 2, Move::Up, 3, 2, 0},
        {1, 3, 0, Move::Down, 0, 0, 1},
        {1, 1, 0, Move::Left, 1, 2, 6},
        {1, 1, 2, Move::Right, 1, 0, 4},
        {1, 3, 2, Move::Right, 3, 0, 0},
        {1, 3, 0, Move::Left, 3, 2, 0},
        // Without it: 0 to 8 and nothing forced to 0.
        {0, 0, 0, Move::Up, 2, 0, 6},
        {0, 2, 2, Move::Down, 0, 2, 2},
        {0, 2, 0, Move::Left, 2, 2, 8},
        {0, 0, 2, Move::Right, 0, 0, 0},
        {0, 1, 1, Move::Right, 1, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "has10 " << c.has10 << " from " << c.row << "," << c.column << " move "
                                        << static_cast<int>(c.move));
        int row = c.row, column = c.column;
        EXPECT_EQ(Apply(c.move, row, column, c.has10, 3, 3), c.number);
        EXPECT_EQ(row, c.row2);
        EXPECT_EQ(column, c.column2);
    }
    // Every cell of the plain 3 x 3 pad reads its own number; none is past the last key.
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) EXPECT_EQ(NinePad::NumberOf(r, col, 0, 3, 3), r * 3 + col);
}

class CircularSelectionTest : public engine::test::EngineTest {
protected:
    std::vector<engine::Ref<engine::Transform>> Items(const std::vector<engine::Vector2>& at) {
        std::vector<engine::Ref<engine::Transform>> items;
        for (auto p : at) {
            engine::GameObject* o = engine::GameObject::Create("Item");
            o->transform()->SetPosition({p.x, p.y, 0});
            items.emplace_back(o->transform());
        }
        return items;
    }
};

TEST_F(CircularSelectionTest, TheStickPicksTheRingNeighbourFurtherInItsDirection) {
    // A ring laid out like a dial: 0 at the centre top, 1 to the right, 2 below, 3 to the left.
    const auto ring = Items({{0, 1}, {1, 0}, {0, -1}, {-1, 0}});
    auto none = [](int) { return false; };
    struct Case {
        engine::Vector2 stick;
        int from, to;
    };
    const std::vector<Case> cases = {
        {{1, 0}, 0, 1},      // right: next lies right, previous left
        {{-1, 0}, 0, 3},     // left
        {{0, -1}, 1, 2},     // down from the right: next below
        {{0, 1}, 1, 0},      // up from the right
        {{0.5f, 0.5f}, 1, 0},  // a tie of the axes is vertical
        {{0, 0}, 1, 0},      // a stick at rest counts as up
        {{1, 0}, 1, 1},      // right from the rightmost: both lie left, it stays
        {{0, 1}, 0, 0},      // up from the top stays
        {{0, -1}, 0, 1},     // down from the top: both equally below, the next wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " stick " << c.stick.x << "," << c.stick.y);
        EXPECT_EQ(CircularSelectionHelper::Select(c.stick, c.from, ring, none), c.to);
    }
}

TEST_F(CircularSelectionTest, SolvedItemsAreSkippedAndALoneItemStays) {
    const auto ring = Items({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // Items 1 and 3 are done: from 0 the ring neighbours are 2 both ways.
    auto odd = [](int i) { return i % 2 == 1; };
    EXPECT_EQ(CircularSelectionHelper::Select({1, 0}, 0, ring, odd), 2);
    // Every other item done: nothing to move to.
    auto others = [](int i) { return i != 2; };
    EXPECT_EQ(CircularSelectionHelper::Select({1, 0}, 2, ring, others), 2);
    EXPECT_EQ(CircularSelectionHelper::Select({-1, 0}, 2, ring, others), 2);
    const auto one = Items({{5, 5}});
    EXPECT_EQ(CircularSelectionHelper::Select({0, -1}, 0, one, [](int) { return false; }), 0);
}

}  // namespace
}  // namespace tavlin::test
