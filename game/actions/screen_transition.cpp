/*
 * Finds the fade effect for an action and tells the two ways of having none apart in the log; both
 * give null, which the caller must test.
 */
#include "game/actions/screen_transition.h"

#include <string>

#include "engine/core/log.h"
#include "game/camera/follow/pelvorn_transitions_fx.h"
#include "game/camera/pelvorn.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

// The label is built before any test, so asking needs its game object even when nothing is logged.
PelvornTransitionsFX* ScreenTransitionFor(Pelvorn* camera, const GameplayAction& asking, std::string_view actionClass) {
    const std::string who = std::string(actionClass) + " " + asking.gameObject()->name();
    if (!camera) {
        engine::Log::Warning(who + ": there is no leading camera to fade");
        return nullptr;
    }
    auto* fx = camera->gameObject()->GetComponentInChildren<PelvornTransitionsFX>(true);
    if (!fx) engine::Log::Warning(who + ": camera " + camera->gameObject()->name() + " has no screen transition");
    return fx;
}

}  // namespace tavlin
