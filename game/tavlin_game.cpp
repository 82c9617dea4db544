/*
 * Runs the root of the game, which decides when the other parts may start and play, and handles
 * pausing, quitting and loss of focus. Awake registers the first root and Start wires its
 * components, after which booting ends and the gate can open. Setters store a flag and then
 * recompute two snapshots, which other code reads through the gate object defined here. The paused
 * and cutscene flags live on the root and read as true without one, while the static flags outlast
 * it and are cleared by an engine reset hook.
 */
#include "game/tavlin_game.h"

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/sound/sound_engine.h"
#include "game/camera/changing_order_layer_manager.h"
#include "game/characters/character_events_broadcaster.h"
#include "game/input/input_manager.h"
#include "game/input/mobile_input.h"
#include "game/input/sprite_canvas_picker.h"
#include "game/stage/stage_loader.h"
#include "game/ui/canvas_switcher.h"

namespace tavlin {

namespace {
const char* kPauseMenu = "PauseMenu";
// Compared with canvas names in AllowQuit, so it must match the canvas object's name exactly.
const char* kExitConfirmation = "MenuExitConfirmationCanvas";
// Posted on the sound engine's global object.
const char* kEnableGlobalPause = "Enable_Global_Pause";
const char* kDisableGlobalPause = "Disable_Global_Pause";

// The root's answers to the folders below it, through the readiness gate.
class TavlinGameGateRoot final : public ReadinessGate::Root {
public:
    engine::Behaviour* behaviour() const override { return TavlinGame::instance(); }
    bool isNotStartReady() const override { return TavlinGame::isNotStartReady(); }
    bool notInitReady() const override { return TavlinGame::notInitReady(); }
    bool gameplayPaused() const override { return TavlinGame::gameplayPaused(); }
    bool restoringCheckpoint() const override { return TavlinGame::restoringCheckpoint(); }
    void restoringCheckpoint(bool value) const override { TavlinGame::restoringCheckpoint(value); }
    bool isBootingUp() const override { return TavlinGame::isBootingUp(); }
    bool isMainMenu() const override { return TavlinGame::isMainMenu(); }
    InputManager* inputManager() const override {
        TavlinGame* root = TavlinGame::instance();
        return root ? root->inputManager() : nullptr;
    }
    StageFlow* stageLoader() const override {
        TavlinGame* root = TavlinGame::instance();
        return root ? root->stageLoader.get() : nullptr;
    }
};

// Holds no state, since each answer is read from TavlinGame at the time of the call. It stands
// above the flag that installs it because objects in one source file are initialised in order of
// declaration.
const TavlinGameGateRoot kTavlinGameGateRoot;
// Installed before anything runs, so the gate answers like the root from the first read on.
[[maybe_unused]] const bool kTavlinGameGateInstalled = (ReadinessGate::SetRoot(&kTavlinGameGateRoot), true);

}  // namespace

InputManager* TavlinGame::inputManager() const { return inputManager_.get(); }

void TavlinGame::bootingUp(bool value) {
    bootingUp_ = value;
    RecalculateGameplayReady();
}

// Unlike the paused and cutscene flags, this reads false without a root, so a missing root has to
// be tested for separately, as notInitReady does.
bool TavlinGame::isBootingUp() {
    TavlinGame* root = instance();
    return root && root->bootingUp_;
}

bool TavlinGame::gameplayPaused() {
    TavlinGame* root = instance();
    return root ? root->gameplayPaused_ : true;
}

void TavlinGame::gameplayPaused(bool value) {
    TavlinGame* root = instance();
    if (!root) return;
    root->gameplayPaused_ = value;
    RecalculateGameplayReady();
}

bool TavlinGame::isShowingCutscene() {
    TavlinGame* root = instance();
    return root ? root->isShowingCutscene_ : true;
}

void TavlinGame::isShowingCutscene(bool value) {
    TavlinGame* root = instance();
    if (!root) return;
    root->isShowingCutscene_ = value;
    RecalculateGameplayReady();
}

// The flag is static and is stored even with no root, so it outlasts whichever root was there when
// it was set.
void TavlinGame::isMainMenu(bool value) {
    EnsureResetHook();
    engine::Application::SetCursorVisible(value);
    isMainMenu_ = value;
    RecalculateGameplayReady();
}

void TavlinGame::restoringCheckpoint(bool value) {
    restoringCheckpoint_ = value;
    RecalculateGameplayReady();
}

bool TavlinGame::notInitReady() {
    // Not a snapshot: waiting components poll it each frame. It ignores initialising and
    // restoring, so they may start while a checkpoint is being restored.
    TavlinGame* root = instance();
    return !root || StageLoader::isLoading() || root->bootingUp_;
}

// Both snapshots are rebuilt from all their inputs at once, so the setters may run in any order.
// The loader's loading and initialising states are inputs too, and a change in them shows only at
// the next call.
void TavlinGame::RecalculateGameplayReady() {
    EnsureResetHook();
    TavlinGame* root = instance();
    // The old answers are taken before the assignments below overwrite them; they serve only the
    // log test at the end.
    bool wasStartReady = !isNotStartReady_;
    bool wasGameplayReady = gameplayReady();
    if (!root || StageLoader::isLoading() || StageLoader::isInitializing() || restoringCheckpoint_)
        isNotStartReady_ = true;
    else
        isNotStartReady_ = root->bootingUp_;
    // An open start is one condition of play, so play cannot open ahead of it. During a cutscene
    // on a loaded stage isNotStartReady_ is false and this is false too: components may start, but
    // play waits.
    bool nowGameplayReady = root && !restoringCheckpoint_ && !gameplayPaused() && !isShowingCutscene() &&
                            !isNotStartReady_ && !isMainMenu_;
    ReadinessGate::SetGameplayReady(nowGameplayReady);
    if (wasStartReady != !isNotStartReady_ || wasGameplayReady != nowGameplayReady) {
        engine::Log::Info(std::string("Readiness gate: start ") + (isNotStartReady_ ? "shut" : "open") +
                          ", gameplay " + (nowGameplayReady ? "open" : "shut"));
    }
}

// The flag waits for a routine that runs on the root. With SetPause(true) in frame 10, the time
// scale is 0 in frame 10 and gameplayPaused turns true in frame 11. Without a root there is
// nowhere to store the flag, so the routine is skipped.
void TavlinGame::SetPause(bool value) {
    StopGame(value, true);
    if (TavlinGame* root = instance()) root->StartRoutine(root->SetGameplayPausedAfterFrame(value));
    if (MobileInput* touch = MobileInput::Instance()) {
        // Paused: no touch buttons, and the device may sleep by its own setting.
        touch->SetPauseGameStatus(value);
        touch->UpdateSleepTimeout(value);
    }
}

// With changeaudio false the sound engine gets no event, so time can stop while the sound is left
// alone. Resuming sets the scale to 1, whatever it was before the stop.
void TavlinGame::StopGame(bool value, bool changeaudio) {
    if (changeaudio) SetAudioMute(value);
    engine::Time::SetTimeScale(value ? 0.f : 1.f);
    engine::Application::SetCursorVisible(value);
}

void TavlinGame::SetAudioMute(bool value) {
    engine::SoundEngine::PostEvent(value ? kEnableGlobalPause : kDisableGlobalPause, nullptr);
}

engine::Routine TavlinGame::SetGameplayPausedAfterFrame(bool value) {
    // The frame that pauses still runs as play; the gate shuts on the next one.
    co_await engine::WaitForNextFrame{};
    gameplayPaused(value);
}

void TavlinGame::SetCutscene(bool value) {
    if (instance()) isShowingCutscene(value);
}

void TavlinGame::QuitApp() { engine::Application::Quit(); }

// Returning false cancels the request. The pointer is shown because play hides it and the player
// needs it to answer; a later request passes once canQuit is set.
bool TavlinGame::AllowQuit() {
    if (canQuit || isMainMenu_) return true;
    if (CanvasSwitcher* canvases = switcher.get()) {
        for (const auto& canvas : canvases->canvases) {
            if (canvas && canvas->name() == kExitConfirmation) {
                canvases->EnableCanvas(canvas.get());
                break;
            }
        }
    }
    engine::Application::SetCursorVisible(true);
    return false;
}

void TavlinGame::CallPlayerArrested(CharacterControler* c) { PlayerArrest::CallPlayerArrested(c); }

void TavlinGame::RaiseStageLoaded() {
    if (!StageLoaded.empty()) StageLoaded.Raise();
}

void TavlinGame::LogMissing(std::string_view kind) {
    engine::Log::Error("The game does not have " + std::string(kind) + " attached!");
}

// Listeners are dropped along with the flags, so callbacks from one engine run are not called in
// the next.
void TavlinGame::ResetStatics() {
    instance_ = nullptr;
    isMainMenu_ = false;
    restoringCheckpoint_ = false;
    isNotStartReady_ = true;
    ReadinessGate::SetGameplayReady(false);
    arrest = false;
    StageLoaded.Clear();
    StartGamePlay.Clear();
    OnPlayerArrested.Clear();
}

void TavlinGame::EnsureResetHook() {
    // The flags outlive any one engine run; a reset of the engine starts them afresh.
    // The gate's snapshot is written only in RecalculateGameplayReady, which comes through here.
    static const bool added = [] {
        // The initialiser of a function-local static runs once, so the hook is added a single time
        // however often this is called.
        engine::Engine::AddResetHook("TavlinGame", &TavlinGame::ResetStatics);
        return true;
    }();
    (void)added;
}

// bootingUp_ is set before the object becomes the instance, which keeps the gate shut until Start
// has wired the components. A second root leaves before it adds a quit handler, so its
// quitHandler_ stays 0 and OnDestroy removes nothing.
void TavlinGame::Awake() {
    bootingUp_ = true;
    RecalculateGameplayReady();
    if (instance()) {
        engine::Log::Warning("Two instances of the Tavlin Game are loaded. Destroying second instance!");
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    RecalculateGameplayReady();
    engine::Application::SetVSyncCount(1);
    engine::Application::SetTargetFrameRate(-1);  // the platform default; the stage loader sets 30
    engine::DontDestroyOnLoad(gameObject());
    // The callback holds a bare this, so OnDestroy has to remove it before the object goes.
    quitHandler_ = engine::Application::AddWantsToQuit([this] { return AllowQuit(); });
}

void TavlinGame::Start() {
    // A second root is already on its way out; it must not wire anything.
    if (instance() != this) return;
    stageLoader = GetComponentWithErrors<StageLoader>();
    if (StageLoader* loader = stageLoader.get()) loader->game = this;
    inputManager_ = GetComponentWithErrors<InputManager>();
    switcher = GetComponentInChildrenWithErrors<CanvasSwitcher>();
    characterEventsBroadcaster = gameObject()->AddComponent<CharacterEventsBroadcaster>();
    changingOrderLayerManager = gameObject()->AddComponent<ChangingOrderLayerManager>();
    spriteCanvasPicker = GetComponentInChildren<SpriteCanvasPicker>();
    // This must stay last: it can open the gate, and code that finds the gate open may use the
    // references set above.
    bootingUp(false);
}

void TavlinGame::OnDestroy() {
    if (quitHandler_) engine::Application::RemoveWantsToQuit(quitHandler_);
    quitHandler_ = 0;
}

// While the pause menu is open the sound does not follow the focus, so coming back to the window
// does not unmute a paused game.
void TavlinGame::OnApplicationFocus(bool focus) {
    // Only the registered root reacts; a second one is being destroyed.
    if (instance() != this) return;
    CanvasSwitcher* canvases = switcher.get();
    if (!canvases) return;
    engine::GameObject* open = canvases->currentCanvas.get();
    // With no canvas open on a stage, losing focus opens the pause menu, and a focus gain changes
    // nothing.
    if (!open && !isBootingUp() && !isMainMenu_) {
        int buildIndex = engine::SceneManager::GetActiveScene().buildIndex;
        if (buildIndex != 0 && !focus) {
            canvases->SwitchCanvas(kPauseMenu);
            SetPause(true);
        }
        if (buildIndex != 0) return;
    }
    // Another menu over play: only the sound follows the focus.
    if (open && open->name() != kPauseMenu) SetAudioMute(!focus);
}

}  // namespace tavlin
