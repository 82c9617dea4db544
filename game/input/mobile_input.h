#pragma once
// MobileInput: the persistent touch layer. It turns fingers and the on-screen buttons of the
// touch canvas into what the keyboard path already reads:
//   virtual key codes  held ones (on-screen key buttons, swipe arrows) and one-step ones
//                      (double tap, touchable objects), asked with Contains;
//   logical key states DOWN, HOLD or UP of the gesture keys, asked with CheckStatus.
// The touch step runs in Update; the input manager polls in its own Update, in either order.
// Every one-step key, swipe arrow and UP state lasts from one touch step to the next, so the
// poll sees each exactly once. What arrives between two touch steps from elsewhere (a
// one-step key, the hold-object key, an on-screen Escape) waits for the next touch step, so
// the same holds for it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/input/double_tap_window.h"
#include "game/input/finger_touch.h"
#include "game/input/game_key_types.h"
#include "game/input/input_direction.h"
#include "game/input/input_key_button.h"
#include "game/input/mobile_game_keys.h"
#include "game/input/mobile_joystick.h"
#include "game/input/temporary_button.h"
#include "game/input/touch_button_sets.h"

namespace engine {
class Transform;
struct Scene;
}  // namespace engine

namespace tavlin {

enum class TouchObjectPhase;

class MobileInput : public engine::Behaviour {
public:
    using InputDirection = tavlin::InputDirection;

    static MobileInput* Instance() { return instance_.get(); }

    // --- What the keyboard path and the rest of the game read -------------------------------
    // The key code is a one-step or a held virtual key now.
    bool Contains(int keyCode) const;
    // The game key is in the table and in that state.
    bool CheckStatus(GameKeyTypes gameKey, MobileGameKeyStatus status) const;
    // A one-step key (duplicates allowed). Inside the touch step it counts at once; from
    // elsewhere it waits for the next touch step.
    void OneTimeAdd(int keyCode);
    // One-step plus held virtual keys, duplicates included.
    int Count() const;
    // Forgets every virtual key (a stage load begins).
    void Clear();
    // Drives HoldObjectTouch as a finger drives HoldTouch: true presses or holds it, false
    // releases it. Applied in the next touch step when called from elsewhere.
    void SetHoldObjectTouchStatus(bool status);
    // Outside every active exclusion area (the on-screen button regions).
    bool TouchInArea(engine::Vector2 position) const;

    // On-screen key buttons: what pointer-down and pointer-up (or exit) do. LeftShift and
    // RightShift on a button become Backspace and At, on the button itself.
    void PressKeyButton(int buttonIndex);
    void ReleaseKeyButton(int buttonIndex);
    // Holds or releases a key code as a pressed button would (no button needed).
    void PressKeyCode(int keyCode);
    void ReleaseKeyCode(int keyCode);
    // Releases the key code of every on-screen key button.
    void CloseInputButtons();

    // true: the screen dims after the system's own time-out; false: it never dims.
    void UpdateSleepTimeout(bool state);
    // A UI rectangle in screen pixels, scaled from its canvas's size to the screen's.
    static engine::Rect GetScreenCoordinates(const engine::Transform* uiElement, const engine::Transform* canvas);

    // Swipe announcements: the arrow key code of each new swipe direction.
    engine::Event<int> OnKeyDownEvent;

    // --- Touch buttons -----------------------------------------------------------------------
    // Scene 0: every button of the touch canvas hidden, the minigame back button too.
    void SetMenuScreen();
    // Paused (or under a movie): key buttons released, the shown set and Back hidden; shown
    // again when the status clears.
    void SetPauseGameStatus(bool status);
    // A full-screen minigame opens (true) or closes; only while the touch device is in use.
    void MiniGameStateChanged(bool state, bool turnOff);
    // Shows or hides one button and keeps the shown set in step.
    void UpdateAvailableButtons(GameKeyTypes gameKeyType, bool status);
    bool GetStatusOfAvailableButton(GameKeyTypes gameKeyType) const;
    // Hiding a button also releases the key code its on-screen key button holds.
    void SetStateOfAvailableButton(const TemporaryButton& tempButton, bool status);
    void SetStateOfTemporaryButton(GameKeyTypes gameKeyType, bool state);
    bool GetStateOfTemporaryButton(GameKeyTypes gameKeyType) const;
    const std::vector<TemporaryButton>& availableButtons() const { return _availableButtons; }

    // --- Button sets per stage and checkpoint (mobile_input_button_sets.cpp) ----------------
    // The stage loader's load end: the set of the present stage and checkpoint.
    void OnLoadEndHandler() { LoadButtonOnStart(); }
    // Exactly the buttons the checkpoint entry lists, plus Back; the aim rule when it lists an
    // aim key. A stage or checkpoint without an entry shows nothing (logged).
    void LoadButtonOnStart();
    // Hides the shown set (releasing its keys) and Back; the set is emptied.
    void ResetAllAvailableButtons();
    // Leaves every special gameplay mode and resets the buttons (stage load, back to the menu).
    void StopGameplay();
    // The aim button of the child in control, shown when its slingshot or mirror is usable.
    void UpdateAimButtonsState(bool isMiniGame);
    // The per-stage table: every key but the aim keys shown or hidden by stage and checkpoint.
    void UpdateGameplayButtonsState();
    // The minigame switch without the minigame back button.
    void SetSpecialGameplayStatus(bool status);
    const CheckpointInputInfoData* currentCheckpointInputData() const { return currentCheckpointInputData_; }

    // --- Authored ----------------------------------------------------------------------------
    engine::Ref<MobileJoystick> mobileJoystick;
    std::vector<InputKeyButton> inputKeyButtons;
    std::vector<TemporaryButton> temporaryButtons;
    std::vector<engine::Ref<engine::Transform>> touchAreas;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> miniGameBackButton;
    // Resource paths of the two button-set assets.
    std::string chaptersInputData = "input/chapters_input_data";
    std::string inputButtonsData = "input/input_buttons_data";
    float MinHoldTimeForTap = 0.24f;
    float holdTimeRequire = 0.25f;
    float holdLongTimeRequire = 3;
    float holdDifference = 25;
    int _doubleTapKeycode = 122;  // Z, the keyboard's ChangeMove key
    float _timeBeforeResetSwipe = 0.1f;

    // --- Live state (read by rides and minigames) --------------------------------------------
    std::vector<int> keysActive;         // held virtual keys
    std::vector<int> keysActiveDynamic;  // one-step virtual keys
    MobileGameKeys activeMobileGameKeys;
    std::vector<FingerTouch> fingerTouches;
    engine::Vector2 lastTapPosition;
    bool isInputHold = false;
    bool isInputLongHold = false;
    // The stick may report a vertical and a horizontal direction in one step.
    bool IsMultiDirection = false;
    bool isSpecialGameplay = false;
    bool isOnlyPauseButton = false;
    bool isSpecialShooting = false;
    int _gameKeyTypesCount = 0;

    template <class V> void Fields(V& v) {
        v("mobileJoystick", mobileJoystick);
        v("inputKeyButtons", inputKeyButtons);
        v("temporaryButtons", temporaryButtons);
        v("touchAreas", touchAreas);
        v("canvas", canvas);
        v("miniGameBackButton", miniGameBackButton);
        v("chaptersInputData", chaptersInputData);
        v("inputButtonsData", inputButtonsData);
        v("MinHoldTimeForTap", MinHoldTimeForTap);
        v("holdTimeRequire", holdTimeRequire);
        v("holdLongTimeRequire", holdLongTimeRequire);
        v("holdDifference", holdDifference);
        v("_doubleTapKeycode", _doubleTapKeycode);
        v("_timeBeforeResetSwipe", _timeBeforeResetSwipe);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static constexpr int kSwipeDirections = 4;
    static constexpr size_t kMaxPending = 64;

    // The pointer path's single press (the mouse acts as finger 0).
    struct PointerPress {
        bool touchStarted = false;
        engine::Vector2 startPosition;
        float holdTime = 0;
        float holdTapTime = 0;
    };
    // Something asked between two touch steps, applied at the next one.
    struct Pending {
        enum class Kind { OneStepKey, HoldObject } kind = Kind::OneStepKey;
        int value = 0;
    };
    struct Swipe {
        bool started = false;
        float finishedTime = 0;
    };

    // Touch step parts.
    void SyncCanvasVisibility();
    void ApplyPending();
    void HandleFingers();
    void SyncFingerList();
    void StartFinger(FingerTouch& finger);
    void StepFinger(FingerTouch& finger);
    void EndFinger(FingerTouch& finger);
    void ResetFinger(FingerTouch& finger);
    void AbandonFinger(FingerTouch& finger);
    void HandlePointer();
    void ResetPointerPress();
    void ResetTouches();

    // Gestures.
    void HoldOn();
    void HoldOff();
    void TapAction(engine::Vector2 position);
    void CountDoubleTap();
    void OnSwipe(InputDirection direction, bool pressed);
    void TouchObjects(engine::Vector2 position, TouchObjectPhase phase) const;
    bool AnotherFingerHolds(const FingerTouch& except) const;
    bool AnotherFingerLongHolds(const FingerTouch& except) const;
    bool PointerOverUi(int pointerId) const;
    bool IsUsingMobile() const;

    void AddHeld(int keyCode);
    void RemoveHeld(int keyCode);
    void Enqueue(Pending pending);
    void ReleaseButtonsOn(const engine::GameObject* button);
    const TemporaryButton* FindTemporaryButton(GameKeyTypes gameKeyType) const;
    void SetMiniGameStatus(bool status, bool turnOff);
    void OnSceneLoaded(const engine::Scene& scene);

    std::vector<TemporaryButton> _availableButtons;  // the shown set
    // Keys already reported missing from the touch set (of temporaryButtons' size then).
    std::vector<GameKeyTypes> missingReported_;
    size_t missingReportedFor_ = 0;
    std::vector<TemporaryButton> _previousButtons;   // the shown set saved while a minigame runs
    const CheckpointInputInfoData* currentCheckpointInputData_ = nullptr;  // the entry loaded last
    std::shared_ptr<const ChaptersInputData> chapters_;
    std::shared_ptr<const InputButtonsData> buttonStates_;
    void LoadButtonAssets();
    bool miniGameOpen_ = false;
    std::vector<Pending> pending_;
    std::array<Swipe, kSwipeDirections> swipes_{};
    PointerPress pointer_;
    DoubleTapWindow doubleTap_;
    bool inTouchStep_ = false;
    bool resetTouchesPending_ = false;
    bool started_ = false;
    int joystickToken_ = 0;
    engine::Ref<MobileJoystick> subscribedJoystick_;
    int sceneLoadedToken_ = 0;

    static inline engine::Ref<MobileInput> instance_;
};

}  // namespace tavlin
