/*
 * Turns one frame of stick, button or touch input into a three-digit entry and judges it when the
 * handle is pulled. Update feeds Step, which moves row and column and passes currentInt to
 * sendInt; taps reach sendInt through NumberOnMouseDownEventHandler. sendInt fills one slot per
 * accepted digit and raises currentNumber from 1 to 4, the value that unlocks the handle.
 * enterCode then leads to AfterHandleAnimation, which either finishes the pad or clears it through
 * ResetUI. The card variant reuses this entry state but has its own Step, gates presses on power
 * and card, and fades its keys.
 */
#include "game/minigames/key_pad.h"

#include <charconv>

#include "engine/animation/animator.h"
#include "engine/animation/tweens.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "game/actions/screen_actions.h"
#include "game/characters/character_controler.h"
#include "game/core/readiness_gate.h"
#include "game/input/game_input_event.h"
#include "game/mechanisms/auto_door.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/item_manager.h"
#include "game/minigames/nine_pad.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

constexpr int kKeyPadRows = 4;
constexpr int kKeyPadColumns = 4;

// Crosses the class interface as a plain int: WalkCells takes an int and casts it back, since this
// type is local to the source file.
enum class KeyPadDirection { Left, Right, Down, Up };

void KeyPadShow(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void KeyPadShow(const engine::Ref<engine::Transform>& t, bool shown) {
    if (t) t->gameObject()->SetActive(shown);
}

// Compares with exact zero, so the slightest deflection on either axis counts as a push.
bool KeyPadStickAtRest(const GameInputEvent& e) { return e.leftStick().x == 0 && e.leftStick().y == 0; }

// The horizontal axis wins on a diagonal: (-0.1, 0.9) gives Left. Callers rule out a stick at rest
// first, because (0, 0) would come out as Up.
KeyPadDirection KeyPadDirectionOf(engine::Vector2 stick) {
    if (stick.x < 0) return KeyPadDirection::Left;
    if (stick.x > 0) return KeyPadDirection::Right;
    return stick.y < 0 ? KeyPadDirection::Down : KeyPadDirection::Up;
}

// row and column are references that carry the cell from one step to the next. WalkCells ignores
// the returned number and maps the cell itself, while the card pad uses the return value.
int KeyPadMove(KeyPadDirection d, int& row, int& column, int has10Buttons, int rows, int columns) {
    switch (d) {
    case KeyPadDirection::Left: return NinePad::GetLeftNumber(row, column, has10Buttons, rows, columns);
    case KeyPadDirection::Right: return NinePad::GetRightNumber(row, column, has10Buttons, rows, columns);
    case KeyPadDirection::Down: return NinePad::GetDownNumber(row, column, has10Buttons, rows, columns);
    case KeyPadDirection::Up: return NinePad::GetUpNumber(row, column, has10Buttons, rows, columns);
    }
    return 0;
}

// The key object of a digit: 0 is the tenth entry.
int KeyPadKeyIndex(int digit) { return digit == 0 ? 9 : digit - 1; }

void KeyPadSetSpriteAlpha(engine::GameObject* o, float alpha) {
    if (!o) return;
    if (auto* sprite = o->GetComponent<engine::SpriteRenderer>()) {
        engine::Color c = sprite->color();
        c.a = alpha;
        sprite->SetColor(c);
    }
}

}  // namespace

// --- KeyPad -----------------------------------------------------------------------------------

void KeyPad::Start() {
    if (handle) {
        if (engine::Transform* parent = handle->transform()->parent())
            handleAnim = parent->gameObject()->GetComponent<engine::Animator>();
    }
    BindNumberItems();
}

// Run once from Start: clearing the list does not remove subscriptions made earlier. The position
// in _numberItems decides the digit in TouchDigitOf, so each of the ten keys needs its
// KeyPadNumberItem; a skipped key would shift the digits of those after it.
void KeyPad::BindNumberItems() {
    _numberItems.clear();
    for (const auto& key : unUsedButtons) {
        KeyPadNumberItem* item = key ? key->gameObject()->GetComponent<KeyPadNumberItem>() : nullptr;
        if (!item) continue;
        _numberItems.emplace_back(item);
        engine::Ref<KeyPad> self = this;
        item->OnMouseDownEvent.Subscribe([self](KeyPadNumberItem* pressed) {
            // A virtual call, so a tap on the card pad lands in the override of KeyPadWithCard
            // although the subscription is made here.
            if (self) self->NumberOnMouseDownEventHandler(pressed);
        });
    }
}

void KeyPad::Update() {
    // Input stops while the handle moves, so the digits cannot change between the pull and the
    // verdict.
    if (!ReadinessGate::gameplayReady() || handleAnimationRunning) return;
    Step(GameInputEvent::current());
}

// canChange is the latch between inputs: a press or move clears it, and it returns when stick and
// button are both released or when timer passes timeToNext.
void KeyPad::Step(const GameInputEvent& e) {
    const bool rest = KeyPadStickAtRest(e);
    if (rest && !e.actionButtonDown() && !e.actionButtonHold()) {
        timer = 0;
        canChange = true;
    }
    const bool touch = PadUsingTouch();
    if (on) {
        if (e.specialActionDown()) turnOff();
        // on is tested again because turnOff on the line before may just have cleared it.
        if (on && canChange) {
            if (e.actionButtonDown() && !touch) {
                // A negative currentInt means the highlight is on the handle, so the press grabs
                // it instead of entering a digit. The pull itself is the downward stick below.
                if (currentInt < 0) {
                    _canDragHandler = true;
                } else {
                    timer = 0;
                    canChange = false;
                    sendInt(currentInt);
                    if (currentNumber == 4) {
                        // With three digits in, the selection leaves the grid for the handle, and
                        // the next press grabs it.
                        currentInt = -1;
                        ShowHandle(true);
                    }
                }
            }
            // Shared by both input kinds: a button press on the handle or the third tapped digit
            // arms the flag, and a downward stick value then confirms.
            if (_canDragHandler && e.leftStick().y < 0) {
                timer = 0;
                canChange = false;
                enterCode();
                _canDragHandler = false;
                ShowHandle(false);
            }
            // A frame with a button press never also moves the highlight.
            if (e.actionButtonDown()) return;
        }
    }
    if (touch) return;
    if (!(canChange && on && !rest && currentNumber <= 3)) {
        // Gives the auto-repeat for a held stick. With frames of 0.1 s and timeToNext 0.25, timer
        // reads 0.1, 0.2, 0.3 after a move; the fourth frame sets canChange and the fifth moves
        // again.
        if (timer > timeToNext) {
            timer = 0;
            canChange = true;
        } else {
            timer += engine::Time::deltaTime();
        }
        return;
    }
    const int prev = currentInt;
    timer = 0;
    canChange = false;
    ShowHighlight(prev, false);
    const KeyPadDirection d = KeyPadDirectionOf(e.leftStick());
    // Reached after a wrong code, when currentNumber is back to 1 but currentInt is still -1. Only
    // a sideways push leaves the handle; the highlight was hidden just above and has to be shown
    // again.
    if ((d == KeyPadDirection::Down || d == KeyPadDirection::Up) && prev == -1) {
        // The highlight stays on the handle.
        ShowHandle(true);
        return;
    }
    const int value = WalkCells(static_cast<int>(d), prev);
    currentInt = value;
    // The walk can come back to its start on a digit already entered. Nothing lights up then, and
    // pressing it is rejected by sendInt.
    if (IsNumberAvailable(value)) {
        PadPost(wwiseEventOnKeyNavigation, gameObject());
        ShowHighlight(value, true);
    }
}

int KeyPad::WalkCells(int direction, int prev) {
    const auto d = static_cast<KeyPadDirection>(direction);
    // A row or column with nothing available would turn for ever: one lap is enough.
    int value = prev;
    // Steps over entered digits and, while digits are still being entered, over the handle column,
    // because IsNumberAvailable refuses 0 until currentNumber is 4.
    for (int steps = 0; steps < kKeyPadRows * kKeyPadColumns; ++steps) {
        KeyPadMove(d, row, column, 0, kKeyPadRows, kKeyPadColumns);
        value = GetIntMapping();
        if (IsNumberAvailable(value) || value == prev) break;
    }
    return value;
}

int KeyPad::GetIntMapping() const {
    // Column is tested before row, so the corner cell (3, 3) belongs to the handle, not to the
    // zero key. Elsewhere row 1, column 2 gives 1 + 2 + 3 = 6.
    if (column == 3) return 0;
    if (row == 3) return 10;
    return 1 + column + 3 * row;
}

bool KeyPad::IsEntered(int digit) const {
    return digit == enteredNumber1 || digit == enteredNumber2 || digit == enteredNumber3;
}

bool KeyPad::IsNumberAvailable(int n) const {
    if (IsEntered(n)) return false;
    return n != 0 || currentNumber > 3;
}

// Accepts a digit only if it is new and a slot is free, so an authored code must consist of three
// different digits. Slot, stored number and key are all handled before currentNumber advances,
// since the first two are chosen by it.
void KeyPad::sendInt(int i) {
    if (i == 10) i = 0;
    if (IsEntered(i)) return;
    PadPost(wwiseEventOnKeySelected, gameObject());
    if (currentNumber > 3) return;
    ShowSlot(currentNumber, i);
    if (currentNumber == 1) enteredNumber1 = i;
    else if (currentNumber == 2) enteredNumber2 = i;
    else enteredNumber3 = i;
    engine::Log::Info("Current code: " + std::to_string(enteredNumber1) + std::to_string(enteredNumber2) +
                      std::to_string(enteredNumber3));
    // Digit 7 uses entry 6 of both lists and digit 0 entry 9. SetInactive is virtual, so the card
    // pad fades the key instead of hiding it at once.
    const int k = KeyPadKeyIndex(i);
    if (k < static_cast<int>(unUsedButtons.size()) && unUsedButtons[k]) SetInactive(unUsedButtons[k]->gameObject());
    if (k < static_cast<int>(highlightButtons.size())) KeyPadShow(highlightButtons[k], false);
    ++currentNumber;
}

void KeyPad::ShowSlot(int slot, int digit) {
    const engine::Ref<engine::Transform>& s = slot == 1 ? slot1 : slot == 2 ? slot2 : slot3;
    if (!s) return;
    // A negative digit selects the "?" child, which is how ResetUI blanks a slot.
    const std::string name = digit < 0 ? "?" : std::to_string(digit);
    for (engine::Transform* child : s->children()) child->gameObject()->SetActive(child->gameObject()->name() == name);
}

void KeyPad::ShowHandle(bool shown) { KeyPadShow(handle.get(), shown); }

void KeyPad::ShowHighlight(int value, bool shown) {
    // Both 0 and -1 stand for the handle; the zero key arrives as 10 and uses entry 9.
    if (value < 1) {
        ShowHandle(shown);
        return;
    }
    if (value - 1 < static_cast<int>(highlightButtons.size())) KeyPadShow(highlightButtons[value - 1], shown);
}

void KeyPad::RunAction(GameplayAction* action) {
    if (action) action->Action(gameObject());
}

void KeyPad::turnOn() {
    if (finished) return;
    canvas_ = gameObject()->GetComponentInChildren<engine::Canvas>(true);
    if (canvas_) canvas_->gameObject()->SetActive(true);
    user.Take();
    // Value and cell must agree: row 0, column 0 maps to 1. ResetUI leaves the cell on the handle
    // column, so each opening sets all three again.
    currentInt = 1;
    row = 0;
    column = 0;
    StartRoutine(SwitchOnLater());
    PadMinigameChanged(true, true);
}

// Step takes no digits or moves during this half second, because on is still false.
engine::Routine KeyPad::SwitchOnLater() {
    co_await engine::WaitForSeconds{0.5f};
    on = true;
}

void KeyPad::enterCode() {
    // Without an animator the code is judged inside this call, so the entry may already be cleared
    // when it returns.
    if (!handleAnim) {
        AfterHandleAnimation();
        return;
    }
    handleAnim->SetTrigger(HANDLE_TRIGGER);
    handleAnimationRunning = true;
    StartRoutine(HandleAnimation());
}

engine::Routine KeyPad::HandleAnimation() {
    co_await engine::WaitForSeconds{0.5f};
    handleAnimationRunning = false;
    AfterHandleAnimation();
}

void KeyPad::AfterHandleAnimation() {
    // The touch hint is tied to the first attempt: running the action here hides it, and clearing
    // isFirstTrying keeps it from being shown again.
    if (actionOnConfirm && isFirstTrying) {
        if (PadUsingTouch()) RunAction(actionOnConfirm.get());
        isFirstTrying = false;
        isOpen = false;
    }
    // The count is checked as well because unfilled numbers are -1 and still yield a sum. Leading
    // zeros vanish: 0, 4, 2 spells 42.
    if (currentNumber == 4 && EnteredCode() == number) {
        PadPost(wwiseEventOnSuccess, gameObject());
        engine::Log::Info("yay good code");
        // Set before the action and turnOff; from here on turnOn returns at once, so a solved pad
        // stays closed.
        finished = true;
        if (myDoor) myDoor->currentlyOpen = true;
        RunAction(actionOnOpen.get());
        turnOff();
        return;
    }
    PadPost(wwiseEventOnWrongCode, gameObject());
    engine::Log::Info("buu wrong code");
    ResetUI();
}

// Puts the cell on the handle column, matching the -1 that currentInt still holds after a wrong
// code.
void KeyPad::ResetCell() {
    row = 0;
    column = 3;
}

void KeyPad::ResetUI() {
    enteredNumber1 = enteredNumber2 = enteredNumber3 = -1;
    currentNumber = 1;
    ResetCell();
    for (const auto& h : highlightButtons) KeyPadShow(h, false);
    for (const auto& key : unUsedButtons)
        if (key) SetActive(key->gameObject());
    for (int slot = 1; slot <= 3; ++slot) ShowSlot(slot, -1);
}

void KeyPad::NumberOnMouseDownEventHandler(KeyPadNumberItem* item) {
    // Once the handle is armed, further taps are ignored until it is pulled or the back button is
    // used.
    if (!PadUsingTouch() || _canDragHandler) return;
    const int digit = TouchDigitOf(item);
    if (digit < 0) return;
    timer = 0;
    canChange = false;
    sendInt(digit);
    if (currentNumber != 4) return;
    // The cast yields null for a missing action or one of another type, and then no hint is shown.
    // isOpen records that the hint is up, so leaving by the back button can run it again to hide
    // it.
    if (auto* hint = dynamic_cast<GA_Change_Tutorial_Text*>(actionOnConfirm.get()); hint && isFirstTrying) {
        RunAction(hint);
        hint->turnOn = false;  // its next run hides the hint
        isOpen = true;
    }
    ShowHandle(true);
    _canDragHandler = true;
}

int KeyPad::TouchDigitOf(const KeyPadNumberItem* item) const {
    for (int i = 0; i < static_cast<int>(_numberItems.size()); ++i)
        if (_numberItems[i].get() == item) return i == 9 ? 0 : i + 1;
    return -1;
}

void KeyPad::BackButtonOnClickHandler() {
    if (!PadUsingTouch()) return;
    if (actionOnConfirm && isOpen) {
        RunAction(actionOnConfirm.get());
        isFirstTrying = false;
        isOpen = false;
    }
    _canDragHandler = false;
    ShowHandle(false);
    turnOff();
}

void KeyPad::SetCanChangeValue(bool state) {
    canChange = state;
    timer = 0;
}

// Toggles the given object unless its whole name is an entered digit: with 3 entered, "3" is left
// alone while "3b" still toggles.
void KeyPad::ChangeEnable(engine::Transform* t) {
    if (!t) return;
    // A name that is not a number is no entered digit.
    const std::string& name = t->gameObject()->name();
    int value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error == std::errc() && end == name.data() + name.size() && IsEntered(value)) return;
    canChange = false;
    PadPost(wwiseEventOnKeyNavigation, gameObject());
    t->gameObject()->SetActive(!t->gameObject()->activeSelf());
}

void KeyPad::SetInactive(engine::GameObject* obj) { KeyPadShow(obj, false); }

void KeyPad::SetActive(engine::GameObject* obj) { KeyPadShow(obj, true); }

void KeyPad::turnOff() {
    // Cleared before ResetUI because the card pad's SetActive reads it: with on false, the keys
    // return at once instead of fading in.
    on = false;
    ResetUI();
    ShowHandle(false);
    if (canvas_) canvas_->gameObject()->SetActive(false);
    user.GiveBack();
    for (const auto& key : unUsedButtons)
        if (key) SetActive(key->gameObject());
    PadMinigameChanged(false, true);
}

// --- KeyPadWithCard ---------------------------------------------------------------------------

void KeyPadWithCard::Start() {
    // KeyPad::Start is not called, so handleAnim is not looked up here and the base enterCode
    // judges the code without waiting for an animation.
    BindNumberItems();
    if (KeyPadNumberItem* accept = acceptButtonItem.get()) {
        engine::Ref<KeyPadWithCard> self = this;
        accept->OnMouseDownEvent.Subscribe([self](KeyPadNumberItem* pressed) {
            if (self) self->AcceptButtonOnClickHandler(pressed);
        });
    }
}

void KeyPadWithCard::turnOn() {
    // Repeats the base check, whose return would only end the base call and let the card and light
    // setup below run on.
    if (finished) return;
    KeyPad::turnOn();
    isCardIn = false;
    // The card is looked up once per opening, after the base has taken the user. No holder, empty
    // hands or an item without ItemBehavior all leave isCardIn false.
    if (CharacterControler* child = user.myChar.get()) {
        auto* holder = child->gameObject()->GetComponent<itemManager>();
        engine::GameObject* held = holder ? holder->heldItem.get() : nullptr;
        auto* item = held ? held->GetComponent<ItemBehavior>() : nullptr;
        isCardIn = item && item->itemId == itemId;
    }
    if (cardLight) cardLight->gameObject()->SetActive(isCardIn && powered);
    if (cardSprite) cardSprite->gameObject()->SetActive(isCardIn);
    if (correctLight) correctLight->gameObject()->SetActive(solved && powered);
}

void KeyPadWithCard::Step(const GameInputEvent& e) {
    if (!on || solved) return;
    if (KeyPadStickAtRest(e)) {
        timer = 0;
        canChange = true;
    }
    if (e.specialActionDown()) turnOff();
    if (e.actionButtonDown() && !PadUsingTouch()) {
        // Without power a press does nothing, not even the card blink; power is tested before the
        // card.
        if (!powered) return;
        if (!isCardIn) {
            BlinkCardLight();
            canChange = false;
            timer = 0;
            return;
        }
        // Zero is the accept handle here, so pressing it confirms rather than entering a digit.
        if (currentInt <= 0) {
            enterCode();
        } else {
            PadPost(wwiseEventOnKeySelected, gameObject());
            sendInt(currentInt);
            if (currentNumber == 4) AfterThirdDigit();
        }
    }
    if (canChange && !KeyPadStickAtRest(e) && currentNumber <= 3) {
        const int prev = currentInt;
        timer = 0;
        canChange = false;
        ShowHighlight(prev, false);
        const KeyPadDirection d = KeyPadDirectionOf(e.leftStick());
        int value = prev;
        // The loop ends on an available key or back at the start; the bound of 12 steps stops it
        // when neither turns up.
        for (int steps = 0; steps < 4 * 3; ++steps) {
            value = KeyPadMove(d, row, column, 1, 3, 3);
            if (IsNumberAvailable(value) || value == prev) break;
        }
        currentInt = value;
        if (IsNumberAvailable(value)) {
            PadPost(wwiseEventOnKeyNavigation, gameObject());
            ShowHighlight(value, true);
        }
    }
    if (timer > timeToNext) {
        timer = 0;
        canChange = true;
    } else {
        timer += engine::Time::deltaTime();
    }
}

// Cell and currentInt move together to the handle. ResetCell is empty in this class, so after a
// wrong code they still agree and the next stick move starts from there.
void KeyPadWithCard::AfterThirdDigit() {
    if (currentInt >= 1 && currentInt - 1 < static_cast<int>(highlightButtons.size()))
        KeyPadShow(highlightButtons[currentInt - 1], false);
    row = 3;
    column = 1;
    currentInt = 0;
    ShowHandle(true);
}

void KeyPadWithCard::NumberOnMouseDownEventHandler(KeyPadNumberItem* item) {
    if (!PadUsingTouch()) return;
    const int digit = TouchDigitOf(item);
    if (digit < 0) return;
    currentInt = digit;
    if (!powered) return;
    if (!isCardIn) {
        BlinkCardLight();
        canChange = false;
        timer = 0;
        return;
    }
    // The tapped zero key is not a digit on this pad: it only sets currentInt, and confirming goes
    // through the accept button.
    if (digit == 0) return;
    PadPost(wwiseEventOnKeySelected, gameObject());
    sendInt(digit);
    if (currentNumber == 4) AfterThirdDigit();
}

void KeyPadWithCard::AcceptButtonOnClickHandler(KeyPadNumberItem*) { enterCode(); }

void KeyPadWithCard::enterCode() {
    // Tested before the base call, which clears the digits on either outcome. solved then makes
    // Step ignore further input.
    if (currentNumber == 4 && EnteredCode() == number) {
        solved = true;
        if (engine::SpriteRenderer* light = correctLight.get()) {
            light->gameObject()->SetActive(true);
            light->SetColor(engine::Color(1, 1, 1, 0));
            engine::Ref<engine::SpriteRenderer> target = light;
            engine::TweenOptions o;
            o.duration = 1;
            o.ease = engine::EaseType::linear;
            engine::tweens::Start(light, engine::TweenSpec::Value(0, 1, [target](float f) {
                // Colour and opacity rise together: halfway through the second all four channels
                // are 0.5.
                if (target) target->SetColor(engine::Color(f, f, f, f));
            }, o));
        }
    }
    KeyPad::enterCode();
}

void KeyPadWithCard::BlinkCardLight() {
    // A press during a blink restarts it without running the action again, so quick repeats
    // trigger the action once.
    if (current.running()) {
        StopRoutine(current);
    } else if (ActionOnTryUseWithoutCard) {
        ActionOnTryUseWithoutCard->Action(gameObject());
    }
    current = StartRoutine(Blink());
}

engine::Routine KeyPadWithCard::Blink() {
    for (int i = 0; i < 4; ++i) {
        if (cardLight) cardLight->gameObject()->SetActive(!cardLight->gameObject()->activeSelf());
        co_await engine::WaitForSeconds{0.1f};
    }
    // Four toggles end dark only if the light began dark. A restart while it is lit would end lit,
    // so it is switched off explicitly.
    if (cardLight) cardLight->gameObject()->SetActive(false);
}

void KeyPadWithCard::SetInactive(engine::GameObject* obj) {
    if (!obj) return;
    // A closed pad skips the fade and hides the key directly.
    if (!on) {
        OnEndFadingButtonOut(obj);
        return;
    }
    engine::Ref<KeyPadWithCard> self = this;
    engine::Ref<engine::GameObject> target = obj;
    engine::TweenOptions o;
    o.duration = buttonFadeTime;
    o.ease = engine::EaseType::linear;
    o.onComplete = [self, target] {
        if (self && target) self->OnEndFadingButtonOut(target.get());
    };
    engine::tweens::Start(obj, engine::TweenSpec::Value(1, 0, [target](float a) { KeyPadSetSpriteAlpha(target.get(), a); }, o));
}

void KeyPadWithCard::OnEndFadingButtonOut(engine::GameObject* obj) {
    if (!obj) return;
    obj->SetActive(false);
    // The fade leaves alpha at 0; restoring white keeps the key visible when it is next activated
    // without a fade.
    if (auto* sprite = obj->GetComponent<engine::SpriteRenderer>()) sprite->SetColor(engine::Color::white());
}

void KeyPadWithCard::SetActive(engine::GameObject* obj) {
    if (!obj) return;
    if (!on) {
        obj->SetActive(true);
        if (auto* sprite = obj->GetComponent<engine::SpriteRenderer>()) sprite->SetColor(engine::Color::white());
        return;
    }
    // ResetUI passes every key, so those still showing are left alone and only the used ones fade
    // in.
    if (obj->activeSelf()) return;
    obj->SetActive(true);
    engine::Ref<engine::GameObject> target = obj;
    engine::TweenOptions o;
    o.duration = buttonFadeTime;
    o.ease = engine::EaseType::linear;
    engine::tweens::Start(obj, engine::TweenSpec::Value(0, 1, [target](float a) { KeyPadSetSpriteAlpha(target.get(), a); }, o));
}

void KeyPadWithCard::turnOff() {
    KeyPad::turnOff();
    // Runs after the base has cleared on, and forces full colour so a key caught halfway through a
    // fade does not stay translucent.
    for (const auto& key : unUsedButtons) {
        if (!key) continue;
        key->gameObject()->SetActive(true);
        if (auto* sprite = key->gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->SetColor(engine::Color::white());
    }
}

std::string KeyPadWithCard::ProcessSave() {
    SaveData r;
    r.powered = powered;
    return RecordText(r);
}

void KeyPadWithCard::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    SaveData r;
    // Replaces the default of true with the present state before reading; powered itself changes
    // only if the read succeeds.
    r.powered = powered;
    if (ReadRecordText(savedData, r, "save of KeyPadWithCard")) powered = r.powered;
}

}  // namespace tavlin
