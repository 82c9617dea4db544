#pragma once
// Two_Way: a lever steered with the stick. While it holds the controls, stick left runs one
// action and stick right the other, every frame; the special action key hands the controls back.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/mechanisms/control_takeover.h"
#include "game/scripting/gameplay_action.h"
#include "game/scripting/two_way_chooser.h"

namespace tavlin {

class Two_Way : public engine::Behaviour, public ITwoWayChooser {
public:
    engine::Ref<GameplayAction> leftAction, rightAction;
    ControlTakeover takeover;

    template <class V> void Fields(V&) {}

    void Awake() override;
    void Update() override;
    void OnEntry(GameplayAction* left, GameplayAction* right) override;
    void OnExit();
};

}  // namespace tavlin
