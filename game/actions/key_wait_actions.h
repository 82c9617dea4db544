#pragma once
// Waits on the player's keys: a chain held until a key goes down (tested once per use, or
// over frames), optionally with the key's prompt over a child; a touch button offered or
// withdrawn; the controlled child put into the light-key wait.
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/actions/child_state_actions.h"
#include "game/input/game_key_sprites.h"
#include "game/input/game_key_types.h"
#include "game/hud/sprite_canvas_target.h"
#include "game/input/sprite_set.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class CharacterControler;
class GameInputEvent;

// Whether the key of `button` counts as pressed in the record; a value outside the table never.
bool ButtonsPressed(Buttons button, const GameInputEvent& input);
// The prompt picture kind of `button`; None outside the table.
GameKeySprites ButtonsPrompt(Buttons button);

class GA_Player_Wait_For_Button : public GameplayAction {
public:
    bool usePlayerThatTriggered = false;
    Buttons button = Buttons::Action;
    bool nextActionOneTimeAfterSuccess = false;
    engine::Ref<CharacterControler> target;
    bool startAsCorutine = false;
    bool showButton = false;
    PromptHandle buttonSprite;  // run time: the prompt shown, while still its own
    engine::Vector3 scale{1, 1, 1};
    SpritePtr sprite;                              // run time
    engine::Vector3 offset;
    bool diffrentScales = false;
    engine::Vector3 diffrentControllerScale{1, 1, 1};

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("usePlayerThatTriggered", usePlayerThatTriggered);
        v("button", button);
        v("nextActionOneTimeAfterSuccess", nextActionOneTimeAfterSuccess);
        v("target", target);
        v("startAsCorutine", startAsCorutine);
        v("showButton", showButton);
        v("scale", scale);
        v("offset", offset);
        v("diffrentScales", diffrentScales);
        v("diffrentControllerScale", diffrentControllerScale);
    }

    void Start() override;
    void PerformedAction() override;

private:
    void ShowPrompt(CharacterControler& child);
    void HidePrompt();
    engine::Routine WaitForPress();
    engine::RoutineHandle waiting_;
    bool insideUse_ = false;  // the routine's first step runs inside the use
};

class GA_Change_StateOfButton : public GameplayAction {
public:
    GameKeyTypes gameKeyType = GameKeyTypes::None;
    bool state = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("gameKeyType", gameKeyType);
        v("state", state);
    }
    void PerformedAction() override;
};

class GA_Wait_For_Light_Presses : public GameplayAction {
public:
    template <class V> void Fields(V& v) { GameplayAction::Fields(v); }
    void PerformedAction() override;
};

}  // namespace tavlin
