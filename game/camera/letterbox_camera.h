#pragma once
// LetterboxCamera: a camera that draws plain black before every other camera and renders no
// layer, so whatever the views leave uncovered (the bars around a 16:9 view) stays black.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"

namespace tavlin {

class LetterboxCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> letterboxCamera;  // the camera on this object

    template <class V> void Fields(V&) {}

    void Awake() override;
};

}  // namespace tavlin
