/*
 * Connects the menu canvases to the rest of the game: switching screens, pausing, returning to the
 * title and leaving. DebugCanvas handles the pause key and the way back to the menu, while
 * UnloadableDebugCanvas shows the title again whenever scene 0 is loaded on its own. Each keeps a
 * single instance and installs a hook on AssetBundleManager from Start, once the instance has been
 * settled in Awake. Screen changes go through the CanvasSwitcher found among the parents, and the
 * exit dialogs pass their answers to it or to DebugCanvas.
 */
#include "game/ui/debug_canvas.h"

#include "engine/animation/animator.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/event_system.h"
#include "game/character_states/state_arrest.h"
#include "game/characters/character_controler.h"
#include "game/tavlin_game.h"
#include "game/input/game_input_event.h"
#include "game/input/mobile_input.h"
#include "game/stage/asset_bundle_manager.h"
#include "game/stage/stage_loader.h"
#include "game/ui/back_button.h"
#include "game/ui/canvas_switcher.h"
#include "game/ui/chapter_canvas.h"

namespace tavlin {

CanvasSwitcher* FindSwitcher(const engine::Component& from) { return from.GetComponentInParent<CanvasSwitcher>(); }

// Sets the event system's selection, selects the button itself and fires its highlight animation.
// Null is accepted, so callers can pass the result of a component search directly.
void SelectAndHighlight(engine::Button* button) {
    if (!button) return;
    if (engine::EventSystem* events = engine::EventSystem::current())
        events->SetSelectedGameObject(button->gameObject());
    button->Select();
    if (auto* animator = button->GetComponentInChildren<engine::Animator>()) animator->SetTrigger("Highlighted");
}

// --- DebugCanvas -------------------------------------------------------------------------

void DebugCanvas::Awake() {
    if (instance_) {
        engine::Log::Error("There were two instances of DebugCanvases!!");
        // The first instance stays; the newcomer goes with its whole game object.
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void DebugCanvas::OnDestroy() {
    // A destroyed duplicate also comes through here, and must not clear the instance that is still
    // in use.
    if (instance_.get() == this) instance_ = nullptr;
}

void DebugCanvas::Start() {
    game = TavlinGame::instance();
    load = StageLoader::instance();
    switcher = FindSwitcher(*this);
    // A stage that needs a bundle first sends the game back to the menu through this canvas.
    AssetBundleManager::comeBackToMenu = [self = engine::Ref<DebugCanvas>(this)] {
        if (DebugCanvas* canvas = self.get()) canvas->ComeBackToMenu();
    };
}

void DebugCanvas::SwitchCanvas(std::string_view parent) {
    if (switcher) switcher->SwitchCanvas(parent);
}

// The menu flag is set, the pause lifted and touch play stopped before stage 0 is requested, so
// the load starts with play already shut down.
void DebugCanvas::ComeBackToMenu() {
    TavlinGame::isMainMenu(true);
    TavlinGame::SetPause(false);
    if (MobileInput* touch = MobileInput::Instance()) touch->StopGameplay();
    if (StageLoader* loader = StageLoader::instance()) loader->LoadStageAtCheck(0, 0, false);
}

void DebugCanvas::DisableAllCanvas() {
    if (switcher) switcher->DisableAllCanvas();
}

void DebugCanvas::Exit() {
    if (StageLoader* loader = StageLoader::instance()) loader->QuitGameWithSave();
}

// Any of three sources counts: the Escape key, Escape among the touch input's keys, or the pad's
// start button.
bool DebugCanvas::PauseKeyPressed() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) return true;
    if (MobileInput* touch = MobileInput::Instance(); touch && touch->Contains(engine::ToInt(engine::KeyCode::Escape)))
        return true;
    return GameInputEvent::current().startDown();
}

bool DebugCanvas::IsArrested(const CharacterControler& child) {
    // The cast gives null for a missing state as well as for another kind of state, so both read
    // as not arrested.
    return dynamic_cast<const State_Arrest*>(child.currentState().get()) != nullptr;
}

bool DebugCanvas::BothChildrenArrested() {
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    return boy && girl && IsArrested(*boy) && IsArrested(*girl);
}

// Opens the pause menu when no canvas is shown, and otherwise acts as that canvas's back button.
// Cutscenes, the main menu, scene 0 and the moment when both children are arrested are ruled out
// first.
void DebugCanvas::CheckPauseKey() {
    if (!PauseKeyPressed()) return;
    if (TavlinGame::isShowingCutscene() || TavlinGame::isMainMenu()) return;
    if (engine::SceneManager::GetActiveScene().buildIndex == 0) return;
    if (BothChildrenArrested()) return;
    if (!switcher) return;
    if (engine::GameObject* open = switcher->currentCanvas.get()) {
        auto* marker = open->GetComponentInChildren<BackButton>();
        auto* button = marker ? marker->GetComponent<engine::Button>() : nullptr;
        // A canvas without a marked back button ignores the key: it stays open and the pause state
        // is not touched.
        if (!button) return;
        // Submit sends the press through the event system; without one the button is pressed
        // directly, so the key works either way.
        if (engine::EventSystem* events = engine::EventSystem::current())
            events->Submit(button->gameObject());
        else
            button->Press();
        TavlinGame::SetPause(false);
        return;
    }
    switcher->SwitchCanvas("PauseMenu");
    TavlinGame::SetPause(true);
}

// --- UnloadableDebugCanvas ---------------------------------------------------------------

void UnloadableDebugCanvas::Awake() {
    // A later instance is left alive here but does not take over; Start stops early for it.
    if (!instance_) instance_ = this;
    // Back in scene 0 from a stage (the persistent menus stay), the title is shown again.
    sceneToken_ = engine::SceneManager::sceneLoaded().Subscribe([this](engine::Scene scene, engine::LoadSceneMode mode) {
        // An additive load of scene 0 does not count, only one that replaces the current scene.
        if (scene.buildIndex == 0 && mode == engine::LoadSceneMode::Single) ShowMainScreen();
    });
}

void UnloadableDebugCanvas::OnDestroy() {
    // Zero means not subscribed. The handler captures this object, so it must be removed before
    // the object goes.
    if (sceneToken_) engine::SceneManager::sceneLoaded().Unsubscribe(sceneToken_);
    sceneToken_ = 0;
    if (instance_.get() == this) instance_ = nullptr;
}

void UnloadableDebugCanvas::Start() {
    // Back in scene 0 the scene's own root brings a second one, which goes at once: the hook
    // stays with the menus that stay.
    if (instance_.get() != this) return;
    Bind();
    // The chapter screen is held while a bundle download asked for from the menu runs; it is
    // looked up when asked, since it is mostly closed (inactive) then.
    AssetBundleManager::setChapterScreenBlocked = [self = engine::Ref<UnloadableDebugCanvas>(this)](bool blocked) {
        UnloadableDebugCanvas* menus = self.get();
        CanvasSwitcher* canvases = menus ? menus->switcher.get() : nullptr;
        if (!canvases) return;
        // The search below passes true to include inactive objects; without it a closed chapter
        // screen would not be found and its block would not change.
        for (const engine::Ref<engine::GameObject>& canvas : canvases->canvases)
            if (canvas && canvas->name() == "ChaptersCanvas")
                if (auto* chapters = canvas->GetComponentInChildren<ChapterCanvas>(true)) chapters->UpdateBlockerState(blocked);
    };
}

// Fills in only the references that are still empty, so it can be called repeatedly. SwitchCanvas
// calls it too, which lets a switch work before Start has run.
void UnloadableDebugCanvas::Bind() {
    if (!game) game = TavlinGame::instance();
    if (!load) load = StageLoader::instance();
    if (!switcher) switcher = FindSwitcher(*this);
}

void UnloadableDebugCanvas::SwitchCanvas(std::string_view parent) {
    Bind();
    if (switcher) switcher->SwitchCanvas(parent);
}

void UnloadableDebugCanvas::StartStage(int nr) {
    if (StageLoader* loader = StageLoader::instance()) loader->LoadStageAtCheck(nr, 0, true);
}

void UnloadableDebugCanvas::Exit() {
    if (StageLoader* loader = StageLoader::instance()) loader->QuitGameWithSave();
}

// --- The exit dialogs ----------------------------------------------------------------------

void DebugExitToMenuPax::no() {
    // The dialog closes in either case, but the permission to quit is withdrawn only during play.
    if (cs) cs->DisableCanvas(canvas.get());
    if (!TavlinGame::isMainMenu())
        if (TavlinGame* root = TavlinGame::instance()) root->SetCannotQuit();
}

void DebugExitToMenuPax::yes() {
    // On the main menu there is nowhere to return to, so the answer has no effect.
    if (TavlinGame::isMainMenu()) return;
    TavlinGame::SetPause(false);
    if (dc) dc->ComeBackToMenu();
}

void DebugExitToMenuPax::OnEnable() {
    engine::Log::Error("Selecting no button");
    SelectAndHighlight(noButton.get());
}

void DebugMainExitPax::no() {
    engine::Application::SetCursorVisible(false);
    if (cs) cs->DisableCanvas(canvas.get());
}

// Quits nothing itself: it opens the next canvas, held in `exit`.
void DebugMainExitPax::yes() {
    if (cs) cs->EnableCanvas(exit.get());
}

void DebugMainExitPax::OnEnable() {
    engine::Log::Error("Selecting no button");
    SelectAndHighlight(noButton.get());
}

// --- DebugMenuCanvas -----------------------------------------------------------------------

void DebugMenuCanvas::ShowMain() {
    if (main) main->SetActive(true);
    if (missionSelect) missionSelect->SetActive(false);
}

void DebugMenuCanvas::ShowMissionSelect() {
    if (main) main->SetActive(false);
    // The panel is activated before its first button is selected, so the selection lands on a
    // visible button.
    if (missionSelect) missionSelect->SetActive(true);
    if (firstMissionButton) firstMissionButton->Select();
}

}  // namespace tavlin
