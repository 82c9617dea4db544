#pragma once
// Stealing: the sneaking boy walks to the steal spot beside a guard carrying an item
// (State_Go_To_Steal), plays a quick steal animation and takes the item (State_Steal), then
// goes back to the free movement that started it (State_Return_From_Steal). None of the three
// is saved: a restore puts the boy back into free movement.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class StealParameters;

class State_Go_To_Steal : public ChildState {
public:
    static constexpr float kStopWithin = 0.14f;  // x distance at which the boy counts as there

    State_Go_To_Steal() = default;
    State_Go_To_Steal(StealParameters* stealParameters, ChildStatePtr previousState);

    engine::Ref<StealParameters> stealParameters;
    ChildStatePtr previousState;  // the free movement that started the steal
    engine::Vector3 startPosition;
    std::vector<std::string> walkTags{"Sneak", "Alone", "SpecialMovement"};
    CharacterControler* owner = nullptr;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    // The spot was switched off on the way: back to free movement at once.
    void StealParameters_onDisableAction();

private:
    AnimationRequest walk_;
    int disableToken_ = -1;
};

class State_Steal : public ChildState {
public:
    State_Steal() = default;
    State_Steal(StealParameters* stealParameters, ChildStatePtr previousState, engine::Vector3 startPosition);

    engine::Ref<StealParameters> stealParameters;
    ChildStatePtr previousState;
    engine::Vector3 startPosition;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    // The steal animation is over: the item changes hands and the spot is used.
    void AnimationEnded(CharacterControler& owner);

private:
    // The theft itself, and the state that follows it.
    ChildStatePtr Complete(CharacterControler& owner);
    CallbackGuard guard_;
};

class State_Return_From_Steal : public ChildState {
public:
    State_Return_From_Steal() = default;
    State_Return_From_Steal(StealParameters* stealParameters, ChildStatePtr previousState,
                            engine::Vector3 startPosition);

    engine::Ref<StealParameters> stealParameters;
    ChildStatePtr previousState;
    engine::Vector3 startPosition;

    ChildStatePtr ExecuteState(CharacterControler& owner) override;
};

}  // namespace tavlin
