#pragma once
// The conveyor-belt section's actions: GA_Start_Tasmociag puts the pair on the belt, the girl
// leading under control and the boy following, both facing the belt's way; GA_RemoveFromConvBelt
// takes an object off a belt's list (it rides again when it next touches the belt).
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/mechanisms/conveyor_belt.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class GA_Start_Tasmociag : public GameplayAction {
public:
    void PerformedAction() override;
};

class GA_RemoveFromConvBelt : public GameplayAction {
public:
    engine::Ref<ConveyorBelt> conv;
    engine::Ref<engine::GameObject> target;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("conv", conv);
        v("target", target);
    }

    void PerformedAction() override;
};

}  // namespace tavlin
