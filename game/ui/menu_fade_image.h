#pragma once
// MenuFadeImage: a black image over a menu that fades away over fadeTime seconds each time the
// object is enabled.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/image.h"

namespace tavlin {

class MenuFadeImage : public engine::Behaviour {
public:
    engine::Ref<engine::Image> fadeImage;
    float fadeTime = 5;

    template <class V> void Fields(V& v) {
        v("fadeImage", fadeImage);
        v("fadeTime", fadeTime);
    }

    void OnEnable() override;
    void Update() override;

private:
    bool fading_ = false;
};

}  // namespace tavlin
