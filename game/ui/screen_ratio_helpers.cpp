/*
 * Adapts layouts to the screen's shape, each component once at its own moment. The two updaters
 * pick a scaling or fitting mode in Awake from ScreenRatio. MainMenuImageScaler recomputes its
 * scale at each enabling, and ForceResolutionScaler runs a routine that spreads and enlarges its
 * transforms by the display width.
 */
#include "game/ui/screen_ratio_helpers.h"

#include <string>

#include "engine/animation/skeleton_graphic.h"
#include "engine/core/log.h"
#include "engine/render/display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace tavlin {

float ScreenRatio() {
    // A height of zero would divide by zero, so such a screen counts as wide.
    const int h = engine::Display::height();
    return h > 0 ? static_cast<float>(engine::Display::width()) / static_cast<float>(h) : kScreenWideRatio;
}

void CanvasScalerUpdater::Awake() {
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->matchWidthOrHeight = ScreenRatio() <= kScreenNarrowRatio ? 0.5f : 1.0f;
}

void AspectRatioFitterUpdater::Awake() {
    auto* fitter = GetComponent<engine::AspectRatioFitter>();
    if (!fitter) return;
    using Mode = engine::AspectRatioFitter::AspectMode;
    const bool narrow = ScreenRatio() <= kScreenNarrowRatio;
    // The comparison acts as an exclusive or: isReverse swaps the two modes, so a narrow screen
    // with isReverse set gets WidthControlsHeight.
    fitter->aspectMode = narrow != isReverse ? Mode::HeightControlsWidth : Mode::WidthControlsHeight;
}

void MainMenuImageScaler::OnEnable() {
    const engine::Resolution r = engine::Display::currentResolution();
    const float ratio = r.height > 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : kScreenWideRatio;
    float scale = 1;
    if (ratio < kScreenWideRatio) {
        scale = ratio / kScreenWideRatio;
    } else {
        engine::Log::Error("Not changing scale");
    }
    transform()->SetLocalScale({scale, scale, scale});
}

void ForceResolutionScaler::Start() {
    // With fewer than two transforms there is no pair to spread.
    if (transforms.size() < 2 || !transforms[0] || !transforms[1]) {
        engine::Log::Error("ForceResolutionScaler on " + gameObject()->name() + " needs two transforms");
        return;
    }
    StartRoutine(Scale());
}

// Waits frame by frame while the first transform sits at the origin, since the middle is worked
// out from its position. Both are tested again afterwards because they may have gone during the
// wait.
engine::Routine ForceResolutionScaler::Scale() {
    while (transforms[0] && transforms[0]->position() == engine::Vector3{0, 0, 0}) co_await engine::WaitForEndOfFrame{};
    if (!transforms[0] || !transforms[1]) co_return;
    // Zero would be a divisor below, so it skips the spreading and scaling.
    if (referenceWidth != 0) {
        engine::Log::Info("Resolution: " + std::to_string(engine::Display::width()));
        const float factor = static_cast<float>(engine::Display::width()) / static_cast<float>(referenceWidth);
        engine::Transform* a = transforms[0].get();
        engine::Transform* b = transforms[1].get();
        // Worked out before either end moves. With a width of 1920, a reference of 960 and ends at
        // 100 and 300, the factor is 2, the middle 200, and the ends go to 0 and 400.
        const engine::Vector3 middle = (a->position() + b->position()) * 0.5f;
        a->SetPosition(middle + (a->position() - middle) * factor);
        b->SetPosition(middle + (b->position() - middle) * factor);
        for (auto& t : transforms)
            if (t) t->SetLocalScale(t->localScale() * factor);
    }
    for (auto& t : transforms) {
        auto* graphic = t ? t->gameObject()->GetComponent<engine::SkeletonGraphic>() : nullptr;
        if (graphic && graphic->skeleton()) graphic->skeleton()->SetAttachment("item", "");
    }
}

}  // namespace tavlin
