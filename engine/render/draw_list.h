#pragma once
// The order things are drawn in: by sorting layer (its place in the build settings' list),
// then sorting order, then creation order. Later items are drawn over earlier ones.
#include <vector>

namespace engine {

class Camera;
class Renderer;

struct DrawItem {
    Renderer* renderer = nullptr;
    int sortingLayer = 0;  // place in the ordered list
    int sortingOrder = 0;
    int creation = 0;      // instance id
};

// The renderers the camera draws (enabled, active, with content, in its culling mask and
// view), sorted. A null camera takes every drawable renderer. `out` is cleared first and its
// storage reused, so calling this every frame allocates nothing once warm.
void BuildDrawList(const Camera* camera, std::vector<DrawItem>& out);

// Sorts items in drawing order (stable for equal keys).
void SortDrawList(std::vector<DrawItem>& items);

}  // namespace engine
