/*
 * Switches the scene to its dimmed look at once, then changes the background alpha over the
 * following frames. The colour lookup moves from the dimming passes to the second camera, and each
 * object's layer is recorded before it is changed. The restore reverses these switches but takes
 * the layers from the action it is pointed at, which must have been used before.
 */
#include "game/actions/ga_dim_background.h"

#include "engine/scene/component_registry.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/camera/image_effects.h"

namespace tavlin {
namespace {

void DimBackgroundLookup(engine::Component* beside, bool on) {
    if (!beside) return;
    if (auto* lookup = beside->GetComponent<ColorCorrectionLookup>()) lookup->SetEnabled(on);
}

}  // namespace

void GA_Dim_Background::PerformedAction() {
    previousLayers.clear();
    recorded = true;
    if (engine::Camera* other = cameraToRenderOthers.get()) {
        other->gameObject()->SetActive(true);
        other->SetEnabled(true);
        DimBackgroundLookup(other, true);
    }
    for (const auto& dimming : dimmings) DimBackgroundLookup(dimming.get(), false);
    for (const auto& o : objectsToChangeLayer) {
        if (!o) continue;
        // The old layer has to be read before the next line overwrites it.
        previousLayers.emplace_back(o, o->layer());
        o->SetLayer(layerToSet);
    }
    StartRoutine(Dim());
}

engine::Routine GA_Dim_Background::Dim() {
    co_await engine::WaitForNextFrame{};
    const auto& keys = dimmingCurve.keys();
    const float duration = keys.empty() ? 0 : keys.back().time;
    // The curve is read before its last key only: the alpha keeps the last step's value.
    for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime()) {
        const float alpha = dimmingCurve.Evaluate(elapsed);
        for (const auto& dimming : dimmings)
            if (dimming) dimming->backgroundColor.a = alpha;
        co_await engine::WaitForNextFrame{};
    }
    // An empty curve comes straight here, so the restore still runs, two frames after the use.
    co_await engine::WaitForNextFrame{};
    if (restoreDefaultsOnEnd) RestoreDefaults();
}

// The background alpha is not touched here and keeps the value the curve last gave it.
void GA_Dim_Background::RestoreDefaults() {
    if (engine::Camera* other = cameraToRenderOthers.get()) {
        other->gameObject()->SetActive(false);
        other->SetEnabled(false);
        DimBackgroundLookup(other, false);
    }
    for (const auto& dimming : dimmings) DimBackgroundLookup(dimming.get(), true);
    GA_Dim_Background* from = actionToRestoreFrom.get();
    // `recorded` tells a use that found no objects from no use at all, which an empty list could
    // not. The camera and lookups are already back by then; only the layers are left.
    if (!from || !from->recorded) {
        engine::Log::Warning("GA_Dim_Background " + gameObject()->name() +
                             (from ? ": the action to restore the layers from has not run yet"
                                   : ": there is no action to restore the layers from"));
        return;
    }
    for (const auto& [o, layer] : from->previousLayers)
        if (o) o->SetLayer(layer);
}

void RegisterDimBackgroundComponent() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GA_Dim_Background>("GA_Dim_Background");
}

}  // namespace tavlin
