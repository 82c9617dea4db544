#pragma once
// PreviewControl: the stage's one camera preview, a second view of the stage in a picture on
// the left or the right of the screen while play goes on. It owns a canvas with two raw
// images and the TelescopeCamera set that renders into them. Nothing is saved.
#include "engine/math/vector2.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace tavlin {

class TelescopeCamera;
class TripCamera;

class PreviewControl : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> previewCanvas;
    engine::Ref<engine::RawImage> imageLeft, imageRight;
    engine::Ref<TelescopeCamera> previewCamera;  // renders the pictures

    template <class V> void Fields(V& v) {
        v("previewCanvas", previewCanvas);
        v("imageLeft", imageLeft);
        v("imageRight", imageRight);
        v("previewCamera", previewCamera);
    }

    // The registered controller; reads none once its object is gone.
    static PreviewControl* instance() { return instance_.get(); }

    void Awake() override;
    void Start() override;

    // Shows the picture on the left (or the right) and points the camera at the target; a
    // size of 0 or less keeps the camera's present size.
    void SetPreview(engine::Transform* target, engine::Vector2 offset, float cameraSize, bool left);
    void DisablePreview();
    // The rig's culling masks onto the preview camera; none: the leading follow camera's rig.
    void CopySettings(TripCamera* cam);
    static void CopyCameraLayers(TelescopeCamera* cameraB, TripCamera* cameraA);

private:
    engine::Routine FirstRun();
    static inline engine::Ref<PreviewControl> instance_;
};

}  // namespace tavlin
