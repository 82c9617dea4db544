/*
 * Helps one child walk behind the other: it copies the leader's animation by name, shifts the draw
 * order, handles the arm constraints and breaks the pair up. FollowPick::Of reads the leader once,
 * SameName looks that animation up in the follower's own container, and FollowRequests::Get turns
 * a record into a request it can hand out again. The arm lists belong to the caller:
 * AppendFollowArms fills them and ReleaseFollowArms reads them later.
 */
#include "game/character_states/follow_parts.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations_container.h"
#include "game/characters/arm_follower.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/character_order_setting.h"

namespace tavlin {

namespace {
engine::MeshRenderer* FollowFirstMesh(const CharacterControler& c) { return c.GetComponentInChildren<engine::MeshRenderer>(); }
}  // namespace

bool InStateTable(const std::vector<StateClass>& table, const ChildState* s) {
    const StateClass& t = StateClassOf(s);
    // An empty class name matches nothing, even if the table held an empty entry.
    return !t.empty() && std::find(table.begin(), table.end(), t) != table.end();
}

bool FollowLetGo(const std::vector<StateClass>& letGo, CharacterControler& owner, CharacterControler& leader,
                 ChildStatePtr& next) {
    if (!InStateTable(letGo, leader.currentState().get())) return false;
    // Both roles are reset, so neither child still counts as paired. Only the follower gets a new
    // state; the leader stays in the one that matched. When nothing matches, `next` is left as it
    // was.
    owner.myState.roleInPair = CharacterState::Role::Alone;
    leader.myState.roleInPair = CharacterState::Role::Alone;
    next = std::make_shared<State_Wait>();
    return true;
}

int FollowSortingOrderOf(const CharacterControler& c) {
    engine::MeshRenderer* m = FollowFirstMesh(c);
    return m ? m->sortingOrder() : 0;
}

void SetFollowSortingOrder(CharacterControler& c, int order, bool atLeastOne) {
    if (atLeastOne) order = std::max(order, 1);
    // The order setting takes precedence; the first mesh is written directly only when the child
    // has none.
    if (auto* setting = c.GetComponentInChildren<CharacterOrderSetting>()) setting->SetOrder(order);
    else if (engine::MeshRenderer* m = FollowFirstMesh(c)) m->SetSortingOrder(order);
}

void AppendFollowArms(const CharacterControler* child, std::vector<engine::Ref<ArmFollower>>& into) {
    if (!child) return;
    for (ArmFollower* arm : child->gameObject()->GetComponentsInChildren<ArmFollower>(true)) into.emplace_back(arm);
}

void ReleaseFollowArms(const std::vector<engine::Ref<ArmFollower>>& girlArms,
                       const std::vector<engine::Ref<ArmFollower>>& boyArms) {
    for (const auto* arms : {&girlArms, &boyArms})
        for (const engine::Ref<ArmFollower>& arm : *arms)
            if (ArmFollower* a = arm.get()) a->Follow(false);
}

FollowPick FollowPick::Of(const CharacterControler& leader) {
    FollowPick p;
    // The animation is asked for only when the leader has a state. The pick holds plain pointers
    // and keeps nothing of the leader alive.
    p.leaderAnim = leader.currentState() ? CurrentAnimation(leader) : nullptr;
    p.pairTag = State_FreeMove::CheckPairTag();
    p.leaderMotor = leader.movement.get();
    p.sneakWord = p.leaderMotor && p.leaderMotor->sneaking ? "Sneak" : "";
    return p;
}

AnimRecord FollowPick::SameName(const CharacterControler& follower) const {
    if (!leaderAnim || !follower.animationsContainer) return nullptr;
    return follower.animationsContainer->FindByName(leaderAnim->animationName);
}

const AnimationRequest& FollowRequests::Get(const AnimRecord& pick, bool transitive) {
    // A hit needs the same record and the same transitive flag, and returns the very same request
    // object as before.
    for (const AnimationRequest& r : requests_)
        if (r && r->currentData == pick && r->transitive == transitive) return r;
    // Only misses advance next_, so the four slots are replaced in turn: the fifth miss has next_
    // at 4, and 4 % 4 gives slot 0, the oldest. The returned reference names the slot itself, so
    // the fourth miss after this one changes what it refers to; copy the pointer to keep it
    // longer.
    AnimationRequest& slot = requests_[next_++ % requests_.size()];
    slot = LoopRequest(pick, transitive);
    return slot;
}

}  // namespace tavlin
