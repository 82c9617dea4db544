#pragma once
// State_TasmociagFreemoveMoveAfter: the follower on the conveyor belt. Like following, but the
// follower is never turned towards the leader, keeps its distance behind it whichever way the
// two face, stands at a slow walk and keeps its speed when the leader stops. It is not a
// following state for the states that test for one by class.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/character_states/follow_parts.h"
#include "game/core/save_state.h"

namespace tavlin {

class Animations;
class ArmFollower;
class CharacterMotor;

class State_TasmociagFreemoveMoveAfter : public ChildState, public ISaveState {
public:
    static constexpr float girlMinimumDistance = 2.1f;
    static constexpr float boyMinimumDistance = 2.4f;
    static constexpr float kSneakDistance = 1.1f;  // the distance grows by this while the leader sneaks
    static constexpr float kRunDistance = 1.2f;    // and by this while it runs
    static constexpr float kSmoothing = 0.024f;    // seconds

    // The pair lets go in the same leader states as in following; the follower walks after a
    // leader on the belt, at an interaction point or on its way to a point.
    static const std::vector<StateClass>& letGo();
    static const std::vector<StateClass>& followStates();

    engine::Ref<CharacterControler> other;  // the leader
    engine::Ref<AnimationsContainer> container;
    engine::Ref<Animations> animSetter;
    engine::Ref<CharacterMotor> otherMotor;
    std::vector<engine::Ref<ArmFollower>> girlArmFollowers;
    std::vector<engine::Ref<ArmFollower>> boyArmFollowers;
    int startSortingLayer = 0;
    engine::Vector3 followVelo;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;
    std::string ProcessSave() override { return ""; }
    void RestoreFromSave(const std::string&) override {}

    // True when it moved the follower this step.
    bool FollowNormalMovement(CharacterControler& owner, float currentDistance);
    static AnimRecord PickAnimation(const CharacterControler& owner, const CharacterControler& other, bool moved);
    // The hand-holding test of following; nothing on the belt calls it.
    static bool ShouldHold(const CharacterControler* owner, const CharacterControler* other, float preferedX);

private:
    FollowRequests requests_;
};

}  // namespace tavlin
