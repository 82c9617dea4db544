#pragma once
// KDTree: nearest-point queries over a fixed set of 3D points (the rail nodes). Built once;
// each split is on the axis where the nodes spread widest. A query allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

namespace tavlin {

class KDTree {
public:
    KDTree() = default;
    explicit KDTree(const std::vector<engine::Vector3>& points) { Build(points); }
    void Build(const std::vector<engine::Vector3>& points);
    // The index (into the built points) of the point nearest to p; -1 when there are none.
    int FindNearest(engine::Vector3 p) const;
    size_t size() const { return nodes_.size(); }

private:
    struct Node {
        engine::Vector3 point;
        int index = -1;               // in the built points
        int32_t left = -1, right = -1;
        uint8_t axis = 0;
    };
    int32_t BuildRange(std::vector<int>& order, int begin, int end, int depth);
    void Search(int32_t node, engine::Vector3 p, int& best, float& bestDistance) const;

    std::vector<Node> nodes_;
    std::vector<engine::Vector3> points_;
    int32_t root_ = -1;
};

}  // namespace tavlin
