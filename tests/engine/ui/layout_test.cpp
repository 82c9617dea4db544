// Layout groups and the aspect fitter.
#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::test {
namespace {

// Layout is checked by its results: each test builds rects, runs the layout, then measures
// children from the parent's top-left corner, the corner that the padding and cell order count
// from.
class LayoutTest : public UiTest {
protected:
    // Top-left corner of a child, from its parent's top-left (y down).
    static Vector2 TopLeftInParent(const Transform* t) {
        Rect parent = LocalRect(t->parent());
        Rect own = LocalRect(t);
        Vector2 pivot = PivotInParent(t);
        // The pivot plus the rect's own edge gives that edge in the parent's space, and
        // subtracting from yMax flips y to point down. A 100x50 cell centred at (-130, 115) in a
        // centred 400x300 parent gives -130 - 50 + 200 = 20 and 150 - (115 + 25) = 10.
        return {pivot.x + own.xMin() - parent.xMin(), parent.yMax() - (pivot.y + own.yMax())};
    }
};

TEST_F(LayoutTest, GridPlacesCellsFromTheLeftPadding) {
    Canvas* canvas = MakeCanvas("Extras");
    GameObject* grid = MakeRect("Grid", canvas->transform(), {0, 0}, {400, 300});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 5};
    layout->padding.left = 20;
    layout->padding.top = 10;
    std::vector<GameObject*> cells;
    // Made 1x1, so the 100x50 size checked below can only come from the layout.
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Cell", grid->transform(), {0, 0}, {1, 1}));
    layout->Relayout();
    // 400 - 20 padding fits three 110-wide steps.
    EXPECT_EQ(TopLeftInParent(cells[0]->transform()), Vector2(20, 10));
    // Two steps of 100 + 10 after the padding: 20 + 220 = 240.
    EXPECT_EQ(TopLeftInParent(cells[2]->transform()), Vector2(240, 10));
    // The fourth cell opens the second row, at 10 + 50 + 5 = 65.
    EXPECT_EQ(TopLeftInParent(cells[3]->transform()), Vector2(20, 65));
    EXPECT_EQ(RectSize(cells[4]->transform()), Vector2(100, 50));

    // 250 units remain; three columns need 320 and two need 210.
    layout->padding.left = 150;  // now two columns fit
    cells[1]->SetActive(false);  // inactive children take no cell
    layout->Relayout();
    EXPECT_EQ(TopLeftInParent(cells[0]->transform()), Vector2(150, 10));
    EXPECT_EQ(TopLeftInParent(cells[2]->transform()), Vector2(260, 10));
    EXPECT_EQ(TopLeftInParent(cells[3]->transform()), Vector2(150, 65));
}

TEST_F(LayoutTest, FixedColumnsAndTheFramePass) {
    Canvas* canvas = MakeCanvas("Menu");
    GameObject* grid = MakeRect("Grid", canvas->transform(), {0, 0}, {1000, 1000});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // The 1000-wide grid has room for more columns, so only the constraint puts B under A.
    layout->constraintCount = 1;
    GameObject* a = MakeRect("A", grid->transform(), {0, 0}, {1, 1});
    GameObject* b = MakeRect("B", grid->transform(), {0, 0}, {1, 1});
    // No Relayout call here: the frame itself has to run the layout.
    Step();  // laid out after the late calls
    EXPECT_EQ(TopLeftInParent(a->transform()), Vector2(0, 0));
    EXPECT_EQ(TopLeftInParent(b->transform()), Vector2(0, 100));
}

TEST_F(LayoutTest, VerticalGroupStacksChildren) {
    Canvas* canvas = MakeCanvas("List");
    GameObject* column = MakeRect("Column", canvas->transform(), {0, 0}, {200, 400});
    auto* layout = column->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->childControlWidth = true;
    GameObject* a = MakeRect("A", column->transform(), {0, 0}, {50, 30});
    GameObject* b = MakeRect("B", column->transform(), {0, 0}, {50, 40});
    layout->Relayout();
    // A's height of 30 plus the spacing of 10.
    EXPECT_EQ(TopLeftInParent(b->transform()), Vector2(0, 40));
    // The width is taken from the column, while the height, which is not controlled, stays 30.
    EXPECT_EQ(RectSize(a->transform()), Vector2(200, 30));
}

TEST_F(LayoutTest, AspectFitterKeepsTheRatio) {
    Canvas* canvas = MakeCanvas("Video");
    GameObject* frame = MakeRect("Frame", canvas->transform(), {0, 0}, {1600, 400});
    GameObject* movie = MakeRect("Movie", frame->transform(), {0, 0}, {10, 10});
    auto* fitter = movie->AddComponent<AspectRatioFitter>();
    fitter->aspectRatio = 16.f / 9.f;
    fitter->aspectMode = AspectRatioFitter::AspectMode::FitInParent;
    fitter->Apply();
    Vector2 size = RectSize(movie->transform());
    // The 1600x400 parent is wider than 16:9, so height is the limit: 400 high and about 711 wide.
    EXPECT_NEAR(size.y, 400, 1e-3f);
    EXPECT_NEAR(size.x, 400 * 16.f / 9.f, 1e-2f);
    fitter->aspectMode = AspectRatioFitter::AspectMode::WidthControlsHeight;
    fitter->Apply();
    // The width left by the first fit, about 711, is now the input, and the height follows from
    // it.
    EXPECT_NEAR(RectSize(movie->transform()).y, size.x * 9.f / 16.f, 1e-2f);
}

}  // namespace
}  // namespace engine::test
