#pragma once
// What the two following states share: the follower's sorting order, the arm constraints of
// both children and the few animation requests a steady walk asks for again and again.
#include <array>
#include <vector>

#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class ArmFollower;
class CharacterMotor;
class CharacterControler;

// A table of state classes by exact class.
template <class... S>
std::vector<StateClass> FollowClassTable() {
    RegisterCharacterStates();
    return {StateClassName<S>()...};
}
// Whether the state's exact class is in the table.
bool InStateTable(const std::vector<StateClass>& table, const ChildState* s);

// The sorting order of the child's first mesh; 0 without one.
int FollowSortingOrderOf(const CharacterControler& c);
// Gives the child that order, at least 1 when asked (the order setting keeps its own floor).
void SetFollowSortingOrder(CharacterControler& c, int order, bool atLeastOne);
// The child's arm constraints, appended.
void AppendFollowArms(const CharacterControler* child, std::vector<engine::Ref<ArmFollower>>& into);
// Lets go of every arm in the lists.
void ReleaseFollowArms(const std::vector<engine::Ref<ArmFollower>>& girlArms,
                       const std::vector<engine::Ref<ArmFollower>>& boyArms);

// What a follower's animation pick reads of its leader: the leader's animation (none: nothing
// to pick), the pair tag, the leader's motor and "Sneak" while it sneaks (else empty).
struct FollowPick {
    const AnimAndSoundData* leaderAnim = nullptr;
    const char* pairTag = "";
    const CharacterMotor* leaderMotor = nullptr;
    const char* sneakWord = "";

    static FollowPick Of(const CharacterControler& leader);
    // The follower's animation of the leader's animation's name.
    AnimRecord SameName(const CharacterControler& follower) const;
};

// Entering a following state: the arms of both children appended, the motor in its follow
// mode, the leader and its parts taken, and the follower drawn one order behind the leader
// (at least 1 when asked).
template <class S>
void FollowEnter(S& state, CharacterControler& owner, bool atLeastOne);
// Leaving it: the order back (at least 1 when asked), sneaking, running and the follow mode
// ended, the arms let go and the ground follower stopped.
template <class S>
void FollowExit(S& state, CharacterControler& owner, bool atLeastOne);

// The checks a following step starts with, after the follower took the leader's speed: true
// when the step ends there, with `next` (none to stay): a busy follower of a standing leader or
// a toppling leader stays; a follower out of its pair waits.
template <class S>
bool FollowStepEnds(S& state, CharacterControler& owner, CharacterControler& leader, float leaderSpeed, ChildStatePtr& next);
// The leader in a state of the let-go table: the pair dissolves and the follower waits.
bool FollowLetGo(const std::vector<StateClass>& letGo, CharacterControler& owner, CharacterControler& leader,
                 ChildStatePtr& next);

// The recent requests by animation and transitions: a pair walking back and forth plays the
// same few, so a steady walk allocates none.
class FollowRequests {
public:
    const AnimationRequest& Get(const AnimRecord& pick, bool transitive);

private:
    std::array<AnimationRequest, 4> requests_;
    size_t next_ = 0;
};

}  // namespace tavlin

#include "game/character_states/follow_parts_impl.h"
