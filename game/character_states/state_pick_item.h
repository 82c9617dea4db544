#pragma once
// State_Pick_Item: picking up an item. The child stops and plays the pick animation; one
// second after entry, whatever delay the caller asked for, the item goes onto its hand; the
// child goes back to the state it came from once both that second and the animation are over.
// A missing animation counts as finished at once; an item destroyed meanwhile ends the state.
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "game/character_states/alarm_timer.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class Animations;
class ItemBehavior;

class State_Pick_Item : public ChildState {
public:
    static constexpr float kPickMoment = 1;  // seconds after entry

    State_Pick_Item() = default;
    State_Pick_Item(ChildStatePtr currentMachineState, std::vector<std::string> tagsToPickAnim, ItemBehavior* item,
                    float pickdelay);
    State_Pick_Item(ChildStatePtr currentMachineState, std::vector<std::string> tagsToPickAnim, ItemBehavior* item,
                    bool forceTurn, bool turnedRight, float pickdelay);

    ChildStatePtr currentMachineState;
    std::vector<std::string> tagsToPickAnim;
    bool good = false;  // the pick animation has finished
    engine::Ref<Animations> animator;
    engine::Ref<ItemBehavior> item;
    bool turnedRight = true;
    bool forceTurn = false;
    float pickDelay = 1;  // kept; the moment is always kPickMoment
    AlarmTimer beforePickUp{kPickMoment};
    bool picked = false;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    CallbackGuard guard_;
    bool itemGiven_ = false;  // an item was handed in, so losing it ends the state
};

}  // namespace tavlin
