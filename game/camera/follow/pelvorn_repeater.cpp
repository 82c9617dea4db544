/*
 * Covers the camera's view with a grid of copies whose cell (0, 0) lies where the object stood at
 * Awake. After the camera has moved, PostMove works out the visible cells and calls Fill only when
 * that range has changed. Fill marks copies outside the range as free, moves them to uncovered
 * cells, and instantiates new ones only once the free ones run out. Awake must have succeeded
 * first: until it sets _ready, neither PostMove nor Refresh fills anything.
 */
#include "game/camera/follow/pelvorn_repeater.h"

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/prefab.h"
#include "game/camera/pelvorn.h"

namespace tavlin {

void PelvornRepeater::Awake() {
    BasePelvorn::Awake();
    Pelvorn* camera = pelvorn.get();
    if (!camera) return;
    engine::Transform* object = ObjectToRepeat.get();
    if (!object) {
        engine::Log::Warning("Pelvorn Repeater extension - No ObjectToRepeat defined!");
        return;
    }
    // VisibleCells divides by both sizes; the negated test turns away NaN as well as zero and
    // negative values.
    if (!(ObjectSize.x > 0) || !(ObjectSize.y > 0)) {
        engine::Log::Warning("Pelvorn Repeater extension - ObjectSize must be above 0 on both axes; nothing is repeated");
        return;
    }
    if (!CameraToUse) CameraToUse = camera->GameCamera;
    // Kept as a value because the object on stage belongs to the pool too and may be moved to
    // another cell, so its current position cannot serve as the grid's origin.
    _origin = object->position();
    if (ObjectOnStage) _allObjects.push_back({IntPoint{0, 0}, ObjectToRepeat});
    _ready = true;
    camera->AddPostMover(this, this);
}

void PelvornRepeater::RepeatHorizontal(bool value) {
    // The visible range does not depend on this setting, so PostMove would see no change; Refresh
    // forces the new layout.
    _repeatHorizontal = value;
    Refresh();
}

void PelvornRepeater::RepeatVertical(bool value) {
    _repeatVertical = value;
    Refresh();
}

// With cells 2 wide, ObjectBottomLeft.x -1, origin and camera at 0 and a view 10 wide, left is -5
// + 1 = -4, the first cell is -2, the count is 5 and the last cell is 3. When it returns false the
// range is left untouched.
bool PelvornRepeater::VisibleCells(CellRange& range) const {
    const engine::Camera* view = CameraToUse.get();
    if (!view) return false;
    const engine::Vector3 p = view->transform()->position();
    // The size is taken at the depth of the grid's plane, as a perspective view shows more the
    // further away it looks.
    const engine::Vector2 size = Utils::GetScreenSizeInWorldCoords(*view, std::fabs(axis.D(_origin) - axis.D(p)));
    const float left = axis.H(p) - size.x / 2 - axis.H(_origin) - ObjectBottomLeft.x;
    const float bottom = axis.V(p) - size.y / 2 - axis.V(_origin) - ObjectBottomLeft.y;
    const float firstX = std::floor(left / ObjectSize.x), firstY = std::floor(bottom / ObjectSize.y);
    const float countX = std::ceil(size.x / ObjectSize.x), countY = std::ceil(size.y / ObjectSize.y);
    // Far off the grid's origin the cell numbers would not fit.
    if (!(std::fabs(firstX) + countX < 1e9f) || !(std::fabs(firstY) + countY < 1e9f)) return false;
    // A tiny object size would ask for more copies than any view shows.
    if (!((countX + 1) * (countY + 1) <= kMaxVisibleCells)) {
        // PostMove would otherwise log this on every camera move for as long as the view stays too
        // large.
        if (!reportedCells_) {
            reportedCells_ = true;
            engine::Log::Error("Pelvorn Repeater extension - the view holds more than " +
                               std::to_string(static_cast<int>(kMaxVisibleCells)) + " copies; nothing more is repeated");
        }
        return false;
    }
    // The view begins part-way into its first cell, so the cell after the count shows too.
    range.first = {static_cast<int>(firstX), static_cast<int>(firstY)};
    range.last = {range.first.x + static_cast<int>(countX), range.first.y + static_cast<int>(countY)};
    return true;
}

// An axis that is not repeated keeps only its cell 0, so with both switched off just cell (0, 0)
// can be filled.
bool PelvornRepeater::InRange(IntPoint c, const CellRange& r) const {
    if (c == IntPoint::MaxValue) return false;
    if (c.x < r.first.x || c.x > r.last.x || c.y < r.first.y || c.y > r.last.y) return false;
    return (_repeatHorizontal || c.x == 0) && (_repeatVertical || c.y == 0);
}

void PelvornRepeater::PostMove(float) {
    if (!enabled() || !_ready || !ObjectToRepeat) return;
    if (engine::CopyHoldsCopier(ObjectToRepeat->gameObject(), gameObject())) {
        // Each copy would hold a repeater filling the view again.
        engine::Log::Error("Pelvorn Repeater extension - ObjectToRepeat holds the repeater itself; nothing is repeated");
        // Stops the repeater for good, as only Awake sets _ready again.
        _ready = false;
        return;
    }
    CellRange range;
    if (!VisibleCells(range) || (_hasRange && range == _range)) return;
    _range = range;
    _hasRange = true;
    Fill(range);
}

void PelvornRepeater::Fill(const CellRange& range) {
    // Copies destroyed by someone else leave the grid; the queue is rebuilt around the rest.
    std::erase_if(_allObjects, [](const RepeatedObject& copy) { return !copy.Transform; });
    // The queue holds indexes into _allObjects, so it can only be built after the erasure above
    // has shifted the entries. Indexes also stay valid when push_back below moves the vector's
    // storage.
    _free.clear();
    _freeHead = 0;
    for (size_t i = 0; i < _allObjects.size(); ++i) {
        RepeatedObject& copy = _allObjects[i];
        if (InRange(copy.GridPos, range)) continue;
        // Clearing the cell number lets the search below treat the cell as empty. If the range
        // moves from columns 0 to 3 to columns 1 to 4, the copies of column 0 are freed here and
        // placed in column 4.
        copy.GridPos = IntPoint::MaxValue;
        _free.push_back(i);
    }
    engine::Transform* original = ObjectToRepeat.get();
    for (int x = range.first.x; x <= range.last.x; ++x)
        for (int y = range.first.y; y <= range.last.y; ++y) {
            const IntPoint cell{x, y};
            if (!InRange(cell, range)) continue;
            bool taken = false;
            for (const RepeatedObject& copy : _allObjects)
                if (copy.GridPos == cell) {
                    taken = true;
                    break;
                }
            if (taken) continue;
            const engine::Vector3 at =
                axis.VectorHVD(axis.H(_origin) + static_cast<float>(x) * ObjectSize.x,
                               axis.V(_origin) + static_cast<float>(y) * ObjectSize.y, axis.D(_origin));
            if (_freeHead < _free.size()) {
                RepeatedObject& copy = _allObjects[_free[_freeHead++]];
                copy.GridPos = cell;
                copy.Transform->SetPosition(at);
                continue;
            }
            engine::GameObject* made =
                engine::Instantiate(original->gameObject(), at, original->rotation(), original->parent());
            // A failed instantiation leaves the cell empty until a later Fill covers it.
            if (made) _allObjects.push_back({cell, made->transform()});
        }
}

void PelvornRepeater::Refresh() {
    for (RepeatedObject& copy : _allObjects) copy.GridPos = IntPoint::MaxValue;
    // Forgetting the range matters when VisibleCells fails below: the next PostMove that gets a
    // valid range then fills the grid, even if that range equals the old one.
    _hasRange = false;
    if (!_ready || !ObjectToRepeat) return;
    CellRange range;
    if (!VisibleCells(range)) return;
    _range = range;
    _hasRange = true;
    Fill(range);
}

}  // namespace tavlin
