#pragma once
// DestroyWhenOutOfCamera: a prop that removes itself once the leading camera's view has left it
// more than `offsetFromCamera` behind on either side. Without a leading camera or rig it waits.
#include "engine/object/behaviour.h"

namespace tavlin {

class DestroyWhenOutOfCamera : public engine::Behaviour {
public:
    float offsetFromCamera = 0;  // world units beyond the view's edge

    template <class V> void Fields(V& v) { v("offsetFromCamera", offsetFromCamera); }

    void Update() override;
};

}  // namespace tavlin
