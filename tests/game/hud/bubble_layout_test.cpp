// Bubble picture layouts: the mirrored grid, a size the bubble has no grid for, the fit of a
// picture, closing, and the flat storage with damaged stores.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "tests/game/hud/bubbles_fixture.h"

namespace tavlin::test {
namespace {

using engine::LogCapture;
using engine::LogType;

// Supplies bubbles whose default grid of 2 x 1 fits the two cells of the frames used here. Tests
// that need another size pass their own list.
class BubbleLayoutTest : public BubblesTest {
protected:
    // An active bubble at x 5, mirrored or not.
    BubbleRenderer* Bubble(bool mirrored, std::vector<GridSize> sizes = {{2, 1}}) {
        BubbleRenderer* b = Template("Round_Small", sizes);
        b->gameObject()->SetActive(true);
        b->transform()->SetPosition({5, 0, 0});
        // Mirroring is nothing but a negative x scale on the bubble, so the layout has to find it
        // in the transform.
        if (mirrored) b->transform()->SetLocalScale({-1, 1, 1});
        return b;
    }
};

TEST_F(BubbleLayoutTest, OnAMirroredBubbleColumnsSwapAndEveryFlipIsInverted) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        BubbleRenderer* bubble = Bubble(mirrored);
        BubbleFrame frame = Frame(0, 1);
        frame.layout.SetLayout(bubble);
        BubbleGrid* grid = bubble->grids[0].get();
        engine::SpriteRenderer* first = frame.layout.displays[0][0].get();
        engine::SpriteRenderer* second = frame.layout.displays[1][0].get();
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->gameObject()->name(), "Disp_00");
        EXPECT_EQ(second->gameObject()->name(), "Disp_10");
        EXPECT_EQ(first->transform()->parent(), grid->transform());
        // The negative scale also swaps the grid's positions in the world. Cell 0 therefore takes
        // position 1 and stays on the same side of the bubble as before. World positions are
        // compared, because local ones would hide the scale.
        EXPECT_EQ(first->transform()->position(), grid->positions[mirrored ? 1 : 0]->position());
        EXPECT_EQ(second->transform()->position(), grid->positions[mirrored ? 0 : 1]->position());
        // The bubble's negative scale already turns each picture over once. Inverting flipX
        // cancels that, so a flipped cell looks the same on both kinds of bubble.
        EXPECT_EQ(first->flipX(), !mirrored) << "cell 0 is flipped";
        EXPECT_EQ(second->flipX(), mirrored);
        EXPECT_EQ(first->sprite()->name, "a");
        EXPECT_EQ(first->sortingOrder(), 8) << "one above the bubble's sprite";
        EXPECT_EQ(first->sortingLayerName(), "Default");
    }
}

TEST_F(BubbleLayoutTest, MirroredGridReversesEachRowsColumns) {
    BubbleRenderer* bubble = Bubble(false, {{3, 2}});
    BubbleGrid* grid = bubble->grids[0].get();
    const auto mirrored = grid->GetGrid(-1);
    // Only the column is reversed, within its row: cell x 0, y 1 has index 3 and gets position 1 *
    // 3 + (3 - 1 - 0) = 5. Reversing the whole list would give 2 there and mix up the rows.
    const int expected[] = {2, 1, 0, 5, 4, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mirrored[i], grid->positions[expected[i]].get()) << i;
    EXPECT_EQ(grid->GetGrid(1)[4], grid->positions[4].get());
}

TEST_F(BubbleLayoutTest, ASizeWithoutAGridIsLoggedAndTheBubbleShowsEmpty) {
    BubbleRenderer* bubble = Bubble(false);
    BubbleLayout layout(3, 3);
    // The layout holds a picture, so showing nothing must come from the missing grid and not from
    // an empty layout.
    layout.SetGraphics(Picture("a"), 2, 2, false);
    LogCapture log;
    layout.SetLayout(bubble);
    EXPECT_TRUE(log.Contains(LogType::Error, "There is no chat bubble grid of dimensions 3x3 for Round_Small"));
    EXPECT_FALSE(layout.shown());
    layout.CloseLayout();  // nothing to close
}

TEST_F(BubbleLayoutTest, AGridWithTooFewPositionsSkipsTheMissingCells) {
    BubbleRenderer* bubble = Bubble(false);
    // One position is left for two cells. Cell 0 still finds its own, while cell 1 has none and
    // keeps a null display, which users of displays must expect.
    bubble->grids[0]->positions.pop_back();
    BubbleFrame frame = Frame(0, 1);
    LogCapture log;
    frame.layout.SetLayout(bubble);
    EXPECT_TRUE(log.Contains(LogType::Error, "lacks cell positions"));
    EXPECT_TRUE(frame.layout.displays[0][0]);
    EXPECT_FALSE(frame.layout.displays[1][0]);
}

TEST_F(BubbleLayoutTest, PicturesKeepTheirProportionsInTheCell) {
    struct Fit {
        float w, h;  // sprite pixels (100 a unit)
        engine::Vector3 scale;
    };
    // The cell is 1 x 1 unit and the smaller of the two ratios scales both axes. 200 x 100 pixels
    // are 2 x 1 units, so min(1/2, 1/1) = 0.5; 100 x 400 are 1 x 4 units, so min(1/1, 1/4) = 0.25.
    for (Fit f : {Fit{200, 100, {0.5f, 0.5f, 1}}, Fit{50, 100, {1, 1, 1}}, Fit{100, 400, {0.25f, 0.25f, 1}}}) {
        auto sprite = Picture("p", f.w, f.h);
        EXPECT_EQ(getScale(1, 1, sprite.get(), true), f.scale) << f.w << "x" << f.h;
    }
    // Without kept proportions each axis is fitted alone: 1/2 across and 1/1 down. A null sprite
    // has no size to divide by and gives a scale of 1.
    EXPECT_EQ(getScale(1, 1, Picture("p", 200, 100).get(), false), engine::Vector3(0.5f, 1, 1));
    EXPECT_EQ(getScale(1, 1, nullptr, true), engine::Vector3(1, 1, 1));

    BubbleRenderer* bubble = Bubble(false);
    BubbleLayout layout(2, 1);
    layout.SetGraphics(Picture("wide", 200, 100), 0, 0, false);
    layout.SetLayout(bubble);
    EXPECT_EQ(layout.displays[0][0]->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 1));
    EXPECT_EQ(layout.displays[1][0]->transform()->localScale(), engine::Vector3(1, 1, 1)) << "an empty cell";
}

TEST_F(BubbleLayoutTest, ClosingTwiceOrAfterThePicturesWentDoesNothingMore) {
    BubbleRenderer* bubble = Bubble(false);
    BubbleFrame frame = Frame(0, 1);
    frame.layout.SetLayout(bubble);
    // The Ref turns false once its object is destroyed, which a plain pointer could not show. The
    // step before the check lets a deferred destruction take place.
    engine::Ref<engine::GameObject> cell = frame.layout.displays[0][0]->gameObject();
    frame.layout.CloseLayout();
    frame.layout.CloseLayout();
    Step();
    EXPECT_FALSE(cell);
    EXPECT_FALSE(frame.layout.shown());
    frame.layout.SetLayout(bubble);
    // The pictures hang below the bubble's grid and go with it, so the layout is left with
    // references to destroyed objects. The last close has to notice that.
    engine::Destroy(bubble->gameObject());  // the bubble takes its pictures along
    Step();
    frame.layout.CloseLayout();
}

TEST_F(BubbleLayoutTest, TheFlatStoreGivesBackTheSameCellsAndADamagedOneReadsEmpty) {
    // Width and height differ so that a mix-up of the axes shows: cell (2, 0) is stored at 2 + 0 *
    // 3 = 2 and cell (0, 1) at 0 + 1 * 3 = 3.
    BubbleLayout stored(3, 2);
    stored.SetGraphics(Picture("top-right"), 2, 0, true);
    stored.SetGraphics(Picture("bottom-left"), 0, 1, false);
    stored.SetGraphics(nullptr, 1, 1, true);   // no sprite: ignored
    stored.SetGraphics(Picture("out"), 3, 0, true);  // outside: ignored
    engine::FieldWriter writer;
    stored.Fields(writer);
    const nlohmann::ordered_json text = writer.result();
    EXPECT_EQ(text["serWidth"], 3);
    EXPECT_EQ(text["serializedGraphs"].size(), 6u);
    EXPECT_EQ(text["serializedGraphs"][2]["sprite"]["name"], "top-right") << "x + y * width";

    BubbleLayout read;
    engine::FieldReader reader(text, std::string("layout"), nullptr);
    read.Fields(reader);
    // In memory the cells are indexed by column first, so the outer size is the width, 3, and each
    // column holds 2 cells.
    ASSERT_EQ(read.graphics.size(), 3u);
    ASSERT_EQ(read.graphics[2].size(), 2u);
    EXPECT_EQ(read.graphics[2][0].sprite->name, "top-right");
    EXPECT_TRUE(read.graphics[2][0].flip);
    EXPECT_EQ(read.graphics[0][1].sprite->name, "bottom-left");
    EXPECT_FALSE(read.graphics[1][1].sprite);

    struct Damage {
        const char* what;
        int serWidth, serHeight;
        size_t cells;
    };
    // Each case breaks a different rule: 5 cells are not 3 * 2; a width of 0 leaves 2 cells
    // without a column; and -3 * -2 = 6 matches the cell count, so only a check of the signs can
    // reject it.
    for (Damage d : {Damage{"too few cells", 3, 2, 5}, Damage{"width 0", 0, 2, 2}, Damage{"negative", -3, -2, 6}}) {
        SCOPED_TRACE(d.what);
        // Each case damages its own copy, so the good store stays intact for the next one. Only
        // the stored dimensions and the cells change.
        nlohmann::ordered_json bad = text;
        bad["serWidth"] = d.serWidth;
        bad["serHeight"] = d.serHeight;
        bad["serializedGraphs"] = nlohmann::ordered_json::array();
        for (size_t i = 0; i < d.cells; ++i) bad["serializedGraphs"].push_back(text["serializedGraphs"][0]);
        LogCapture log;
        BubbleLayout damaged;
        engine::FieldReader badReader(bad, std::string("layout"), nullptr);
        damaged.Fields(badReader);
        EXPECT_TRUE(log.Contains(LogType::Error, "it is read as empty"));
        EXPECT_TRUE(damaged.graphics.empty());
        BubbleRenderer* bubble = Bubble(false, {{3, 2}});
        damaged.SetLayout(bubble);  // width and height say 3 x 2: every cell is empty
        // This is the last cell of the 3 x 2 layout. Its display exists although graphics is
        // empty, so SetLayout must not index graphics by width and height alone.
        EXPECT_FALSE(damaged.displays[2][1]->sprite());
    }
}

TEST_F(BubbleLayoutTest, UpdateSizeKeepsTheCellsThatFit) {
    BubbleLayout layout(2, 2);
    layout.SetGraphics(Picture("kept"), 1, 0, true);
    layout.SetGraphics(Picture("lost"), 1, 1, false);
    // Growing to three columns and shrinking to one row happen in one call. Cell (1, 0) lies
    // inside both sizes and stays, (1, 1) falls outside the new height, and column 2 is new and
    // starts without a sprite.
    layout.UpdateSize(3, 1);
    ASSERT_EQ(layout.graphics.size(), 3u);
    EXPECT_EQ(layout.graphics[1][0].sprite->name, "kept");
    EXPECT_FALSE(layout.graphics[2][0].sprite);
    EXPECT_EQ(layout.graphics[1].size(), 1u);
    EXPECT_FLOAT_EQ(layout.frameWidth(), 5.f / 3);
}

}  // namespace
}  // namespace tavlin::test
