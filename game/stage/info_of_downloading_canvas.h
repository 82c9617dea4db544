#pragma once
// InfoOfDownloadingCanvas: the canvas that waits for a stage's bundle, with its size and
// percentage texts and progress bar, and a failure look.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace tavlin {

class InfoOfDownloadingCanvas : public engine::Behaviour {
public:
    engine::Ref<engine::Text> currentProgressText;              // size progress
    engine::Ref<engine::Text> currentProgressAsPercentageText;  // "42%"
    engine::Ref<engine::Slider> progressBarSlider;
    engine::Ref<engine::GameObject> LoadingText;  // caption while downloading
    engine::Ref<engine::GameObject> ErrorText;    // caption after a failure

    template <class V> void Fields(V& v) {
        v("currentProgressText", currentProgressText);
        v("currentProgressAsPercentageText", currentProgressAsPercentageText);
        v("progressBarSlider", progressBarSlider);
        v("LoadingText", LoadingText);
        v("ErrorText", ErrorText);
    }

    void Show();
    void Hide();
    bool Active() const { return gameObject()->activeInHierarchy(); }

    void Update() override;
    void OnDestroy() override;

private:
    void ShowFailure();
    int failedToken_ = 0;
};

}  // namespace tavlin
