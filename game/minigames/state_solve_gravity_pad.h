#pragma once
// State_SolveGravityPadGame: the child at the gravity pad. On entry it blocks the board for a
// short light show and the fade of the cover overlays; then the stick's x turns the board, faces
// both children the way it turns and runs their side's figure rotators. It cannot be left:
// when the board reads finished it frees both children once and runs the starter's return and
// finish actions, which take the children out. Brought back by name without its starter it gives
// the other child back to the player and hands on to free movement.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/characters/animation_params.h"
#include "game/input/game_input_event.h"

namespace engine {
class GameObject;
}

namespace tavlin {

class GA_GravityPadGame;
class GravityPadGame;

class State_SolveGravityPadGame : public ChildState {
public:
    State_SolveGravityPadGame() = default;
    explicit State_SolveGravityPadGame(GA_GravityPadGame* action);

    engine::Ref<GA_GravityPadGame> gameAction;
    engine::Ref<GravityPadGame> game;
    GameInputEvent e;
    AnimationRequest move, moveOther;  // "Walk", "Fast", "Alone", looped
    AnimationRequest idle, idleOther;  // "Idle", "Alone", "Main", looped

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    enum class Pose { None, Idle, Move };
    void Play(CharacterControler& owner, Pose pose);
    void Finish(CharacterControler& owner);
    void Tidy();

    Pose pose_ = Pose::None;
    bool finished_ = false;  // the win's actions have run
};

}  // namespace tavlin
