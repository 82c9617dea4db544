#pragma once
// State_Pair_Hidden: the second child inside a place for two, beside the one that leads. It
// goes in and fades after the leader (the place's girlDelay later), comes out when the leader
// walks on, and follows. The girl joining the hidden boy hands control to him once she is in.
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/character_states/child_state.h"
#include "game/enemies/hiding_place.h"

namespace tavlin {

class State_Pair_Hidden : public ChildState {
public:
    State_Pair_Hidden() = default;
    explicit State_Pair_Hidden(bool isJoiningBoyAfter) : isJoiningBoyAfter(isJoiningBoyAfter) {}

    engine::Ref<CharacterControler> other;  // the child that leads into the place
    engine::Ref<engine::Transform> lastParent;
    engine::Ref<HidingPlace> currentHidingPlace;  // where the two hide
    bool isJoiningBoyAfter = false;               // the girl joins the boy who already hides

    // The girl is in beside the hidden boy: he leads and is controlled.
    void JoinBoy(CharacterControler& owner);

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tavlin
