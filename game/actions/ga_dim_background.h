#pragma once
// GA_Dim_Background: dims the background through the light passes' background alpha along a
// curve, with a second camera drawing the chosen objects moved to a layer of their own; at its
// end it may put everything back, the layers from the action that changed them.
#include <utility>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"
#include "engine/routine/routine.h"
#include "game/scripting/gameplay_action.h"

#include "game/camera/scenery/lights_pp.h"

namespace tavlin {

class GA_Dim_Background : public GameplayAction {
public:
    std::vector<engine::Ref<LightsPP>> dimmings;
    int layerToSet = 0;
    engine::Ref<engine::Camera> cameraToRenderOthers;
    engine::AnimationCurve dimmingCurve;  // background alpha over seconds
    std::vector<engine::Ref<engine::GameObject>> objectsToChangeLayer;
    bool restoreDefaultsOnEnd = false;
    engine::Ref<GA_Dim_Background> actionToRestoreFrom;  // whose recorded layers come back
    // The layers this action changed, from its last use.
    std::vector<std::pair<engine::Ref<engine::GameObject>, int>> previousLayers;
    bool recorded = false;  // previousLayers holds a use's record

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("dimmings", dimmings);
        v("layerToSet", layerToSet);
        v("cameraToRenderOthers", cameraToRenderOthers);
        v("dimmingCurve", dimmingCurve);
        v("objectsToChangeLayer", objectsToChangeLayer);
        v("restoreDefaultsOnEnd", restoreDefaultsOnEnd);
        v("actionToRestoreFrom", actionToRestoreFrom);
    }
    void PerformedAction() override;

private:
    engine::Routine Dim();
    void RestoreDefaults();
};

// Registers the dimming action.
void RegisterDimBackgroundComponent();

}  // namespace tavlin
