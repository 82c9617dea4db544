/*
 * Fills two engine registries for the menus: one maps a name to a component class, the other a
 * name to a method that a button can call. Component names equal their class names and message
 * names equal their method names, so renaming a class or method means deciding whether its string,
 * and whatever refers to that string, changes too. A new menu component needs a line in the first
 * block, and each method its buttons call by name needs one in the second. Some classes are split
 * between this function and RegisterUiComponents, so the two belong together.
 */
#include "game/ui/register_menus.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/message_registry.h"
#include "game/ui/canvas_data.h"
#include "game/ui/chapter_canvas.h"
#include "game/ui/confirm_prompt.h"
#include "game/ui/confirmation_canvas.h"
#include "game/ui/controls_canvas.h"
#include "game/ui/debug_canvas.h"
#include "game/ui/grid_scroller.h"
#include "game/ui/input_chooser.h"
#include "game/ui/menu_button_call.h"
#include "game/hud/sprite_canvas_enabler.h"
#include "game/ui/pause_menu_canvas.h"
#include "game/ui/start_game.h"
#include "game/ui/ui_bind.h"
#include "game/ui/button_hover_extension.h"
#include "game/ui/menu_fade_image.h"
#include "game/ui/screen_ratio_helpers.h"
#include "game/ui/chooser.h"
#include "game/ui/option_canvas.h"
#include "game/ui/resolution_manager.h"
#include "game/ui/vsync_switcher.h"

namespace tavlin {

void RegisterMenusComponents() {
    using engine::ComponentRegistry;
    using engine::MessageRegistry;
    ComponentRegistry::Register<StartGame>("StartGame");
    ComponentRegistry::Register<ChapterCanvas>("ChapterCanvas");
    ComponentRegistry::Register<LevelChoiceButton>("LevelChoiceButton");
    ComponentRegistry::Register<GridScroller>("GridScroller");
    ComponentRegistry::Register<CanvasHolder>("CanvasHolder");
    ComponentRegistry::Register<DebugCanvas>("DebugCanvas");
    ComponentRegistry::Register<UnloadableDebugCanvas>("UnloadableDebugCanvas");
    ComponentRegistry::Register<DebugExitToMenuPax>("DebugExitToMenuPax");
    ComponentRegistry::Register<DebugMainExitPax>("DebugMainExitPax");
    ComponentRegistry::Register<DebugMenuCanvas>("DebugMenuCanvas");
    ComponentRegistry::Register<ControlsCanvas>("ControlsCanvas");
    ComponentRegistry::Register<InputChooser>("InputChooser");
    ComponentRegistry::Register<UIBind>("UIBind");
    ComponentRegistry::Register<ConfirmPrompt>("ConfirmPrompt");
    ComponentRegistry::Register<MenuButtonCall>("MenuButtonCall");
    ComponentRegistry::Register<SpriteCanvasEnabler>("SpriteCanvasEnabler");
    ComponentRegistry::Register<PauseMenuCanvas>("PauseMenuCanvas");
    // This component and the three after it work from their own Awake, OnEnable or Start, so they
    // have no entries among the messages below.
    ComponentRegistry::Register<CanvasScalerUpdater>("CanvasScalerUpdater");
    ComponentRegistry::Register<AspectRatioFitterUpdater>("AspectRatioFitterUpdater");
    ComponentRegistry::Register<MainMenuImageScaler>("MainMenuImageScaler");
    ComponentRegistry::Register<ForceResolutionScaler>("ForceResolutionScaler");
    ComponentRegistry::Register<MenuFadeImage>("MenuFadeImage");
    ComponentRegistry::Register<ButtonHoverExtension>("ButtonHoverExtension");
    ComponentRegistry::Register<Chooser>("Chooser");
    // The handlers for its sliders and choosers have no message entries because its Awake adds
    // them as listeners in code.
    ComponentRegistry::Register<OptionCanvas>("OptionCanvas");
    // Scenes may hold several: the first to wake stays registered and later ones destroy
    // themselves. Without one, the options screen sets the display directly.
    ComponentRegistry::Register<ResolutionManager>("ResolutionManager");
    // The class holds references and overrides no callback, so registering it adds no behaviour.
    ComponentRegistry::Register<OptionParameters>("OptionParameters");
    ComponentRegistry::Register<VSyncSwitcher>("VSyncSwitcher");

    // What the menus' buttons call.
    MessageRegistry::Register("startPressed", &StartGame::startPressed);
    MessageRegistry::Register("StartConfirmed", &StartGame::StartConfirmed);
    MessageRegistry::Register("StartRejected", &StartGame::StartRejected);
    MessageRegistry::Register("ContinueGamePressed", &StartGame::ContinueGamePressed);
    MessageRegistry::Register("ChooseChapterPressed", &StartGame::ChooseChapterPressed);
    MessageRegistry::Register("ExtrasPressed", &StartGame::ExtrasPressed);
    MessageRegistry::Register("OptionsPressed", &StartGame::OptionsPressed);
    MessageRegistry::Register("CreditsPressed", &StartGame::CreditsPressed);
    MessageRegistry::Register("ExitPressed", &StartGame::ExitPressed);
    MessageRegistry::Register("ExitCancelled", &StartGame::ExitCancelled);
    MessageRegistry::Register("ExitConfirmed", &StartGame::ExitConfirmed);
    MessageRegistry::Register("StartLevelConfirmed", &ChapterCanvas::StartLevelConfirmed);
    MessageRegistry::Register("StartLevelCancelled", &ChapterCanvas::StartLevelCancelled);
    MessageRegistry::Register("NextPageClicked", &ChapterCanvas::NextPageClicked);
    MessageRegistry::Register("PreviousPageClicked", &ChapterCanvas::PreviousPageClicked);
    // The name BackToMenu is registered three times, for ChapterCanvas, ControlsCanvas and
    // OptionCanvas. The class is part of the member pointer's type, so a handler is told apart by
    // name and class together, not by name alone.
    MessageRegistry::Register("BackToMenu", &ChapterCanvas::BackToMenu);
    MessageRegistry::Register("ShowChooseChapter", &UnloadableDebugCanvas::ShowChooseChapter);
    MessageRegistry::Register("ShowExtras", &UnloadableDebugCanvas::ShowExtras);
    MessageRegistry::Register("ShowOptions", &UnloadableDebugCanvas::ShowOptions);
    // Also called straight from OptionCanvas::Back, so it is reached from code as well as by name.
    MessageRegistry::Register("ShowMainScreen", &UnloadableDebugCanvas::ShowMainScreen);
    // OptionCanvas calls this directly too, after setting which kind of input the controls screen
    // shows.
    MessageRegistry::Register("ShowControls", &UnloadableDebugCanvas::ShowControls);
    MessageRegistry::Register("ShowCredits", &UnloadableDebugCanvas::ShowCredits);
    MessageRegistry::Register("StartStage", &UnloadableDebugCanvas::StartStage);
    // PauseMenuCanvas::BackToTitle calls the same method in code, after closing all canvases.
    MessageRegistry::Register("ComeBackToMenu", &DebugCanvas::ComeBackToMenu);
    MessageRegistry::Register("Exit", &DebugCanvas::Exit);
    // Both exit dialogs answer to the names no and yes, so each name is registered once per class.
    MessageRegistry::Register("no", &DebugExitToMenuPax::no);
    MessageRegistry::Register("yes", &DebugExitToMenuPax::yes);
    MessageRegistry::Register("no", &DebugMainExitPax::no);
    MessageRegistry::Register("yes", &DebugMainExitPax::yes);
    MessageRegistry::Register("ShowMain", &DebugMenuCanvas::ShowMain);
    MessageRegistry::Register("ShowMissionSelect", &DebugMenuCanvas::ShowMissionSelect);
    MessageRegistry::Register("OpenForEditing", &InputChooser::OpenForEditing);
    MessageRegistry::Register("BackToMenu", &ControlsCanvas::BackToMenu);
    MessageRegistry::Register("RestoreDefault", &ControlsCanvas::RestoreDefault);
    MessageRegistry::Register("ConfirmChanges", &ControlsCanvas::ConfirmChanges);
    MessageRegistry::Register("RevertChanges", &ControlsCanvas::RevertChanges);
    // The component itself is registered in RegisterUiComponents; only its button handlers are
    // here, so this dialog needs both functions to have run.
    MessageRegistry::Register("QuitConfirmed", &ConfirmationCanvas::QuitConfirmed);
    MessageRegistry::Register("QuitCancelled", &ConfirmationCanvas::QuitCancelled);
    MessageRegistry::Register("Resume", &PauseMenuCanvas::Resume);
    MessageRegistry::Register("BackToTitle", &PauseMenuCanvas::BackToTitle);
    // One pair of handlers serves every Chooser. The options screen hears of a new position
    // through OnValueChanged, not through a message of its own.
    MessageRegistry::Register("OnLeftButtonClicked", &Chooser::OnLeftButtonClicked);
    MessageRegistry::Register("OnRightButtonClicked", &Chooser::OnRightButtonClicked);
    // ApplyPressed and CancelPressed answer the keep-settings prompt. Both end by running the
    // action that opened it; cancelling restores the earlier settings first.
    MessageRegistry::Register("ApplyPressed", &OptionCanvas::ApplyPressed);
    MessageRegistry::Register("CancelPressed", &OptionCanvas::CancelPressed);
    MessageRegistry::Register("BackToMenu", &OptionCanvas::BackToMenu);
    // This and the next entry differ only in the flag they pass to AskThenShowControls: false
    // here, true for the keypad one.
    MessageRegistry::Register("ControlsPressed", &OptionCanvas::ControlsPressed);
    MessageRegistry::Register("ControlsKeypadPressed", &OptionCanvas::ControlsKeypadPressed);
}

}  // namespace tavlin
