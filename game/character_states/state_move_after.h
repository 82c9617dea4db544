#pragma once
// State_MoveAfter: the child that holds the leader's hand and is not steered. It faces the
// leader, keeps a fixed distance behind it while the leader walks, mirrors the leader's speed,
// sneaking, running and animation, and lets go (and waits) as soon as the leader does
// something a pair cannot do together.
#include <array>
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

class State_MoveAfter : public ChildState, public ISaveState {
public:
    static constexpr float girlMinimumDistance = 2.1f;  // how far behind the leader the girl walks
    static constexpr float boyMinimumDistance = 2.4f;

    // The leader's states, by exact class, in which the pair lets go; and those in which the
    // follower walks after the leader.
    static const std::vector<StateClass>& letGo();
    static const std::vector<StateClass>& followStates();

    engine::Ref<CharacterControler> other;  // the leader
    engine::Ref<AnimationsContainer> container;
    engine::Ref<Animations> animSetter;
    engine::Ref<CharacterMotor> otherMotor;
    // Both children's arm constraints, appended at each entry; let go of on leaving.
    std::vector<engine::Ref<ArmFollower>> girlArmFollowers;
    std::vector<engine::Ref<ArmFollower>> boyArmFollowers;
    int startSortingLayer = 0;              // the owner's sorting order at entry
    engine::Vector3 followVelo;             // kept by the follow smoothing

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;
    // A follower is rebuilt by its class name alone.
    std::string ProcessSave() override { return ""; }
    void RestoreFromSave(const std::string&) override {}

    // Whether `owner`, seen from `other`, stands at hand-holding distance.
    static bool ShouldHold(const CharacterControler* owner, const CharacterControler* other, float preferedX);
    // The follower's animation given the leader `other`; none when nothing fits.
    static AnimRecord PickAnimation(const CharacterControler& owner, const CharacterControler& other, bool moved);
    // Keeps the distance behind the leader; true when it moved the follower this step.
    bool FollowNormalMovement(CharacterControler& owner, float currentDistance);

private:
    FollowRequests requests_;
    AnimationRequest upperRequest_;  // the upper-body binding as a looped request
};

}  // namespace tavlin
