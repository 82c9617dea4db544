#pragma once
// GA_Start_Telescope: hands the view to a telescope from the engine's main camera; both
// children wait while the stick pans it.
#include "engine/object/ref.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class TelescopeMovement;

class GA_Start_Telescope : public GameplayAction {
public:
    engine::Ref<TelescopeMovement> telescope;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("telescope", telescope);
    }
    void PerformedAction() override;
};

}  // namespace tavlin
