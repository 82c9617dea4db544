/*
 * Runs a dial puzzle: three chosen step buttons become a queue of arrow positions, and the place
 * where the arrow stops decides which mark and action switch. turnOn must come first, because
 * button values and marks are read from the objective it stores. Update then feeds input to Step,
 * while touches arrive through Select; both lead to SelectButton, whose third accepted press calls
 * SendInt. From there DequeueStep and TurnArrow call each other through the tween's completion
 * until the queue is empty and EndDecodeSequence judges the result. The animating flag spans that
 * whole chain and keeps new input out.
 */
#include "game/minigames/robot_programming_radio.h"

#include <algorithm>

#include "engine/animation/tweens.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "game/core/readiness_gate.h"
#include "game/input/game_input_event.h"
#include "game/minigames/nine_pad.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

constexpr const char* kRadioArrowTween = "arrowMove";

void RadioShow(const std::vector<engine::Ref<engine::SpriteRenderer>>& list, int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) return;
    list[index]->gameObject()->SetActive(shown);
}

void RadioSetSprite(const std::vector<engine::Ref<engine::SpriteRenderer>>& list, int index,
                    std::shared_ptr<engine::Sprite> sprite) {
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) return;
    list[index]->SetSprite(std::move(sprite));
}

std::shared_ptr<engine::Sprite> RadioSpriteAt(const RobotProgrammingRadio::SpriteList& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[index];
}

// A step value a face exists for.
bool RadioValidValue(int value) { return value != 0 && value >= -6 && value <= 6; }

}  // namespace

// The order matters: on goes false so that Update ignores input until SwitchOnLater has waited,
// and the objective is stored before InitializePresentation draws the button faces and marks from
// it.
void RobotProgrammingRadio::turnOn(const RadioObjective& given, engine::Camera* camera) {
    if (robotCanvas) {
        robotCanvas->worldCamera = camera;
        robotCanvas->gameObject()->SetActive(true);
    }
    on = false;
    user.Take();
    objective = given;
    opened_ = true;
    InitializePresentation();
    PadMinigameChanged(true, canBeTurnedOff);
    StartRoutine(SwitchOnLater());
}

engine::Routine RobotProgrammingRadio::SwitchOnLater() {
    co_await engine::WaitForSeconds{0.2f};
    on = true;
}

// Puts the view and the choices back to the start of a round. The glow is reset too, since
// SwitchOff leaves it enlarged and opaque.
void RobotProgrammingRadio::InitializePresentation() {
    if (engine::GameObject* glow = nadawanieSprite.get()) {
        glow->transform()->SetLocalScale({1, 1, 1});
        if (auto* sprite = glow->GetComponent<engine::SpriteRenderer>()) sprite->SetColor(engine::Color(1, 1, 1, 0));
    }
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) RadioSetSprite(buttons, i, ChooseButtonSprite(ValueOf(i), false));
    numberOfSelectedButtons = 0;
    std::fill(std::begin(currentlySelectedButtons), std::end(currentlySelectedButtons), LARGER_TWEEN_PAUSE);
    currentInt = 0;
    row = 0;
    column = 0;
    for (int i = 0; i < static_cast<int>(highlightButtons.size()); ++i) RadioShow(highlightButtons, i, i == 0);
    currentArrowPosition = initialArrowPosition;
    if (arrow) arrow->transform()->SetLocalEulerAngles({0, 0, 0});
    for (int i = 0; i < static_cast<int>(hours.size()); ++i) RadioShow(hours, i, false);
    RadioShow(hours, objective.positionPower, true);
    RadioShow(hours, objective.positionSkull, true);
    // A mark under the arrow's starting position counts as already on: it gets the selected sprite
    // without its switch-on action running, and EndDecodeSequence treats leaving it as a
    // switch-off.
    wasSkullSelected = currentArrowPosition == objective.positionSkull;
    wasPowerSelected = currentArrowPosition == objective.positionPower;
    SetMark(objective.positionPower, wasPowerSelected ? powerSelectedSprite : powerUnselectedSprite);
    SetMark(objective.positionSkull, wasSkullSelected ? skullSelectedSprite : skullUnselectedSprite);
}

void RobotProgrammingRadio::SetMark(int position, const SpriteList& sprites) {
    RadioSetSprite(hours, position, RadioSpriteAt(sprites, position));
}

// Returns 0 for a button the objective has no value for; ChooseButtonSprite logs that value, and
// SendInt adds no steps for it.
int RobotProgrammingRadio::ValueOf(int button) const {
    if (button < 0 || button >= static_cast<int>(objective.availableButtons.size())) return 0;
    return objective.availableButtons[button];
}

std::shared_ptr<engine::Sprite> RobotProgrammingRadio::ChooseButtonSprite(int numberOnSprite, bool selected) const {
    if (!RadioValidValue(numberOnSprite)) {
        engine::Log::Error("RobotProgrammingRadio '" + gameObject()->name() + "': no face for the button value " +
                           std::to_string(numberOnSprite));
        return nullptr;
    }
    // The sprite lists start at magnitude 1: -3 gives index 2 in a negative list, and 6 gives
    // index 5 in a positive one.
    if (numberOnSprite < 1)
        return RadioSpriteAt(selected ? negativeSelectedSprites : negativeSprites, -numberOnSprite - 1);
    return RadioSpriteAt(selected ? positiveSelectedSprites : positiveSprites, numberOnSprite - 1);
}

void RobotProgrammingRadio::Update() {
    // A radio brought back switched on by a checkpoint has no objective until it is opened.
    if (!ReadinessGate::gameplayReady() || !on || animating || !opened_) return;
    Step(GameInputEvent::current());
}

void RobotProgrammingRadio::Step(const GameInputEvent& e) {
    const engine::Vector2 stick = e.leftStick();
    const bool rest = stick.x == 0 && stick.y == 0;
    if (rest) {
        timer = 0;
        canChange = true;
    }
    if (e.specialActionDown() && canBeTurnedOff) turnOff();
    if (e.actionButtonDown()) SelectButton();
    // A held stick repeats. With 0.1 second frames and timeToNext at 0.25, frame 1 moves, timer
    // reaches 0.3 in frame 3, frame 4 sets canChange and frame 5 moves again. A sideways tilt wins
    // over a vertical one.
    if (canChange && !rest) {
        canChange = false;
        timer = 0;
        const int prev = currentInt;
        if (stick.x < 0) currentInt = NinePad::GetLeftNumber(row, column, 0, 3, 3);
        else if (stick.x > 0) currentInt = NinePad::GetRightNumber(row, column, 0, 3, 3);
        else if (stick.y < 0) currentInt = NinePad::GetDownNumber(row, column, 0, 3, 3);
        else currentInt = NinePad::GetUpNumber(row, column, 0, 3, 3);
        if (currentInt != prev) {
            RadioShow(highlightButtons, prev, false);
            PadPost(wwiseOnNavigation, gameObject());
            RadioShow(highlightButtons, currentInt, true);
        }
    }
    if (timer > timeToNext) {
        timer = 0;
        canChange = true;
    } else {
        timer += engine::Time::deltaTime();
    }
}

// Row and column must follow the highlight, because the next stick move starts from them: button 5
// gives row 1, column 2.
void RobotProgrammingRadio::MoveHighlight(int to) {
    RadioShow(highlightButtons, currentInt, false);
    currentInt = to;
    row = to / 3;
    column = to % 3;
    RadioShow(highlightButtons, currentInt, true);
}

void RobotProgrammingRadio::Select(int index) {
    if (animating || index == currentInt) return;
    timer = 0;
    MoveHighlight(index);
    PadPost(wwiseOnNavigation, gameObject());
    SelectButton();
}

void RobotProgrammingRadio::SelectButton() {
    if (numberOfSelectedButtons >= TO_PRESS) return;
    // A button already chosen this round is refused, so the three slots hold different buttons.
    for (int i = 0; i < numberOfSelectedButtons; ++i)
        if (currentlySelectedButtons[i] == currentInt) return;
    PadPost(wwiseOnNumberPressed, gameObject());
    const int value = ValueOf(currentInt);
    currentlySelectedButtons[numberOfSelectedButtons] = currentInt;
    if (RadioValidValue(value))
        RadioSetSprite(smallButtons, numberOfSelectedButtons,
                       value < 1 ? RadioSpriteAt(negativeSpritesSmall, -value - 1) : RadioSpriteAt(positiveSpritesSmall, value - 1));
    RadioSetSprite(buttons, currentInt, ChooseButtonSprite(value, true));
    ++numberOfSelectedButtons;
    if (numberOfSelectedButtons == TO_PRESS) SendInt();
}

// Unrolls the three choices into one queue of absolute positions. From position 0 with values 2,
// -3 and 1 the queue is 1, 2, 777, 1, 0, 11, 777, 0.
void RobotProgrammingRadio::SendInt() {
    animating = true;
    smallCount = 0;
    steps.clear();
    int p = currentArrowPosition;
    for (int choice = 0; choice < TO_PRESS; ++choice) {
        const int v = ValueOf(currentlySelectedButtons[choice]);
        for (int k = 0; k < (v < 0 ? -v : v); ++k) {
            // Adding HOURS_NUMBER first keeps the left side of % from going negative, which in C++
            // would give a negative result: one step back from 0 is (0 + 12 - 1) % 12 = 11.
            p = v < 0 ? (p + HOURS_NUMBER - 1) % HOURS_NUMBER : (p + HOURS_NUMBER + 1) % HOURS_NUMBER;
            steps.push_back(p);
        }
        if (choice < TO_PRESS - 1) steps.push_back(LARGER_TWEEN_PAUSE);
    }
    DequeueStep();
}

void RobotProgrammingRadio::ClearSmallMark(int index) { RadioSetSprite(smallButtons, index, nullptr); }

void RobotProgrammingRadio::DequeueStep() {
    PadPost(wwiseOnArrowJumped, gameObject());
    float delay = 0;
    // A marker means the previous button is done. The loop also takes markers in a row, left by a
    // button whose value is 0: each clears one small mark, but the delay stays a single
    // delayBetweenTicks.
    while (!steps.empty() && steps.front() == LARGER_TWEEN_PAUSE) {
        steps.pop_front();
        ClearSmallMark(smallCount++);
        delay = delayBetweenTicks;
    }
    if (!steps.empty()) {
        // The position changes when the turn begins, so during the tween it already names the
        // destination.
        currentArrowPosition = steps.front();
        steps.pop_front();
        TurnArrow(currentArrowPosition, tickTime, tickEase, delay, false);
        return;
    }
    // No marker follows the last button's steps, so its small mark is cleared here.
    ClearSmallMark(smallCount++);
    // A stick still held after the sequence must be released, or wait out timeToNext, before it
    // moves the highlight.
    canChange = false;
    const bool onMark =
        currentArrowPosition == objective.positionSkull || currentArrowPosition == objective.positionPower;
    if (!shouldGoBackToInitial || onMark) {
        EndDecodeSequence();
        return;
    }
    // EndDecodeSequence will therefore judge the initial position and not the place where the walk
    // stopped.
    currentArrowPosition = initialArrowPosition;
    TurnArrow(currentArrowPosition, goBackTime, goBackEase, 0, true);
}

// The back flag selects what follows the turn: EndDecodeSequence after the return to the start,
// DequeueStep after a tick. The callback holds a Ref and tests it, in case the radio is gone when
// the tween completes.
void RobotProgrammingRadio::TurnArrow(int position, float time, engine::EaseType ease, float delay, bool back) {
    const float z = position >= 0 && position < static_cast<int>(rotations.size()) ? rotations[position] : 0;
    engine::Ref<RobotProgrammingRadio> self = this;
    engine::TweenOptions o;
    o.name = kRadioArrowTween;
    o.duration = time;
    o.ease = ease;
    o.delay = delay;
    o.onComplete = [self, back] {
        if (!self) return;
        if (back) self->EndDecodeSequence();
        else self->DequeueStep();
    };
    if (!arrow) {
        // Without an arrow the ticks still take their time.
        engine::tweens::Start(this, engine::TweenSpec::Timer(o));
        return;
    }
    engine::tweens::Start(arrow.get(), engine::TweenSpec::RotateTo(engine::tweens::LocalEulerAngles(arrow->transform()),
                                                                   {0, 0, z}, o));
}

void RobotProgrammingRadio::RunObjectiveAction(const engine::Ref<GameplayAction>& action) {
    if (action) action->Action(gameObject());
}

// Frees the three choices, then compares the arrow's position with the flags of the last round, so
// that actions run only on a change. The skull is handled first: going from skull to power runs
// onSkullPowerOff, then onPowerPowerOn, while the way back runs onSkullPowerOn before
// onPowerPowerOff.
void RobotProgrammingRadio::EndDecodeSequence() {
    for (int i = 0; i < TO_PRESS; ++i) {
        const int button = currentlySelectedButtons[i];
        if (button != LARGER_TWEEN_PAUSE) RadioSetSprite(buttons, button, ChooseButtonSprite(ValueOf(button), false));
        currentlySelectedButtons[i] = LARGER_TWEEN_PAUSE;
    }
    numberOfSelectedButtons = 0;
    const bool atSkull = currentArrowPosition == objective.positionSkull;
    bool switchedOn = false;
    if (atSkull && !wasSkullSelected) {
        PadPost(wwiseOnSkullReached, gameObject());
        SetMark(objective.positionSkull, skullSelectedSprite);
        RunObjectiveAction(objective.onSkullPowerOn);
        switchedOn = true;
    } else if (!atSkull && wasSkullSelected) {
        SetMark(objective.positionSkull, skullUnselectedSprite);
        RunObjectiveAction(objective.onSkullPowerOff);
    }
    if (currentArrowPosition == objective.positionPower) {
        if (!wasPowerSelected) {
            PadPost(wwiseOnSkullReached, gameObject());
            SetMark(objective.positionPower, powerSelectedSprite);
            RunObjectiveAction(objective.onPowerPowerOn);
            // The return below skips the fail sound, so the flags and animating have to be written
            // here as well as at the end.
            wasPowerSelected = true;
            wasSkullSelected = atSkull;
            animating = false;
            return;
        }
    } else if (wasPowerSelected) {
        SetMark(objective.positionPower, powerUnselectedSprite);
        RunObjectiveAction(objective.onPowerPowerOff);
        wasPowerSelected = false;
    }
    wasSkullSelected = atSkull;
    // Also reached when the arrow ends on a mark that was already on, since nothing was newly
    // switched on.
    if (!switchedOn) PadPost(wwiseOnFail, gameObject());
    animating = false;
}

void RobotProgrammingRadio::turnOff() {
    on = false;
    if (switchOff_.running()) return;
    switchOff_ = StartRoutine(SwitchOff());
}

// The glow plays for two seconds before the canvas closes. At f = 0.5 the scale is 1.25 and the
// alpha has reached 1, where it stays while the scale nears 2.
engine::Routine RobotProgrammingRadio::SwitchOff() {
    engine::Ref<engine::GameObject> glow = nadawanieSprite;
    float f = 0;
    while (true) {
        co_await engine::WaitForEndOfFrame{};
        if (glow) {
            glow->transform()->SetLocalScale({1 + f / 2, 1 + f / 2, 1});
            if (auto* sprite = glow->GetComponent<engine::SpriteRenderer>())
                sprite->SetColor(engine::Color(1, 1, 1, std::min(2 * f, 1.f)));
        }
        f += engine::Time::deltaTime();
        if (f >= 2) break;
    }
    if (robotCanvas) robotCanvas->gameObject()->SetActive(false);
    // Never opened, or switched on by a checkpoint: there are no children to give back.
    if (!user.myChar) co_return;
    user.GiveBack();
    PadMinigameChanged(false, true);
}

std::string RobotProgrammingRadio::ProcessSave() {
    SaveData r;
    r.on = on;
    return RecordText(r);
}

// An empty or unreadable record leaves the radio as it is, because the text is first read into a
// local copy.
void RobotProgrammingRadio::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    SaveData r;
    r.on = on;
    if (!ReadRecordText(savedData, r, "save of RobotProgrammingRadio")) return;
    on = r.on;
    // The children's own records bring back their states; nothing is kept to give back, and
    // the objective comes again with the next opening.
    user.Forget();
    opened_ = false;
}

void ProgrammingDice::OnMouseDown() {
    if (game && PadUsingTouch()) game->Select(index);
}

}  // namespace tavlin
