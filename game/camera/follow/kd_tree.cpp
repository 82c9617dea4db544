/*
 * Arranges a copy of the points into a binary tree, then finds the nearest one by skipping
 * branches that can't hold a better answer. Building again replaces the whole tree. Children are
 * indices into nodes_ with -1 for none, so an empty set gives a root of -1 and a query result of
 * -1.
 */
#include "game/camera/follow/kd_tree.h"

#include <algorithm>
#include <numeric>

namespace tavlin {
namespace {
float KdAxisValue(engine::Vector3 p, int axis) { return axis == 0 ? p.x : (axis == 1 ? p.y : p.z); }
float KdSquaredDistance(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

void KDTree::Build(const std::vector<engine::Vector3>& points) {
    points_ = points;
    nodes_.clear();
    nodes_.reserve(points.size());
    std::vector<int> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    root_ = BuildRange(order, 0, static_cast<int>(order.size()), 0);
}

int32_t KDTree::BuildRange(std::vector<int>& order, int begin, int end, int depth) {
    if (begin >= end) return -1;
    // The axis of widest spread: rails lie in a plane, and splitting on an axis where every
    // node is equal would send each query down both sides.
    (void)depth;
    engine::Vector3 lo = points_[order[begin]], hi = lo;
    for (int i = begin + 1; i < end; ++i) {
        const engine::Vector3 q = points_[order[i]];
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
    }
    const engine::Vector3 spread = hi - lo;
    // Ties favour x, then y: spreads of 4, 0 and 7 choose z (2), and identical points choose x
    // (0).
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    const int mid = begin + (end - begin) / 2;
    // Only the median has to land in its final place. Values before it are no greater and values
    // after it no smaller, so points equal to it on the axis may sit on both sides.
    std::nth_element(order.begin() + begin, order.begin() + mid, order.begin() + end, [&](int a, int b) {
        return KdAxisValue(points_[a], axis) < KdAxisValue(points_[b], axis);
    });
    const int32_t self = static_cast<int32_t>(nodes_.size());
    nodes_.push_back({points_[order[mid]], order[mid], -1, -1, static_cast<uint8_t>(axis)});
    const int32_t left = BuildRange(order, begin, mid, depth + 1);
    const int32_t right = BuildRange(order, mid + 1, end, depth + 1);
    // The links are written through the index once both subtrees exist, because the recursive
    // calls append to nodes_.
    nodes_[self].left = left;
    nodes_[self].right = right;
    return self;
}

int KDTree::FindNearest(engine::Vector3 p) const {
    int best = -1;
    float bestDistance = 0;
    Search(root_, p, best, bestDistance);
    return best;
}

void KDTree::Search(int32_t n, engine::Vector3 p, int& best, float& bestDistance) const {
    if (n < 0) return;
    const Node& node = nodes_[n];
    const float d = KdSquaredDistance(p, node.point);
    // Ties go to the earlier node, so equal queries always give the same answer.
    if (best < 0 || d < bestDistance || (d == bestDistance && node.index < best)) {
        best = node.index;
        bestDistance = d;
    }
    const float diff = KdAxisValue(p, node.axis) - KdAxisValue(node.point, node.axis);
    const int32_t nearSide = diff < 0 ? node.left : node.right;
    const int32_t farSide = diff < 0 ? node.right : node.left;
    Search(nearSide, p, best, bestDistance);
    // The far side can matter only if the splitting plane is no further away than the best point.
    // Equality is let through so that a tie with a lower index is still found there.
    if (diff * diff <= bestDistance) Search(farSide, p, best, bestDistance);
}

}  // namespace tavlin
