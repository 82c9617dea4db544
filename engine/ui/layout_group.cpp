/*
 * Sizes and positions UI rects by rule. Groups and fitters enter a shared list when enabled and
 * leave it when disabled; in LateUpdate, RelayoutAll walks that list from the top of the hierarchy
 * down, since a child's space depends on the size its parent was given. A group measures its own
 * rect, computes a grid or a line and hands its active children to Place, while a fitter resizes
 * its own rect.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

struct Registry {
    std::vector<Behaviour*> items;  // layout groups and fitters
    std::vector<Behaviour*> scratch;
};

int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

// The first call installs the hooks, so no frame pass runs until something uses the list.
Registry& R() {
    static Registry r;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook("ui.layout", [] { r.items.clear(); });
        Engine::AddHook(Phase::LateUpdate, "ui.layout", [] { LayoutGroup::RelayoutAll(); });
    }
    return r;
}

void Add(Behaviour* b) {
    auto& v = R().items;
    if (std::find(v.begin(), v.end(), b) == v.end()) v.push_back(b);
}

void Remove(Behaviour* b) {
    auto& v = R().items;
    v.erase(std::remove(v.begin(), v.end(), b), v.end());
}

// Inactive children are left out, so they leave no gap.
void ActiveChildren(const Transform* t, std::vector<Transform*>& out) {
    out.clear();
    for (Transform* c : t->children())
        if (c->gameObject()->activeSelf()) out.push_back(c);
}

}  // namespace

void LayoutGroup::OnEnable() { Add(this); }
void LayoutGroup::OnDisable() { Remove(this); }
void AspectRatioFitter::OnEnable() { Add(this); }
void AspectRatioFitter::OnDisable() { Remove(this); }

void LayoutGroup::RelayoutAll() {
    auto& r = R();
    // A layout may enable or disable groups: walk a copy, parents first, fitters before
    // the groups of the same depth (a fitted rect sizes what it holds).
    r.scratch = r.items;
    std::stable_sort(r.scratch.begin(), r.scratch.end(), [](Behaviour* a, Behaviour* b) {
        int da = Depth(a->transform()), db = Depth(b->transform());
        if (da != db) return da < db;
        return dynamic_cast<AspectRatioFitter*>(a) && !dynamic_cast<AspectRatioFitter*>(b);
    });
    for (size_t i = 0; i < r.scratch.size(); ++i) {
        Behaviour* b = r.scratch[i];
        // An earlier layout may have disabled or destroyed this entry, so its address is looked up
        // before it is used. Entries added during the pass wait for the next one.
        if (std::find(r.items.begin(), r.items.end(), b) == r.items.end()) continue;
        if (!b->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<LayoutGroup*>(b)) g->Relayout();
        else if (auto* f = dynamic_cast<AspectRatioFitter*>(b)) f->Apply();
    }
}

void LayoutGroup::Place(Transform* child, Vector2 topLeft, Vector2 size) const {
    RectTransform* rt = RectTransform::Ensure(child);
    rt->anchorMin = {0, 1};
    rt->anchorMax = {0, 1};
    // With top-left anchors the anchor point is this rect's top-left corner.
    rt->SetSizeDelta(size);
    // Anchored y points up while topLeft counts down. Size 100x50 with a centred pivot at top-left
    // (10, 20) gives (60, -45).
    rt->SetAnchoredPosition({topLeft.x + size.x * rt->pivot.x, -topLeft.y - size.y * (1 - rt->pivot.y)});
}

void GridLayoutGroup::Relayout() {
    std::vector<Transform*> kids;
    ActiveChildren(transform(), kids);
    int n = static_cast<int>(kids.size());
    // The divisions below rely on at least one child.
    if (n == 0) return;
    Rect r = LocalRect(transform());
    float availW = r.width - padding.horizontal(), availH = r.height - padding.vertical();
    int cols = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(constraintCount, 1);
        // Rounds up: 7 children in 3 columns need 3 rows.
        rows = (n + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(constraintCount, 1);
        cols = (n + rows - 1) / rows;
    } else if (startAxis == Axis::Horizontal) {
        float step = cellSize.x + spacing.x;
        // The last cell needs no spacing after it, so one is added to the width: 320 with cells of
        // 100 and spacing 10 gives 330 / 110 = 3 columns, where 320 / 110 would give 2. The 0.001
        // absorbs rounding; a step of zero or less puts all in one row.
        cols = step > 0 ? std::max(1, static_cast<int>(std::floor((availW + spacing.x + 0.001f) / step))) : n;
        cols = std::min(cols, n);
        rows = (n + cols - 1) / cols;
    } else {
        float step = cellSize.y + spacing.y;
        rows = step > 0 ? std::max(1, static_cast<int>(std::floor((availH + spacing.y + 0.001f) / step))) : n;
        rows = std::min(rows, n);
        cols = (n + rows - 1) / rows;
    }
    float needW = cols * cellSize.x + (cols - 1) * spacing.x;
    float needH = rows * cellSize.y + (rows - 1) * spacing.y;
    // Not clamped: when the cells need more than there is, centre or right alignment moves the
    // start back past the padding.
    float startX = padding.left + (availW - needW) * AlignX();
    float startY = padding.top + (availH - needH) * AlignY();
    bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % cols;
            y = i / cols;
        } else {
            x = i / rows;
            y = i % rows;
        }
        // Mirrors the index: in 3 columns, x 0 becomes 2.
        if (flipX) x = cols - 1 - x;
        if (flipY) y = rows - 1 - y;
        Place(kids[i], {startX + x * (cellSize.x + spacing.x), startY + y * (cellSize.y + spacing.y)}, cellSize);
    }
}

// Works on (main, cross) pairs so that one path serves rows and columns; sizes are swapped on the
// way in and back before Place.
void HorizontalOrVerticalLayoutGroup::Relayout() {
    std::vector<Transform*> kids;
    ActiveChildren(transform(), kids);
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    Rect r = LocalRect(transform());
    float availW = r.width - padding.horizontal(), availH = r.height - padding.vertical();
    float availMain = vertical_ ? availH : availW, availCross = vertical_ ? availW : availH;
    bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;

    std::vector<Vector2> sizes(n);
    float used = 0;
    for (int i = 0; i < n; ++i) {
        Vector2 s = RectSize(kids[i]);
        sizes[i] = vertical_ ? Vector2{s.y, s.x} : s;  // (main, cross)
        used += sizes[i].x;
    }
    float free = availMain - used - spacing * (n - 1);
    // Stretching needs both control and expand. With 320 available, 3 children and spacing 10,
    // each gets (320 - 20) / 3 = 100 and nothing is left to align.
    if (controlMain && expandMain) {
        float each = (availMain - spacing * (n - 1)) / n;
        for (auto& s : sizes) s.x = std::max(each, 0.f);
        free = 0;
    }
    if (controlCross && expandCross)
        for (auto& s : sizes) s.y = std::max(availCross, 0.f);
    float alignMain = vertical_ ? AlignY() : AlignX(), alignCross = vertical_ ? AlignX() : AlignY();
    // Children too long for the rect start at the padding and run over the far end.
    float pos = (vertical_ ? padding.top : padding.left) + std::max(free, 0.f) * alignMain;
    for (int i = 0; i < n; ++i) {
        // Not clamped here: a child of 140 across 100, centred, starts 20 before the padding edge.
        float cross = (vertical_ ? padding.left : padding.top) + (availCross - sizes[i].y) * alignCross;
        Vector2 topLeft = vertical_ ? Vector2{cross, pos} : Vector2{pos, cross};
        Vector2 size = vertical_ ? Vector2{sizes[i].y, sizes[i].x} : sizes[i];
        Place(kids[i], topLeft, size);
        pos += sizes[i].x + spacing;
    }
}

void AspectRatioFitter::Apply() {
    // Written as !(ratio > 0) so that NaN fails too.
    if (aspectMode == AspectMode::None || !(aspectRatio > 0) || !std::isfinite(aspectRatio)) return;
    RectTransform* rt = RectTransform::Ensure(transform());
    Vector2 size = RectSize(transform());
    switch (aspectMode) {
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.x / aspectRatio);
            break;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.y * aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            Rect parent = ParentRect(transform());
            // An empty parent has no usable ratio; the rect stays as it is.
            if (parent.width <= 0 || parent.height <= 0) return;
            bool wide = parent.width / parent.height > aspectRatio;
            // For a 200x100 parent and ratio 1, fitting goes by height to 100x100 and enveloping
            // goes by width to 200x200.
            bool byHeight = aspectMode == AspectMode::FitInParent ? wide : !wide;
            Vector2 want = byHeight ? Vector2{parent.height * aspectRatio, parent.height}
                                    : Vector2{parent.width, parent.width / aspectRatio};
            rt->anchorMin = {0, 0};
            rt->anchorMax = {1, 1};
            rt->SetAnchoredPosition({0, 0});
            // With stretched anchors the size delta is the difference from the parent: (-100, 0)
            // and (0, 100) in that example.
            rt->SetSizeDelta({want.x - parent.width, want.y - parent.height});
            break;
        }
        case AspectMode::None: break;
    }
}

}  // namespace engine
