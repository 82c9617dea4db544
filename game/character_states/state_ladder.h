#pragma once
// State_Ladder: climbing a ladder with the stick, between its two limits; an enabled end lets
// the child get off. At the bottom of a ladder whose low end is off, holding the stick down
// fires the spot's down action once until the child climbs up again. Saved.
#include <string>

#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/character_states/ladder.h"
#include "game/characters/animation_params.h"
#include "game/core/save_state.h"
#include "game/input/game_input_event.h"

namespace tavlin {

class GameplayAction;

class State_Ladder : public ChildState, public ISaveState {
public:
    State_Ladder() = default;
    State_Ladder(Ladder* l, LadderTrigger* trigger) : ladder(l), ladderTrigger(trigger) {}
    State_Ladder(Ladder* l, LadderTrigger* trigger, GameplayAction* downAction, float downTime);

    GameInputEvent e;  // the previous step's input record
    engine::Ref<Ladder> ladder;
    engine::Ref<LadderTrigger> ladderTrigger;  // the end it was entered at
    CharacterControler* owner = nullptr;
    bool readyToGetOff = false;
    engine::Ref<GameplayAction> boyTriesToGoDownAction;
    float boyTriesToGoDownTime = 0;
    float timeHeldDown = 0;
    bool auto_ = false;      // climbs by itself
    int autodirection = 1;
    float midOfLadder = 0;   // half the span, for the down-action constructor
    bool lockedTriesToGoDown = false;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    ChildStatePtr GetOff(CharacterControler& o, int direction);
    void RunDownTimer(CharacterControler& o, float previousStickY);
    AnimationRequest up_, down_, still_;
};

}  // namespace tavlin
