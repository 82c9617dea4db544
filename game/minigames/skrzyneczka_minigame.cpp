/*
 * Lets the player move a highlight over a set of doors and open them one at a time. turnOn shows
 * the canvas, resets the selection and, after half a second, sets on so that Update passes input
 * to Step. Stick and button input reach sendInt through Step, while touches reach it through the
 * triggers that Start subscribes to. sendInt alone decides which door opens or shuts, and turnOff
 * shuts them all.
 */
#include "game/minigames/skrzyneczka_minigame.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "game/core/readiness_gate.h"
#include "game/input/game_input_event.h"
#include "game/minigames/nine_pad.h"

namespace tavlin {

namespace {

void BoxShow(const std::vector<engine::Ref<engine::Transform>>& list, int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) return;
    list[index]->gameObject()->SetActive(shown);
}

bool BoxShown(const std::vector<engine::Ref<engine::Transform>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) return false;
    return list[index]->gameObject()->activeSelf();
}

}  // namespace

// A trigger's place in closedObjectTriggers becomes the door number given to sendInt, so the
// panel's children must be in door order. A child without a SkrzyneczkaItem is skipped and takes
// no number.
void SkrzyneczkaMinigame::Start() {
    closedObjectTriggers.clear();
    if (!triggersPanel) return;
    for (engine::Transform* child : triggersPanel->children()) {
        auto* item = child->gameObject()->GetComponent<SkrzyneczkaItem>();
        if (!item) continue;
        closedObjectTriggers.emplace_back(item);
        engine::Ref<SkrzyneczkaMinigame> self = this;
        item->OnMouseDownEvent.Subscribe([self](SkrzyneczkaItem* pressed) {
            if (self) self->OnMouseDownEventHandler(pressed);
        });
    }
}

void SkrzyneczkaMinigame::turnOn() {
    canvas_ = gameObject()->GetComponentInChildren<engine::Canvas>(true);
    if (canvas_) canvas_->gameObject()->SetActive(true);
    user.Take();
    enteredNumber = -1;
    // Row 3 lies under the 3 x 3 grid and stands for door 0, so these three values must change
    // together.
    row = 3;
    column = 1;
    currentInt = 0;
    for (int i = 0; i < static_cast<int>(highlightButtons.size()); ++i) BoxShow(highlightButtons, i, false);
    BoxShow(highlightButtons, 0, true);
    StartRoutine(SwitchOnLater());
    PadMinigameChanged(true, true);
}

engine::Routine SkrzyneczkaMinigame::SwitchOnLater() {
    co_await engine::WaitForSeconds{0.5f};
    on = true;
}

void SkrzyneczkaMinigame::Update() {
    if (!ReadinessGate::gameplayReady() || !on) return;
    Step(GameInputEvent::current());
}

void SkrzyneczkaMinigame::Step(const GameInputEvent& e) {
    const engine::Vector2 stick = e.leftStick();
    const bool rest = stick.x == 0 && stick.y == 0;
    if (rest) {
        timer = 0;
        canChange = true;
    }
    if (e.specialActionDown()) turnOff();
    // Under touch the stick and action button are ignored; turning off comes before this test and
    // still works.
    if (PadUsingTouch()) return;
    if (canChange && !rest) {
        canChange = false;
        timer = 0;
        const int prev = currentInt;
        if (stick.x < 0) currentInt = NinePad::GetLeftNumber(row, column, 1, 3, 3);
        else if (stick.x > 0) currentInt = NinePad::GetRightNumber(row, column, 1, 3, 3);
        else if (stick.y < 0) currentInt = NinePad::GetDownNumber(row, column, 1, 3, 3);
        else currentInt = NinePad::GetUpNumber(row, column, 1, 3, 3);
        // A push that leaves the highlight in place also gets in here, unless that door is the
        // entered one. Hiding before showing keeps the highlight lit in that case.
        if (currentInt != prev || prev != enteredNumber) {
            BoxShow(highlightButtons, prev, false);
            PadPost(wwiseEventOnKeyNavigation, gameObject());
            BoxShow(highlightButtons, currentInt, true);
        }
    }
    if (e.actionButtonDown()) sendInt(currentInt);
    if (timer > timeToNext) {
        timer = 0;
        canChange = true;
    } else {
        timer += engine::Time::deltaTime();
    }
}

// enteredNumber is the last door chosen and stays set when that door is shut again. With door 4
// open, sendInt(7) shuts 4 and opens 7; another sendInt(7) shuts 7 but keeps enteredNumber at 7,
// so a third opens it.
void SkrzyneczkaMinigame::sendInt(int i) {
    if (i == enteredNumber) {
        // The open door shuts, and a further press opens it again.
        const bool open = !BoxShown(openedDoors, i);
        BoxShow(openedDoors, i, open);
        BoxShow(closedDoors, i, !open);
        LogDoor(i, open);
        return;
    }
    if (enteredNumber >= 0) {
        BoxShow(openedDoors, enteredNumber, false);
        BoxShow(closedDoors, enteredNumber, true);
        BoxShow(highlightButtons, enteredNumber, false);
        LogDoor(enteredNumber, false);
    }
    enteredNumber = i;
    BoxShow(openedDoors, i, true);
    BoxShow(closedDoors, i, false);
    BoxShow(highlightButtons, i, true);
    LogDoor(i, true);
}

void SkrzyneczkaMinigame::LogDoor(int door, bool open) const {
    // Tested first so that the message is not built when it would not be logged.
    if (!engine::Log::Enabled(engine::LogType::Log)) return;
    engine::Log::Info("Little box '" + gameObject()->name() + "': door " + std::to_string(door) + (open ? " open" : " shut"));
}

void SkrzyneczkaMinigame::OnMouseDownEventHandler(SkrzyneczkaItem* item) {
    if (!PadUsingTouch()) return;
    for (int i = 0; i < static_cast<int>(closedObjectTriggers.size()); ++i) {
        if (closedObjectTriggers[i].get() != item) continue;
        PadPost(wwiseEventOnKeySelected, gameObject());
        sendInt(i);
        return;
    }
}

void SkrzyneczkaMinigame::turnOff() {
    on = false;
    if (canvas_) canvas_->gameObject()->SetActive(false);
    user.GiveBack();
    // The two lists are walked separately because their lengths may differ.
    for (int i = 0; i < static_cast<int>(closedDoors.size()); ++i) BoxShow(closedDoors, i, true);
    for (int i = 0; i < static_cast<int>(openedDoors.size()); ++i) BoxShow(openedDoors, i, false);
    PadMinigameChanged(false, true);
}

}  // namespace tavlin
