#pragma once
// KeyPad: a wall keypad that takes a three-digit code. The child steps up to it, the player
// moves a highlight over the keys and enters three different digits, shown one by one in three
// display slots, then pulls the handle: the right code unlocks the door and runs its action
// for good, a wrong one clears the entry. On touch the keys are tapped and a downward swipe
// pulls the handle. KeyPadNumberItem is a touch key; KeyPadWithCard is the keypad behind a
// card reader, which also needs power and the key card in the child's hand.
//
// Cells: the highlight walks a 4 x 4 grid. Column 3 is the handle (0), row 3 the wide zero key
// (10), the rest the digits 1 to 9. Entered digits are stored 0 to 9, so the zero cell stays
// available after a zero was entered (pressing it then does nothing).
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/routine/routine.h"
#include "game/core/save_state.h"
#include "game/minigames/pad_user.h"
#include "game/scripting/gameplay_action.h"

namespace engine {
class Animator;
class Canvas;
class SpriteRenderer;
}  // namespace engine

namespace tavlin {

class AutoDoor;
class GameInputEvent;

// A touch key: raises its press with itself; a release does nothing.
class KeyPadNumberItem : public engine::Behaviour {
public:
    engine::Event<KeyPadNumberItem*> OnMouseDownEvent;
    template <class V> void Fields(V&) {}
    void OnMouseDown() override { OnMouseDownEvent.Raise(this); }
};

class KeyPad : public engine::Behaviour {
public:
    static constexpr const char* HANDLE_TRIGGER = "Move";

    // Authored.
    int number = 0;  // the code, compared with the decimal number the three digits spell
    engine::Ref<engine::Transform> slot1;  // display slots: children "?" and "0" to "9"
    engine::Ref<engine::Transform> slot2;
    engine::Ref<engine::Transform> slot3;
    std::vector<engine::Ref<engine::Transform>> unUsedButtons;     // keys 1 to 9, then 0
    std::vector<engine::Ref<engine::Transform>> highlightButtons;  // their highlights, same order
    engine::Ref<engine::GameObject> handle;  // the handle's highlight; its parent animates
    engine::Ref<AutoDoor> myDoor;
    engine::Ref<GameplayAction> actionOnOpen;
    engine::Ref<GameplayAction> actionOnConfirm;  // the touch hint about the handle
    std::string wwiseEventOnKeyNavigation = "Play_140_panel_move_clicks";
    std::string wwiseEventOnKeySelected = "Play_140_panel_choose_clicks";
    std::string wwiseEventOnSuccess;
    std::string wwiseEventOnWrongCode;

    // Run time.
    int enteredNumber1 = -1;
    int enteredNumber2 = -1;
    int enteredNumber3 = -1;
    int currentNumber = 1;  // the slot to fill next; 4: all three are in
    int row = 0;
    int column = 0;
    int currentInt = 1;     // 1-9 a digit, 10 the zero key, 0 the handle, -1 the handle shown
    float timer = 0;
    bool canChange = true;
    float timeToNext = 0.25f;  // seconds between auto-repeated moves
    bool on = false;
    bool finished = false;
    PadUser user;
    engine::Ref<engine::Animator> handleAnim;
    bool handleAnimationRunning = false;
    bool isFirstTrying = true;
    bool isOpen = false;
    bool _canDragHandler = false;
    std::vector<engine::Ref<KeyPadNumberItem>> _numberItems;

    template <class V> void Fields(V& v) {
        v("number", number);
        v("slot1", slot1);
        v("slot2", slot2);
        v("slot3", slot3);
        v("unUsedButtons", unUsedButtons);
        v("highlightButtons", highlightButtons);
        v("handle", handle);
        v("myDoor", myDoor);
        v("actionOnOpen", actionOnOpen);
        v("actionOnConfirm", actionOnConfirm);
        v("wwiseEventOnKeyNavigation", wwiseEventOnKeyNavigation);
        v("wwiseEventOnKeySelected", wwiseEventOnKeySelected);
        v("wwiseEventOnSuccess", wwiseEventOnSuccess);
        v("wwiseEventOnWrongCode", wwiseEventOnWrongCode);
    }

    void Start() override;
    void Update() override;

    virtual void NumberOnMouseDownEventHandler(KeyPadNumberItem* item);
    virtual void turnOn();
    virtual void turnOff();
    virtual void SetInactive(engine::GameObject* obj);
    virtual void SetActive(engine::GameObject* obj);
    virtual void enterCode();

    void sendInt(int i);
    void BackButtonOnClickHandler();
    void SetCanChangeValue(bool state);
    void ChangeEnable(engine::Transform* t);
    bool IsNumberAvailable(int n) const;
    int GetIntMapping() const;
    void ResetUI();
    // The decimal number the three entered digits spell.
    int EnteredCode() const { return enteredNumber1 * 100 + enteredNumber2 * 10 + enteredNumber3; }

protected:
    // One frame of input while play is ready.
    virtual void Step(const GameInputEvent& e);
    virtual void ResetCell();
    void AfterHandleAnimation();
    void BindNumberItems();
    void ShowHandle(bool shown);
    void ShowHighlight(int value, bool shown);
    void ShowSlot(int slot, int digit);
    void RunAction(GameplayAction* action);
    // The walk of one stick move over the cells, from the value `prev`.
    int WalkCells(int direction, int prev);
    bool IsEntered(int digit) const;
    // The digit of a touch key (the tenth key is 0); -1 for a key not of this pad.
    int TouchDigitOf(const KeyPadNumberItem* item) const;

    engine::Ref<engine::Canvas> canvas_;

private:
    engine::Routine HandleAnimation();
    engine::Routine SwitchOnLater();
};

class KeyPadWithCard : public KeyPad, public ISaveState {
public:
    struct SaveData {
        bool powered = true;
        template <class V> void SaveFields(V& v) { v("powered", powered); }
    };

    // Authored.
    int itemId = 0;  // the key card's item id
    bool powered = true;
    engine::Ref<GameplayAction> ActionOnTryUseWithoutCard;
    engine::Ref<engine::SpriteRenderer> cardLight;
    engine::Ref<engine::SpriteRenderer> correctLight;
    engine::Ref<engine::SpriteRenderer> cardSprite;
    float buttonFadeTime = 0.5f;  // seconds
    engine::Ref<KeyPadNumberItem> acceptButtonItem;

    // Run time.
    bool isCardIn = false;
    bool solved = false;
    engine::RoutineHandle current;  // the card-light blink

    template <class V> void Fields(V& v) {
        KeyPad::Fields(v);
        v("itemId", itemId);
        v("powered", powered);
        v("ActionOnTryUseWithoutCard", ActionOnTryUseWithoutCard);
        v("cardLight", cardLight);
        v("correctLight", correctLight);
        v("cardSprite", cardSprite);
        v("buttonFadeTime", buttonFadeTime);
        v("acceptButtonItem", acceptButtonItem);
    }

    void Awake() override { timeToNext = 0.25f; }
    void Start() override;

    void NumberOnMouseDownEventHandler(KeyPadNumberItem* item) override;
    void turnOn() override;
    void turnOff() override;
    void SetInactive(engine::GameObject* obj) override;
    void SetActive(engine::GameObject* obj) override;
    void enterCode() override;

    void AcceptButtonOnClickHandler(KeyPadNumberItem* item);
    void OnEndFadingButtonOut(engine::GameObject* obj);

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

protected:
    void Step(const GameInputEvent& e) override;
    void ResetCell() override {}

private:
    void BlinkCardLight();
    // After the third digit: the highlight moves to the accept handle.
    void AfterThirdDigit();
    engine::Routine Blink();
};

}  // namespace tavlin
