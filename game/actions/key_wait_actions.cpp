/*
 * Holds an action chain until a chosen key goes down. useNext is the gate: Start and each use
 * clear it, a press seen within the use sets it, and a later press goes through operate::ReArm
 * instead. A use settles on a child, may put the key's picture over it, then either tests the key
 * once or leaves WaitForPress polling over the frames. Both routes take the picture away on
 * success. Two smaller actions update a touch button and put the controlled child into the
 * light-key wait.
 */
#include "game/actions/key_wait_actions.h"

#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "game/character_states/operate_steps.h"
#include "game/character_states/state_light_button_wait.h"
#include "game/characters/character_controler.h"
#include "game/input/game_input_event.h"
#include "game/input/input_manager.h"
#include "game/input/mobile_input.h"
#include "game/input/sprite_canvas_picker.h"
#include "game/tavlin_game.h"
#include "game/hud/sprite_canvas_enabler.h"
#include "game/hud/sprite_canvas_target.h"

namespace tavlin {

// The enumerators do not match the input readers by name: MovementChange reads specialActionDown,
// while movementChangeDown belongs to Pair. SwitchManual never counts as pressed, so a wait on it
// can show the Switch picture but is not released by this test.
bool ButtonsPressed(Buttons button, const GameInputEvent& input) {
    switch (button) {
    case Buttons::Action: return input.actionButtonDown();
    case Buttons::MovementChange: return input.specialActionDown();
    case Buttons::Steal:
        engine::Log::Error(">>>>>>>>><<<<<<<<<<<");
        return input.stealDown();
    case Buttons::Exchange: return input.exchangeDown();
    case Buttons::Pair: return input.movementChangeDown();
    case Buttons::Switch: return input.characterSwitchDown();
    case Buttons::SwitchManual: return false;
    case Buttons::SlingShot: return input.aimTrigger() > 0.5f;
    case Buttons::Directional:
        // Each axis is tested alone and 0.5 itself does not count: a stick at (0.4, 0.4) is no
        // press, although its length is about 0.57, while (0.6, 0) is one.
        return std::fabs(input.leftStick().x) > 0.5f || std::fabs(input.leftStick().y) > 0.5f;
    case Buttons::Light: return input.lightDown();
    case Buttons::Hold: return input.holdTouchDown();
    }
    return false;
}

// Must pair the buttons as ButtonsPressed does, or the player is shown one key while another is
// awaited.
GameKeySprites ButtonsPrompt(Buttons button) {
    switch (button) {
    case Buttons::Action: return GameKeySprites::Action;
    case Buttons::MovementChange: return GameKeySprites::SpecialAction;
    case Buttons::Steal: return GameKeySprites::Steal;
    case Buttons::Exchange: return GameKeySprites::Exchange;
    case Buttons::Pair: return GameKeySprites::ChangeMove;
    case Buttons::Switch:
    case Buttons::SwitchManual: return GameKeySprites::Switch;
    case Buttons::SlingShot: return GameKeySprites::Aim;
    case Buttons::Directional: return GameKeySprites::AnyMovement;
    case Buttons::Light: return GameKeySprites::Light;
    case Buttons::Hold: return GameKeySprites::Hold;
    }
    return GameKeySprites::None;
}

void GA_Player_Wait_For_Button::Start() {
    // The chain is held from the start, not only from the first use.
    useNext = false;
}

void GA_Player_Wait_For_Button::PerformedAction() {
    // This overwrites the configured target. A using object without a CharacterControler leaves it
    // null, and the use then ends with the chain still held.
    if (usePlayerThatTriggered) target = objectUsing ? objectUsing->GetComponent<CharacterControler>() : nullptr;
    useNext = false;
    CharacterControler* child = target.get();
    if (!child) return;
    if (showButton) ShowPrompt(*child);
    if (!startAsCorutine) {
        // On a miss the prompt stays up and the chain stays held; the key is read again only at
        // the next use.
        if (!ButtonsPressed(button, GameInputEvent::current())) return;
        useNext = true;
        HidePrompt();
        if (nextActionOneTimeAfterSuccess) oneTime = true;
        return;
    }
    // Stops the wait of an earlier use, so that one press cannot be answered by two routines.
    // insideUse_ has to be set before StartRoutine, because the routine runs up to its first wait
    // within that call.
    StopRoutine(waiting_);
    insideUse_ = true;
    waiting_ = StartRoutine(WaitForPress());
    insideUse_ = false;
}

void GA_Player_Wait_For_Button::ShowPrompt(CharacterControler& child) {
    // Repeated uses show one prompt, not a pile of them that the press could hide only one of.
    HidePrompt();
    SpriteCanvasEnabler* pool = SpriteCanvasEnabler::instance();
    if (!pool) return;
    const GameKeySprites kind = ButtonsPrompt(button);
    SpriteCanvasPicker* picker = SpriteCanvasPicker::spriteCanvasPicker();
    sprite = picker ? picker->GetSprite(kind) : nullptr;
    const InputManager* input = TavlinGame::instance() ? TavlinGame::instance()->inputManager() : nullptr;
    // With no input manager the keyboard is assumed, so the controller scale needs diffrentScales
    // and a manager that reports another device.
    const bool keyboard = !input || input->isUsingKeyboard;
    SpriteCanvasEnablerParameters request;
    request.scale = diffrentScales && !keyboard ? diffrentControllerScale : scale;
    request.toFollow = child.transform();
    request.offset = offset;
    request.usedComponent = gameObject();
    buttonSprite = pool->StartSprite(sprite, kind, request);
}

void GA_Player_Wait_For_Button::HidePrompt() {
    // The handle is emptied before Reset, so this action has already let go of the prompt when it
    // is retired.
    SpriteCanvasTarget* shown = buttonSprite.get();
    buttonSprite = nullptr;
    // Only while it is still ours: a retired prompt may already serve someone else.
    if (shown && !shown->done) shown->Reset();
}

engine::Routine GA_Player_Wait_For_Button::WaitForPress() {
    while (true) {
        while (!TavlinGame::gameplayReady()) co_await engine::WaitForNextFrame{};
        // Read after the readiness wait: if gameplay was not ready during the use, insideUse_ is
        // false again by now and the press takes the ReArm route.
        const bool pressed = ButtonsPressed(button, GameInputEvent::current());
        // A press seen inside the use lets the base go on at once; a later one re-arms the
        // chain. Either way the next action runs once.
        const bool releasedByUse = pressed && insideUse_;
        if (releasedByUse) useNext = true;
        // Gives up a frame whether or not the key was down; without it an unpressed key would loop
        // here forever. The result is kept in locals because insideUse_ changes during the wait.
        co_await engine::WaitForNextFrame{};
        if (!pressed) continue;
        HidePrompt();
        if (nextActionOneTimeAfterSuccess) oneTime = true;
        if (!releasedByUse) operate::ReArm(*this);
        co_await engine::WaitForNextFrame{};
        co_return;
    }
}

void GA_Change_StateOfButton::PerformedAction() {
    const InputManager* input = TavlinGame::instance() ? TavlinGame::instance()->inputManager() : nullptr;
    if (!input || !input->isUsingMobile) return;
    if (MobileInput* touch = MobileInput::Instance()) touch->UpdateAvailableButtons(gameKeyType, state);
}

void GA_Wait_For_Light_Presses::PerformedAction() {
    CharacterControler* child = CharacterControler::currentlyControlling();
    if (child && child->stateMachine) child->stateMachine->SwitchState(std::make_shared<State_LightButtonWait>());
}

}  // namespace tavlin
