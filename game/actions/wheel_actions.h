#pragma once
// The wheel actions (a plain wheel and the locomotive's pipe wheel) and the mega computer's
// turning post: each walks the child to its point and hands it to the minigame state. A
// wheel holds its chain for good: its outcomes are its direction and exit actions.
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/routine/routine.h"
#include "game/character_states/child_state.h"
#include "game/minigames/locomotive.h"
#include "game/minigames/mega_computer.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class CharacterControler;

class GA_Turn_Wheel : public GameplayAction {
public:
    static constexpr float kApproachWait = 0.3f;  // game seconds before the walk

    engine::Vector3 position;
    bool turnedRight = false;
    engine::Ref<CharacterControler> owner;  // run time
    engine::Ref<GameplayAction> beforeTimer;
    engine::Ref<GameplayAction> actionOnLeft, actionOnRight, actionOnExit;
    engine::Ref<engine::Transform> wheel;
    bool isUsingX = true;
    float turnSpeed = 0;
    bool changeLayer = false;
    int layerToSet = 0;
    ChildStatePtr lastState;  // run time

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("position", position);
        v("turnedRight", turnedRight);
        v("beforeTimer", beforeTimer);
        v("actionOnLeft", actionOnLeft);
        v("actionOnRight", actionOnRight);
        v("actionOnExit", actionOnExit);
        v("wheel", wheel);
        v("isUsingX", isUsingX);
        v("turnSpeed", turnSpeed);
        v("changeLayer", changeLayer);
        v("layerToSet", layerToSet);
    }
    void PerformedAction() override;
    virtual void StartTurningWheel();

protected:
    // The other child turns this very wheel already.
    bool OtherOnThisWheel(const CharacterControler& child) const;

private:
    engine::Routine Approach(engine::Ref<CharacterControler> child, engine::Ref<engine::GameObject> caller);
};

class GA_Locomotive_Turn_Wheel : public GA_Turn_Wheel {
public:
    engine::Ref<Locomotive> locomotive;
    std::vector<engine::Ref<PipeGraphElement>> elements;
    bool shouldFire = false;  // run time

    template <class V> void Fields(V& v) {
        GA_Turn_Wheel::Fields(v);
        v("locomotive", locomotive);
        v("elements", elements);
    }
    void StartTurningWheel() override;
    // The puzzle is solved: the wheel offers no more prompt.
    void Locomotive_solved();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<Locomotive> subscribed_;
    engine::Event<>::Token token_{};
    bool hasToken_ = false;
};

class GA_MegaComputer_Turn : public GameplayAction {
public:
    static constexpr float kWalkSpeed = 2;

    engine::Ref<MegaComputer> computer;
    bool isLeftRight = false;
    engine::Vector3 characterPosition;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("computer", computer);
        v("isLeftRight", isLeftRight);
        v("characterPosition", characterPosition);
    }
    void PerformedAction() override;
};

}  // namespace tavlin
