#pragma once
// RobotProgrammingRadio: the transmitter that programs a robot. Nine step buttons, each marked
// with a signed number of steps, and a dial of twelve positions with an arrow; two positions
// are marked, a skull and a power sign. The player chooses three different buttons; the arrow
// then walks tick by tick, one position per step in each button's direction, with a longer
// pause between the buttons. Arriving at a mark switches it on and runs its switch-on action,
// leaving it switches it off; a sequence that switches nothing on posts the fail sound. The
// buttons' values and the marks come from the RadioObjective each starter hands over.
// ProgrammingDice is a big button's touch collider.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/easing.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/core/save_state.h"
#include "game/minigames/pad_user.h"
#include "game/scripting/gameplay_action.h"

namespace engine {
class Camera;
class Canvas;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace tavlin {

class GameInputEvent;

struct RadioObjective {
    int positionSkull = 0;  // dial positions 0 to 11
    int positionPower = 0;
    engine::Ref<GameplayAction> onSkullPowerOn;
    engine::Ref<GameplayAction> onSkullPowerOff;
    engine::Ref<GameplayAction> onPowerPowerOn;
    engine::Ref<GameplayAction> onPowerPowerOff;
    std::vector<int> availableButtons = std::vector<int>(9, 0);  // -6 to -1 or 1 to 6 per button

    template <class V> void Fields(V& v) {
        v("positionSkull", positionSkull);
        v("positionPower", positionPower);
        v("onSkullPowerOn", onSkullPowerOn);
        v("onSkullPowerOff", onSkullPowerOff);
        v("onPowerPowerOn", onPowerPowerOn);
        v("onPowerPowerOff", onPowerPowerOff);
        v("availableButtons", availableButtons);
    }
};

class RobotProgrammingRadio : public engine::Behaviour, public ISaveState {
public:
    static constexpr int HOURS_NUMBER = 12;
    static constexpr int TO_PRESS = 3;
    static constexpr int LARGER_TWEEN_PAUSE = 777;  // the marker between two buttons' steps, and an empty slot

    struct SaveData {
        bool on = false;
        template <class V> void SaveFields(V& v) { v("on", on); }
    };

    using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

    // Authored.
    int initialArrowPosition = 0;
    bool shouldGoBackToInitial = false;  // a sequence ending on neither mark turns the arrow back first
    float tickTime = 0.2f;               // seconds per tick
    engine::EaseType tickEase = engine::EaseType::linear;
    float delayBetweenTicks = 0.5f;      // seconds before the first tick of the second and third button
    float goBackTime = 0.5f;
    engine::EaseType goBackEase = engine::EaseType::linear;
    bool canBeTurnedOff = true;
    engine::Ref<engine::GameObject> arrow;
    std::vector<float> rotations = std::vector<float>(HOURS_NUMBER, 0.f);  // the arrow's z angle per position
    std::vector<engine::Ref<engine::SpriteRenderer>> buttons;
    std::vector<engine::Ref<engine::SpriteRenderer>> highlightButtons;
    std::vector<engine::Ref<engine::SpriteRenderer>> smallButtons;
    SpriteList positiveSprites, positiveSelectedSprites, negativeSprites, negativeSelectedSprites;
    SpriteList positiveSpritesSmall, negativeSpritesSmall;
    std::vector<engine::Ref<engine::SpriteRenderer>> hours;
    SpriteList skullUnselectedSprite, skullSelectedSprite, powerUnselectedSprite, powerSelectedSprite;
    engine::Ref<engine::GameObject> nadawanieSprite;  // the broadcast glow of the switch-off
    engine::Ref<engine::Canvas> robotCanvas;
    float timeToNext = 0.25f;
    std::string wwiseOnNumberPressed, wwiseOnArrowJumped, wwiseOnSkullReached, wwiseOnFail, wwiseOnNavigation;

    // Run time.
    RadioObjective objective;
    int currentArrowPosition = 0;
    int currentlySelectedButtons[TO_PRESS] = {LARGER_TWEEN_PAUSE, LARGER_TWEEN_PAUSE, LARGER_TWEEN_PAUSE};
    int numberOfSelectedButtons = 0;
    int currentInt = 0;
    int row = 0;
    int column = 0;
    float timer = 0;
    bool canChange = true;
    bool on = false;
    bool animating = false;
    bool wasSkullSelected = false;
    bool wasPowerSelected = false;
    std::deque<int> steps;
    int smallCount = 0;
    PadUser user;

    template <class V> void Fields(V& v) {
        v("initialArrowPosition", initialArrowPosition);
        v("shouldGoBackToInitial", shouldGoBackToInitial);
        v("tickTime", tickTime);
        v("tickEase", tickEase);
        v("delayBetweenTicks", delayBetweenTicks);
        v("goBackTime", goBackTime);
        v("goBackEase", goBackEase);
        v("canBeTurnedOff", canBeTurnedOff);
        v("arrow", arrow);
        v("rotations", rotations);
        v("buttons", buttons);
        v("highlightButtons", highlightButtons);
        v("smallButtons", smallButtons);
        v("positiveSprites", positiveSprites);
        v("positiveSelectedSprites", positiveSelectedSprites);
        v("negativeSprites", negativeSprites);
        v("negativeSelectedSprites", negativeSelectedSprites);
        v("positiveSpritesSmall", positiveSpritesSmall);
        v("negativeSpritesSmall", negativeSpritesSmall);
        v("hours", hours);
        v("skullUnselectedSprite", skullUnselectedSprite);
        v("skullSelectedSprite", skullSelectedSprite);
        v("powerUnselectedSprite", powerUnselectedSprite);
        v("powerSelectedSprite", powerSelectedSprite);
        v("nadawanieSprite", nadawanieSprite);
        v("robotCanvas", robotCanvas);
        v("timeToNext", timeToNext);
        v("wwiseOnNumberPressed", wwiseOnNumberPressed);
        v("wwiseOnArrowJumped", wwiseOnArrowJumped);
        v("wwiseOnSkullReached", wwiseOnSkullReached);
        v("wwiseOnFail", wwiseOnFail);
        v("wwiseOnNavigation", wwiseOnNavigation);
    }

    void Awake() override { currentArrowPosition = initialArrowPosition; }
    void Update() override;

    void turnOn(const RadioObjective& objective, engine::Camera* camera);
    void turnOff();
    void InitializePresentation();
    void Select(int index);
    void SelectButton();
    void SendInt();
    void DequeueStep();
    void EndDecodeSequence();
    // The face of a button value; none (logged) for a value outside -6..-1 and 1..6.
    std::shared_ptr<engine::Sprite> ChooseButtonSprite(int numberOnSprite, bool selected) const;

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    void Step(const GameInputEvent& e);
    void MoveHighlight(int to);
    void SetMark(int position, const SpriteList& sprites);
    void ClearSmallMark(int index);
    void TurnArrow(int position, float time, engine::EaseType ease, float delay, bool back);
    void RunObjectiveAction(const engine::Ref<GameplayAction>& action);
    int ValueOf(int button) const;
    engine::Routine SwitchOnLater();
    engine::Routine SwitchOff();

    bool opened_ = false;  // an objective was handed over since the object was made
    engine::RoutineHandle switchOff_;
};

class ProgrammingDice : public engine::Behaviour {
public:
    engine::Ref<RobotProgrammingRadio> game;
    int index = 0;
    template <class V> void Fields(V& v) {
        v("game", game);
        v("index", index);
    }
    void OnMouseDown() override;
};

}  // namespace tavlin
