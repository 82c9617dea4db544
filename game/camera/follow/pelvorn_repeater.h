#pragma once
// PelvornRepeater: tiles copies of one object over every grid cell the view shows, reusing
// the copies that scroll out of view for the cells that come into it.
#include <climits>
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "game/camera/follow/base_pelvorn.h"
#include "game/camera/follow/camera_hooks.h"

namespace tavlin {

struct IntPoint {
    int x = 0, y = 0;
    static const IntPoint MaxValue;  // no cell

    bool operator==(const IntPoint&) const = default;
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};
inline const IntPoint IntPoint::MaxValue{INT_MAX, INT_MAX};

struct RepeatedObject {
    IntPoint GridPos = IntPoint::MaxValue;
    engine::Ref<engine::Transform> Transform;
};

class PelvornRepeater : public BasePelvorn, public IPostMover {
public:
    static constexpr const char* ExtensionName = "Repeater";

    engine::Ref<engine::Transform> ObjectToRepeat;
    engine::Vector2 ObjectSize{2, 2};         // one cell, world units
    engine::Vector2 ObjectBottomLeft{-1, -1}; // the object's lower-left corner from its position
    bool ObjectOnStage = true;                // the object itself is the copy at cell (0, 0)
    engine::Ref<engine::Camera> CameraToUse;  // the camera on this object when not set

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("ObjectToRepeat", ObjectToRepeat);
        v("ObjectSize", ObjectSize);
        v("ObjectBottomLeft", ObjectBottomLeft);
        v("ObjectOnStage", ObjectOnStage);
        v("RepeatHorizontal", _repeatHorizontal);
        v("RepeatVertical", _repeatVertical);
        v("CameraToUse", CameraToUse);
    }

    bool RepeatHorizontal() const { return _repeatHorizontal; }
    bool RepeatVertical() const { return _repeatVertical; }
    // Changing either lays the grid out afresh.
    void RepeatHorizontal(bool value);
    void RepeatVertical(bool value);

    void Awake() override;
    void PostMove(float deltaTime) override;
    int PMOrder() const override { return 2000; }
    // Frees every copy and fills the cells in view again.
    void Refresh();
    const std::vector<RepeatedObject>& copies() const { return _allObjects; }

private:
    struct CellRange {
        IntPoint first, last;  // inclusive
        bool operator==(const CellRange&) const = default;
    };
    bool VisibleCells(CellRange& range) const;
    void Fill(const CellRange& range);
    bool InRange(IntPoint cell, const CellRange& range) const;

    bool _repeatHorizontal = true, _repeatVertical = true;
    bool _ready = false, _hasRange = false;
    mutable bool reportedCells_ = false;  // the too-many-copies error was logged
    static constexpr float kMaxVisibleCells = 4096;
    engine::Vector3 _origin;
    CellRange _range;
    std::vector<RepeatedObject> _allObjects;
    std::vector<size_t> _free;  // indexes into _allObjects, taken from _freeHead on (kept, so no allocation)
    size_t _freeHead = 0;
};

}  // namespace tavlin
