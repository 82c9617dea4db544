#pragma once
// Flow actions: they do no visible work of their own but steer the chain. A fan-out, a gate
// over other actions' outcomes, a wait for an object to reach a position, and the hand-over
// to the left/right chooser.
#include <vector>

#include "engine/math/vector2.h"
#include "engine/object/transform.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

// Runs every listed action, in list order, with the caller.
class GA_Multiple_Outputs : public GameplayAction {
public:
    std::vector<engine::Ref<GameplayAction>> outPuts;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("outPuts", outPuts);
    }
    void PerformedAction() override;
};

// Gate: the chain goes on when every target passed its latest test and has run at least once.
// An empty list passes.
class GA_Multiple_Trigger_Check : public GameplayAction {
public:
    std::vector<engine::Ref<GameplayAction>> targets;
    bool nextActionOneTimeAfterSuccess = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("targets", targets);
        v("nextActionOneTimeAfterSuccess", nextActionOneTimeAfterSuccess);
    }
    void PerformedAction() override;
};

// Waits until `target` stands within 0.01 of `position`, then runs onPositionMatch with no
// caller. The chain itself does not wait. At most one wait runs at a time.
class GA_WhenPositionMatch : public GameplayAction {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector2 position;
    bool autoActivation = false;                               // start waiting once the stage is up
    engine::Ref<engine::Transform> targetTransformPosition;    // takes `position` from here on each run
    engine::Ref<GameplayAction> onPositionMatch;
    engine::RoutineHandle routine;                             // the waiting routine, run time

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("position", position);
        v("autoActivation", autoActivation);
        v("targetTransformPosition", targetTransformPosition);
        v("onPositionMatch", onPositionMatch);
    }
    void PerformedAction() override;

    void Start() override;
    void OnDisable() override;

private:
    engine::Routine AutoActivate();
    engine::Routine WaitForMatch();
    bool Matches() const;
};

// Hands the controls to the left/right chooser (Two_Way) of the stage.
class GA_Two_Way_Script : public GameplayAction {
public:
    engine::Ref<engine::Component> twoWay;
    engine::Ref<GameplayAction> leftAction;
    engine::Ref<GameplayAction> rightAction;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("twoWay", twoWay);
        v("leftAction", leftAction);
        v("rightAction", rightAction);
    }
    void PerformedAction() override;
};

}  // namespace tavlin
