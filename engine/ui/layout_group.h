#pragma once
// Layout groups place their active children: a grid of cells, or a row or column. They lay
// out again after the late calls every frame, and at once on Relayout(). Children get
// top-left anchors, as a designer would set them for a laid-out list.
#include "engine/math/vector2.h"
#include "engine/object/behaviour.h"

namespace engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    template <class V> void Fields(V& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    virtual void Relayout() = 0;
    void OnEnable() override;
    void OnDisable() override;

    // Every enabled group, parents before their children (the engine's per-frame pass).
    static void RelayoutAll();

protected:
    // Puts a child's top-left corner at `topLeft` (from this rect's top-left, y down) with `size`.
    void Place(Transform* child, Vector2 topLeft, Vector2 size) const;
    float AlignX() const { return static_cast<int>(childAlignment) % 3 * 0.5f; }
    float AlignY() const { return static_cast<int>(childAlignment) / 3 * 0.5f; }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Relayout() override;

    template <class V> void Fields(V& v) {
        v("padding", padding);
        v("childAlignment", childAlignment);
        v("cellSize", cellSize);
        v("spacing", spacing);
        v("startCorner", startCorner);
        v("startAxis", startAxis);
        v("constraint", constraint);
        v("constraintCount", constraintCount);
    }
};

// A row (horizontal) or a column (vertical) of children, each keeping its own size unless
// the group controls it; forcing expansion shares the free length out evenly.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void Relayout() override;

    template <class V> void Fields(V& v) {
        v("padding", padding);
        v("childAlignment", childAlignment);
        v("spacing", spacing);
        v("childControlWidth", childControlWidth);
        v("childControlHeight", childControlHeight);
        v("childForceExpandWidth", childForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight);
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Keeps a rect at a width-to-height ratio.
class AspectRatioFitter : public Behaviour {
public:
    enum class AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3, EnvelopeParent = 4 };
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;

    void Apply();
    void OnEnable() override;
    void OnDisable() override;

    template <class V> void Fields(V& v) {
        v("aspectMode", aspectMode);
        v("aspectRatio", aspectRatio);
    }
};

}  // namespace engine
