#pragma once
// LoadingCanvas: the loading screen among the root's menu canvases. Its picture covers the full
// screen height, a centred window of the texture's width; it holds the press-anything prompt.
#include "engine/math/rect.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/image.h"

namespace tavlin {

class LoadingCanvas : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> pressAnything;  // shown and hidden by the stage loader
    engine::Ref<engine::RawImage> image;           // the full-screen picture

    template <class V> void Fields(V& v) {
        v("pressAnything", pressAnything);
        v("image", image);
    }

    // The texture window for a screen of W x H and a picture of w x h.
    static engine::Rect FitRect(int screenW, int screenH, int pictureW, int pictureH);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tavlin
