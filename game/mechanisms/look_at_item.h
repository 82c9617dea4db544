#pragma once
// LookAtItem: turns its object toward a target once the target has passed a point.
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class LookAtItem : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> minimumLookAtPoint;
    engine::Vector3 eulerAngleOffset;  // degrees, about the object's own axes
    engine::Vector3 lookatOffset;

    template <class V> void Fields(V& v) {
        v("target", target);
        v("minimumLookAtPoint", minimumLookAtPoint);
        v("eulerAngleOffset", eulerAngleOffset);
        v("lookatOffset", lookatOffset);
    }

    void Update() override {
        if (!target || !minimumLookAtPoint) return;
        engine::Vector3 at = target->position();
        engine::Vector3 from = minimumLookAtPoint->position();
        if (at.y <= from.y || at.x <= from.x - 1) return;
        transform()->LookAt(at + lookatOffset);
        transform()->SetRotation(transform()->rotation() * engine::Quaternion::Euler(eulerAngleOffset));
    }
};

}  // namespace tavlin
