#pragma once
// Transform: position, rotation and scale relative to the parent, and the parent chain.
// z stays as set; facing in 2D is the sign of local scale x.
#include <string_view>
#include <vector>

#include "engine/math/affine_map.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/transform_version.h"

namespace engine {

class Transform : public Component {
public:
    ~Transform() override;
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    // Product of the scales up the chain.
    Vector3 lossyScale() const;
    // Degrees in [0, 360).
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    Transform* parent() const { return parent_; }
    // keepWorld keeps the world pose; otherwise the local values stay and the world pose moves.
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Room for children about to be added (a file being built knows how many).
    void ReserveChildren(size_t n) { children_.reserve(n); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(childCount()); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* other) const;

    // A direct child by name, or a path "A/B/C"; inactive children included.
    Transform* Find(std::string_view path) const;
    // The first descendant with this name, breadth first.
    Transform* FindDeep(std::string_view name) const;

    // Moves on with every change of this transform, for caches such as physics.
    TransformVersion version() const { return version_; }
    // Highest version along the parent chain.
    TransformVersion chainVersion() const;
    // The newest version given to any transform: unchanged means nothing moved anywhere.
    static TransformVersion latestVersion() { return stamp_; }
    // The transforms changed since the last ForgetMoved() (each once), for caches that look at
    // just those; past kMovedLimit the list gives up and movedOverflow() says so.
    static constexpr size_t kMovedLimit = 64;
    static const std::vector<Transform*>& moved() { return moved_; }
    static bool movedOverflow() { return movedOverflow_; }
    static void ForgetMoved();
    // The same for the visibility pass, which forgets at its own moments.
    static constexpr size_t kViewMovedLimit = 1024;
    static const std::vector<Transform*>& movedForView() { return viewMoved_; }
    static bool movedForViewOverflow() { return viewMovedOverflow_; }
    static void ForgetMovedForView();

    // Local to world as an affine map, cached and made again only when this transform or one
    // above it changed (by their version stamps).
    const AffineMap& localToWorld() const {
        WorldVersion();
        return world_;
    }
    // The chain version the cached map belongs to (chainVersion(), without the walk when nothing
    // moved anywhere since the last look).
    TransformVersion WorldVersion() const { return worldCheckedAt_ == stamp_ ? worldVersion_ : RefreshWorld(); }

    // Rect-transform values, for objects marked as UI rects.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; Touch(); }
    Vector2 anchoredPosition() const { return {localPosition_.x, localPosition_.y}; }
    void SetAnchoredPosition(Vector2 v) { SetLocalPosition({v.x, v.y, localPosition_.z}); }

private:
    static inline TransformVersion stamp_ = 0;  // the newest version given out
    TransformVersion RefreshWorld() const;
    static inline std::vector<Transform*> moved_;
    static inline bool movedOverflow_ = false;
    static inline TransformVersion forgotAt_ = 0;  // latestVersion() at the last ForgetMoved()
    static inline std::vector<Transform*> viewMoved_;
    static inline bool viewMovedOverflow_ = false;
    static inline TransformVersion viewForgotAt_ = 0;
    void Touch() {
        if (version_ <= forgotAt_ || version_ <= viewForgotAt_) NoteMoved();
        version_ = ++stamp_;
    }
    void NoteMoved();
    friend class GameObject;
    friend class World;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    Vector2 sizeDelta_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    TransformVersion version_ = 0;
    mutable AffineMap world_;
    mutable TransformVersion worldVersion_ = ~TransformVersion{0}; // chain version world_ was made for
    mutable TransformVersion worldCheckedAt_ = ~TransformVersion{0}; // latestVersion() when that was last confirmed
};

}  // namespace engine
