/*
 * Runs the main menu's title panel, from its opening to the moment a stage is loaded. Open blocks
 * the start buttons and runs StartRoutine_, which waits for the menu's singletons, shows the panel
 * and lifts the block through BlockLift when it ends. Two static flags gate the buttons: `blocked`
 * while an opening runs, and the root's isMainMenu, which the first accepted press clears so that
 * a second one does nothing. The panels start, rest and startConfirmation are switched by hand in
 * each handler, so a new path has to hide one and show the other itself.
 */
#include "game/ui/start_game.h"

#include "engine/ui/button.h"
#include "game/tavlin_game.h"
#include "game/core/util.h"
#include "game/input/input_manager.h"
#include "game/stage/asset_bundle_manager.h"
#include "game/stage/stage_loader.h"
#include "game/ui/debug_canvas.h"
#include "game/ui/extras_manager.h"

namespace tavlin {
namespace {

constexpr int kFirstStage = 2;

void SelectFirstButtonIn(engine::GameObject* panel) {
    if (!panel) return;
    SelectAndHighlight(panel->GetComponentInChildren<engine::Button>());
}

}  // namespace

// Lifts the block when an opening ends, however it ends (its title gone, its host stopped),
// unless a newer opening has taken over.
struct StartGame::BlockLift {
    // The number this opening was given. If opening 1 is still running when Open is called again,
    // openings_ is 2 and the end of opening 1 leaves `blocked` set for opening 2.
    int opening;
    ~BlockLift() {
        if (opening == openings_) blocked = false;
    }
};

bool StartGame::HasProgress() {
    StageLoader* loader = StageLoader::instance();
    return loader && loader->IsGameInProgress();
}

void StartGame::SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

bool StartGame::Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }

// started_ is set before anything else because OnEnable and the search below both rely on it to
// tell a title that has been through Start.
void StartGame::Start() {
    started_ = true;
    if (Going()) {
        // Back in scene 0 the scene brings its own root, which goes at once (the first one
        // stays): its title only opens the title that stayed, as at the game's start.
        for (StartGame* title : engine::FindObjectsOfType<StartGame>(true))
            if (title != this && title->started_ && !title->Going()) {
                title->Open();
                break;
            }
        return;
    }
    // A bundle download from the menu that fails or is given up brings the title back.
    AssetBundleManager::closePopupInfo = [self = engine::Ref<StartGame>(this)] {
        if (StartGame* title = self.get()) title->ClosePopupInfo();
    };
    Open();
}

// The parents are checked too, because a destroy asked for on the root takes this title with it
// although its own object is not marked.
bool StartGame::Going() const {
    for (const engine::Transform* t = transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyPending()) return true;
    return false;
}

void StartGame::Open() {
    blocked = true;
    SetShown(start, false);
    SetShown(rest, false);
    // Closing the canvases closes the title's own canvas too: the routine runs on the
    // persistent stage loader's object, or on this one until there is a loader.
    engine::Behaviour* host = StageLoader::instance();
    if (!host) host = this;
    // Raising the counter here makes an earlier routine's lift ineffective; that routine is not
    // stopped.
    host->StartRoutine(StartRoutine_(this, ++openings_));
}

// Static and given a Ref, because the host may be the stage loader, which can outlive the title.
// `self` has to be checked again after each wait before it is used.
engine::Routine StartGame::StartRoutine_(engine::Ref<StartGame> self, int opening) {
    // Declared before the first wait, so that each exit below, early or not, goes through its
    // destructor.
    BlockLift lift{opening};
    while (!StageLoader::instance() || !ExtrasManager::instance() || !TavlinGame::instance() ||
           !DebugCanvas::debugCanvas())
        co_await engine::WaitForNextFrame{};
    if (!self) co_return;
    TavlinGame::isMainMenu(true);
    SetShown(self->start, true);
    co_await engine::WaitForNextFrame{};
    // A stage was started meanwhile (the title was left): its canvases stay as they are.
    if (!self || !DebugCanvas::debugCanvas() || !TavlinGame::isMainMenu()) co_return;
    // The order matters: this closes the title's own canvas as well, so the main screen is shown
    // again and the buttons are chosen only afterwards.
    DebugCanvas::debugCanvas()->DisableAllCanvas();
    if (self->debug) self->debug->ShowMainScreen();
    self->OrderButtons();
    TavlinGame* root = TavlinGame::instance();
    // The flag is used up here, so the next opening shows the plain title. Progress is zeroed and
    // saved before the credits appear.
    if (root && root->nextMenuIsCredits) {
        root->nextMenuIsCredits = false;
        if (StageLoader* loader = StageLoader::instance()) {
            loader->maxCheckpoint = 0;
            loader->maxLevelIdx = 0;
            loader->StartRoutine(loader->SavetheData());
        }
        self->CreditsPressed();
    }
    // Nothing follows the wait, but `lift` lives until it is over, which keeps the buttons blocked
    // for this half second.
    co_await engine::WaitForSeconds{0.5f};
}

// The first enable comes before Start and is left to Open; later ones order the buttons again,
// since progress or extras may have changed while the panel was hidden.
void StartGame::OnEnable() {
    if (started_ && StageLoader::instance() && ExtrasManager::instance()) OrderButtons();
}

void StartGame::OrderButtons() {
    SetShown(start, true);
    engine::Button* chosen = startButton.get();
    // With pax set, continue stays hidden even when there is progress. The start button remains
    // the choice when continue is not offered or not assigned.
    bool offerContinue = HasProgress() && !pax;
    if (continueButton) continueButton->gameObject()->SetActive(offerContinue);
    if (offerContinue && continueButton) chosen = continueButton.get();
    SelectAndHighlight(chosen);
    ExtrasManager* extras = ExtrasManager::instance();
    if (newExtrasImage) newExtrasImage->gameObject()->SetActive(extras && extras->wereNewExtrasUnlocked);
}

// Back leads from the quit panel or the new-game question to the start panel. The exit button is
// set each frame, so it follows a change to or from mobile input; without a root or input manager
// it is shown.
void StartGame::Update() {
    if (Util::IsBackClicked()) {
        if (Shown(rest)) {
            SetShown(start, true);
            SelectAndHighlight(startButton.get());
            SetShown(rest, false);
        }
        if (Shown(startConfirmation)) {
            SetShown(start, true);
            SelectAndHighlight(startButton.get());
            SetShown(startConfirmation, false);
        }
    }
    TavlinGame* root = TavlinGame::instance();
    InputManager* input = root ? root->inputManager() : nullptr;
    if (exitButton) exitButton->gameObject()->SetActive(!(input && input->isUsingMobile));
}

void StartGame::startPressed() {
    if (blocked) return;
    if (!HasProgress()) {
        StartConfirmed();
        return;
    }
    SetShown(startConfirmation, true);
    SetShown(start, false);
    SelectFirstButtonIn(startConfirmation.get());
}

// The start panel is shown first because StartNewGamePressed may return early; the player is then
// left with a visible panel. When it goes ahead, it hides the panel again.
void StartGame::StartConfirmed() {
    SetShown(startConfirmation, false);
    SetShown(start, true);
    // The run-time checkpoint files go with the stage load that deletes its saves.
    StartNewGamePressed(kFirstStage);
}

void StartGame::StartRejected() {
    SetShown(startConfirmation, false);
    SetShown(start, true);
    SelectAndHighlight(startButton.get());
}

void StartGame::StartNewGamePressed(int stage) {
    // Clearing isMainMenu right after this test lets only one press through until the title is
    // opened again or ClosePopupInfo sets it.
    if (blocked || !TavlinGame::isMainMenu()) return;
    TavlinGame::isMainMenu(false);
    if (StageLoader* loader = StageLoader::instance()) {
        loader->maxCheckpoint = 0;
        loader->maxLevelIdx = 0;
    }
    SetShown(start, false);
    SetShown(rest, false);
    if (debug)
        debug->StartStage(stage);
    else if (StageLoader* loader = StageLoader::instance())
        loader->LoadStageAtCheck(stage, 0, true);
}

// Closes the menu without testing `blocked` and without loading anything: the load is up to the
// caller.
void StartGame::LeaveForStage() {
    TavlinGame::isMainMenu(false);
    SetShown(start, false);
    SetShown(rest, false);
    SetShown(startConfirmation, false);
    if (DebugCanvas* canvas = DebugCanvas::debugCanvas()) canvas->DisableAllCanvas();
}

void StartGame::ContinueGamePressed() {
    if (blocked || !TavlinGame::isMainMenu()) return;
    TavlinGame::isMainMenu(false);
    SetShown(start, false);
    SetShown(rest, false);
    ContinueChapter();
}

// Has no gate of its own and leaves the menu flag alone; ContinueGamePressed does both before
// calling it. Without a loader nothing happens.
void StartGame::ContinueChapter() {
    if (StageLoader* loader = StageLoader::instance())
        loader->LoadStageAtCheck(loader->maxLevelIdx, loader->maxCheckpoint, false);
}

void StartGame::ChooseChapterPressed() {
    if (debug) debug->ShowChooseChapter();
}
void StartGame::ExtrasPressed() {
    if (debug) debug->ShowExtras();
}
void StartGame::OptionsPressed() {
    if (debug) debug->ShowOptions();
}
void StartGame::CreditsPressed() {
    if (debug) debug->ShowCredits();
}

void StartGame::ExitPressed() {
    SetShown(start, false);
    SetShown(rest, true);
    SelectFirstButtonIn(rest.get());
}

void StartGame::ExitCancelled() {
    SetShown(start, true);
    SetShown(rest, false);
    SelectAndHighlight(startButton.get());
}

void StartGame::ExitConfirmed() {
    if (TavlinGame* root = TavlinGame::instance()) root->QuitApp();
}

// Undoes what a start button did before its load. Without setting isMainMenu again, both start
// paths would keep returning early.
void StartGame::ClosePopupInfo() {
    TavlinGame::isMainMenu(true);
    SetShown(start, true);
    SetShown(rest, false);
}

}  // namespace tavlin
