#pragma once
// A box of `size` around `offset`, turned and scaled with its transform.
#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

    template <class V> void Fields(V& v) {
        BaseFields(v);
        v("size", size_);
    }

protected:
    const char* kindName() const override { return "BoxCollider2D"; }
    void BuildGeometry(ColliderGeometry& geometry) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
