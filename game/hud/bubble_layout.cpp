/*
 * Holds a grid of pictures and turns it into sprite objects on a chat bubble. The pictures live in
 * graphics and the objects made from them in displays; both are indexed by column, then row.
 * Either SetLayout sizes displays first and then has MakeDisplay fill it cell by cell, and
 * CloseLayout destroys those objects again. For storage the grid is flattened row by row and
 * rebuilt on reading.
 */
#include "game/hud/bubble_layout.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/hud/bubble_renderer.h"

namespace tavlin {

// A 2x4 sprite in a 1x1 cell gives ratios 0.5 and 0.25; with goRect both axes use 0.25, so it
// keeps its proportions and stays inside the cell. An axis of size zero takes ratio 1 instead of
// dividing by zero.
engine::Vector3 getScale(float maxW, float maxH, const engine::Sprite* s, bool goRect) {
    if (!s) return {1, 1, 1};
    const engine::Vector2 size = s->worldSize();
    float x = size.x > 0 ? maxW / size.x : 1;
    float y = size.y > 0 ? maxH / size.y : 1;
    if (goRect) x = y = std::min(x, y);
    return {x, y, 1};
}

BubbleLayout::BubbleLayout(int w, int h) : width(std::max(0, w)), height(std::max(0, h)) {
    shrinkExpand(graphics, width, height);
    shrinkExpand(displays, width, height);
}

template <class T>
void BubbleLayout::shrinkExpand(std::vector<std::vector<T>>& grid, int w, int h) {
    w = std::max(0, w);
    h = std::max(0, h);
    // Every column is checked, not just the first, because columns are separate vectors and could
    // differ in length.
    if (static_cast<int>(grid.size()) == w && std::all_of(grid.begin(), grid.end(), [h](const auto& column) {
            return static_cast<int>(column.size()) == h;
        }))
        return;
    grid.resize(static_cast<size_t>(w));
    // Cells present in both the old and the new size keep their content and new ones are default.
    // Cutting off a display cell only drops the reference; destroying the object is CloseLayout's
    // work.
    for (auto& column : grid) column.resize(static_cast<size_t>(h));
}

void BubbleLayout::StoreGraphics() {
    serWidth = static_cast<int>(graphics.size());
    // The first column sets the height for all: shorter columns leave default cells in the store,
    // and extra rows of longer ones are not stored.
    serHeight = graphics.empty() ? 0 : static_cast<int>(graphics[0].size());
    serializedGraphs.assign(static_cast<size_t>(serWidth) * serHeight, BubbleGraphics{});
    for (int x = 0; x < serWidth; ++x)
        for (int y = 0; y < serHeight && y < static_cast<int>(graphics[x].size()); ++y)
            serializedGraphs[static_cast<size_t>(x) + static_cast<size_t>(y) * serWidth] = graphics[x][y];
}

void BubbleLayout::RebuildGraphics() {
    graphics.clear();
    // Negative dimensions count as zero cells here and are refused by the next test even when the
    // store is empty.
    const size_t cells = serWidth > 0 && serHeight > 0 ? static_cast<size_t>(serWidth) * serHeight : 0;
    if (serWidth < 0 || serHeight < 0 || cells != serializedGraphs.size()) {
        engine::Log::Error("A chat bubble layout stores " + std::to_string(serializedGraphs.size()) + " cells for " +
                           std::to_string(serWidth) + "x" + std::to_string(serHeight) + "; it is read as empty");
        serializedGraphs.clear();
        serWidth = serHeight = 0;
        return;
    }
    shrinkExpand(graphics, serWidth, serHeight);
    // Reverses the index of StoreGraphics: with serWidth 3, entry 5 goes to column 5 % 3 = 2, row
    // 5 / 3 = 1. A zero serWidth never reaches the division, since the store must then be empty.
    for (size_t i = 0; i < serializedGraphs.size(); ++i)
        graphics[i % serWidth][i / serWidth] = serializedGraphs[i];
}

BubbleGraphics* BubbleLayout::Cell(int c, int r) {
    // Checked against the vectors themselves, not width and height, because a rebuilt grid has the
    // stored dimensions and these may differ.
    if (c < 0 || r < 0 || c >= static_cast<int>(graphics.size()) || r >= static_cast<int>(graphics[c].size()))
        return nullptr;
    return &graphics[c][r];
}

engine::SpriteRenderer* BubbleLayout::MakeDisplay(engine::GameObject* parent, const std::string& bubble, int c, int r,
                                                  engine::Vector3 at, const engine::SpriteRenderer* over,
                                                  bool mirrored, engine::Vector2 cell) {
    const std::string name = "Disp_" + std::to_string(c) + std::to_string(r);
    engine::GameObject* o = engine::GameObject::Create(name);
    o->SetLayer(parent->layer());
    o->transform()->SetParent(parent->transform(), false);
    // The position is in world space, so it is set after parenting.
    o->transform()->SetPosition(at);
    auto* display = o->AddComponent<engine::SpriteRenderer>();
    if (over) {
        display->SetSortingLayerName(over->sortingLayerName());
        // One step above the bubble's own sprite, so the picture is not hidden behind it.
        display->SetSortingOrder(over->sortingOrder() + 1);
    }
    const BubbleGraphics* g = Cell(c, r);
    // An empty cell still gets an object, with no sprite and scale 1, and so counts as shown.
    display->SetSprite(g ? g->sprite : nullptr);
    // Mirroring inverts the stored flag: on a mirrored bubble an unflipped cell gets flipX and a
    // flipped one does not, as two flips cancel out.
    const bool flipped = (g && g->flip) != mirrored;
    display->SetFlipX(flipped);
    o->transform()->SetLocalScale(getScale(cell.x, cell.y, display->sprite().get(), true));
    // Written without a bounds check; the callers size displays to width x height beforehand.
    displays[c][r] = display;
    char where[64];
    std::snprintf(where, sizeof where, " at (%.2f, %.2f)", at.x, at.y);
    engine::Log::Info(name + " of " + bubble + " shows " + (g && g->sprite ? g->sprite->name : std::string("nothing")) +
                      where + (flipped ? ", flipped" : ""));
    return display;
}

void BubbleLayout::SetLayout(BubbleRenderer* renderer) {
    shrinkExpand(displays, width, height);
    if (!renderer) return;
    BubbleGrid* grid = renderer->GetGrid(width, height);
    if (!grid) return;
    // The sign of the scale is read once, so the bubble must already face its final way when this
    // is called. If it turns later, the layout has to be made again.
    const bool mirrored = renderer->transform()->localScale().x < 0;
    const std::vector<engine::Transform*> positions = grid->GetGrid(mirrored ? -1.f : 1.f);
    bool missing = false;
    for (int c = 0; c < width; ++c)
        for (int r = 0; r < height; ++r) {
            engine::Transform* at = positions[static_cast<size_t>(c) + static_cast<size_t>(width) * r];
            if (!at) {
                missing = true;
                continue;
            }
            MakeDisplay(grid->gameObject(), renderer->gameObject()->name(), c, r, at->position(), renderer->sRend.get(),
                        mirrored, grid->cellSize);
        }
    if (missing)
        engine::Log::Error("The chat bubble grid " + std::to_string(width) + "x" + std::to_string(height) + " of " +
                           renderer->gameObject()->name() + " lacks cell positions; those cells are left empty");
}

void BubbleLayout::CloseLayout() {
    for (auto& column : displays)
        for (auto& cell : column)
            if (engine::SpriteRenderer* display = cell.get()) {
                engine::Destroy(display->gameObject());
                // Cleared so that a second call finds nothing left to destroy.
                cell = nullptr;
            }
}

bool BubbleLayout::shown() const {
    for (const auto& column : displays)
        for (const auto& cell : column)
            if (cell) return true;
    return false;
}

void BubbleLayout::UpdateSize(int w, int h) {
    width = std::max(0, w);
    height = std::max(0, h);
    shrinkExpand(graphics, width, height);
    shrinkExpand(displays, width, height);
}

void BubbleLayout::SetGraphics(const std::shared_ptr<engine::Sprite>& obj, int x, int y, bool flip) {
    // A null sprite is ignored, so this cannot be used to empty a cell.
    BubbleGraphics* g = obj ? Cell(x, y) : nullptr;
    if (!g) return;
    g->sprite = obj;
    g->flip = flip;
}

void BubbleLayout::SetLayout(engine::GameObject* bubbleObj, const BubbleRectangleSetting& settings,
                             engine::Vector3 offset) {
    shrinkExpand(displays, width, height);
    if (!bubbleObj || width <= 0 || height <= 0) return;
    const engine::Rect& rect = settings.displaySize;
    // The check above keeps both divisions away from zero. A 4x2 rectangle with 2x2 cells gives
    // cells of 2x1.
    const engine::Vector2 cell{rect.width / width, rect.height / height};
    const engine::Vector3 centre{rect.x + rect.width / 2, rect.y + rect.height / 2, 0};
    // The top-left corner cell, half a cell inside the rectangle; columns go right, rows down.
    const engine::Vector3 first{-rect.width / 2 + cell.x / 2, rect.height / 2 - cell.y / 2, 0};
    const engine::SpriteRenderer* over = bubbleObj->GetComponent<engine::SpriteRenderer>();
    const engine::Vector3 origin = bubbleObj->transform()->position();
    for (int c = 0; c < width; ++c)
        for (int r = 0; r < height; ++r) {
            // With those numbers the first cell lies at (-1, 0.5) from the centre and cell (1, 1)
            // at (1, -0.5). The bubble's position is added, but its rotation and scale play no
            // part.
            const engine::Vector3 local = first + engine::Vector3{cell.x * c, -cell.y * r, 0} + offset + centre;
            MakeDisplay(bubbleObj, bubbleObj->name(), c, r, origin + local, over, false, cell);
        }
}

}  // namespace tavlin
