#pragma once
// Helpers that fit the menus to the screen's ratio (width / height): the canvas scaler's match,
// an aspect-ratio fitter's mode, the main-menu image's scale, and the scaler that spreads the
// two title characters for the screen width.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace tavlin {

// A ratio of at most this counts as narrow (1.7 itself included).
inline constexpr float kScreenNarrowRatio = 1.7f;
inline constexpr float kScreenWideRatio = 16.0f / 9.0f;
float ScreenRatio();

// Matches width and height halfway on narrow screens, the height otherwise.
class CanvasScalerUpdater : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
    void Awake() override;
};

// Height controls width on narrow screens, width controls height otherwise; isReverse swaps them.
class AspectRatioFitterUpdater : public engine::Behaviour {
public:
    bool isReverse = false;
    template <class V> void Fields(V& v) { v("isReverse", isReverse); }
    void Awake() override;
};

// Below 16:9 the image shrinks by ratio / (16 / 9); otherwise it keeps scale 1.
class MainMenuImageScaler : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
    void OnEnable() override;
};

// Once the first transform has left the origin, spreads the first two about their middle by
// screen width / referenceWidth, scales every listed transform by the same, and clears their
// skeletons' "item" slot.
class ForceResolutionScaler : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> transforms;
    int referenceWidth = 0;

    template <class V> void Fields(V& v) {
        v("transforms", transforms);
        v("referenceWidth", referenceWidth);
    }
    void Start() override;

private:
    engine::Routine Scale();
};

}  // namespace tavlin
