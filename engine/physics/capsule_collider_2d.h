#pragma once
// A capsule: a box of `size` whose ends along `direction` are rounded with half the width.
// When the length is no more than the width it is a circle.
#include "engine/physics/collider_2d.h"

namespace engine {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

    template <class V> void Fields(V& v) {
        BaseFields(v);
        v("size", size_);
        v("direction", direction_);
    }

protected:
    const char* kindName() const override { return "CapsuleCollider2D"; }
    void BuildGeometry(ColliderGeometry& geometry) const override;

private:
    Vector2 size_{0.5f, 1.f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
