#pragma once
// A circle of `radius` around `offset`; the larger of the scale's x and y scales the radius.
#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    template <class V> void Fields(V& v) {
        BaseFields(v);
        v("radius", radius_);
    }

protected:
    const char* kindName() const override { return "CircleCollider2D"; }
    void BuildGeometry(ColliderGeometry& geometry) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
