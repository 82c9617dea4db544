#pragma once
// State_Play_Anim: plays one named animation with a start action, an end action and an action
// after the first loop, optionally holding the child still meanwhile. It never ends by itself:
// the end action or another part switches the child. Leaving always gives the motor and the
// ground follower back (a missing animation would otherwise leave the child frozen).
#include <optional>
#include <string>

#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/save/guid_touple.h"
#include "game/core/save_state.h"

namespace tavlin {

class Pelvorn;

class State_Play_Anim : public ChildState, public ISaveState {
public:
    State_Play_Anim() = default;
    State_Play_Anim(std::string animationName, std::optional<ActionAndCaller> onStart,
                    std::optional<ActionAndCaller> onEnd, bool loop, bool disableMovement, bool showShadow);
    State_Play_Anim(std::string animationName, std::optional<ActionAndCaller> onStart,
                    std::optional<ActionAndCaller> onEnd, bool loop, bool setHip, bool backToPreviousAnimation,
                    bool disableMovement, bool showShadow);

    std::string animationName;
    bool showShadow = false;
    std::optional<ActionAndCaller> onStart, onEnd;  // an action with the object passed to it
    bool returnToLastAfterTime = false;             // play the previous animation again at the end
    bool loop = false;
    bool disableMovement = false;                   // motor and ground follower off while it plays
    engine::Ref<Pelvorn> cam;                       // the follow camera current at entry
    AnimationRequest previousParams;                // the request that played before
    engine::Ref<GameplayAction> afterFirstLoop;
    engine::Ref<engine::GameObject> objectUsing;    // passed to afterFirstLoop
    bool onHip = false;                             // end on the hip
    bool dontCallFinishOnInterrupt = false;
    CharacterControler* owner = nullptr;
    bool followHip = false;                         // the camera follows the hip bone meanwhile
    bool killRootMotionY = false;
    engine::Vector2 rootMotionScale{1, 1};

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    // Keys: animationName, showShadow, onStartID, onEndID, returnToLastAfterTime, loop,
    // disableMovement, camID, afterFirstLoopID, objectUsingID, onHip, dontCallFinishOnInterrupt,
    // killRootMotionY, rootMotionScale.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    void SetMovementEnabled(CharacterControler& owner, bool enabled);
};

}  // namespace tavlin
