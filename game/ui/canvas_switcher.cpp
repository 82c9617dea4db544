/*
 * Shows and hides the menu canvases in its list and keeps currentCanvas and the selected button in
 * step. Switching is by name and exclusive, while enabling one canvas leaves the others as they
 * are. When a canvas is disabled, another active one takes over, and if none is left the game
 * resumes.
 */
#include "game/ui/canvas_switcher.h"

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/tavlin_game.h"
#include "game/input/game_input_event.h"
#include "game/input/mobile_input.h"
#include "game/ui/chapter_canvas.h"

namespace tavlin {

namespace {
const char* kMainMenu = "DavezMainMenu";
}  // namespace

void CanvasSwitcher::Start() { currentCanvas = FirstActiveCanvas(); }

void CanvasSwitcher::SwitchCanvas(std::string_view canvasName) {
    engine::GameObject* chosen = nullptr;
    for (const auto& ref : canvases) {
        engine::GameObject* canvas = ref.get();
        if (!canvas) continue;
        // Every canvas with the name is switched on, but the first in the list becomes current. If
        // no name matches, all are off and currentCanvas is null.
        bool match = canvas->name() == canvasName;
        canvas->SetActive(match);
        if (match && !chosen) chosen = canvas;
    }
    currentCanvas = chosen;
    if (chosen) SelectFirstButton(chosen);
    // Runs on each switch, so leaving the main menu updates the touch device's sleep setting as
    // well.
    if (MobileInput* touch = MobileInput::Instance()) touch->UpdateSleepTimeout(canvasName == kMainMenu);
}

void CanvasSwitcher::EnableCanvas(engine::GameObject* canvas) {
    if (!canvas) return;
    canvas->SetActive(true);
    // The canvas becomes current even if it is not in the canvases list.
    currentCanvas = canvas;
    SelectFirstButton(canvas);
}

void CanvasSwitcher::DisableCanvas(engine::GameObject* canvas) {
    if (canvas) canvas->SetActive(false);
    // The search runs after the canvas is switched off, so it cannot find that one again. List
    // order decides, not the order of opening: with the first and third still active, the first
    // takes over.
    engine::GameObject* next = FirstActiveCanvas();
    currentCanvas = next;
    if (next) {
        SelectFirstButton(next);
        return;
    }
    // The key that closed the menu must not also act in play.
    GameInputEvent::current().Consume();
    TavlinGame::SetPause(false);
}

// Unlike DisableCanvas, this leaves the pause state and the input event alone.
void CanvasSwitcher::DisableAllCanvas() {
    currentCanvas = nullptr;
    for (const auto& ref : canvases)
        if (engine::GameObject* canvas = ref.get()) canvas->SetActive(false);
}

void CanvasSwitcher::TurnOneCanvas(std::string_view canvasName, bool onOff) {
    for (const auto& ref : canvases) {
        engine::GameObject* canvas = ref.get();
        if (!canvas || canvas->name() != canvasName) continue;
        canvas->SetActive(onOff);
        SelectFirstButton(canvas);
        // Only the first canvas of that name is switched, and the others keep their state.
        break;
    }
    if (!onOff) currentCanvas = nullptr;
}

engine::GameObject* CanvasSwitcher::FirstActiveCanvas() const {
    for (const auto& ref : canvases)
        if (engine::GameObject* canvas = ref.get(); canvas && canvas->activeSelf()) return canvas;
    return nullptr;
}

// The canvas must not be null, so callers check first. One without a button leaves the selection
// unchanged.
void CanvasSwitcher::SelectFirstButton(engine::GameObject* canvas) {
    // Keyboard and pad navigation start from the screen's first button.
    engine::Button* button = canvas->GetComponentInChildren<engine::Button>();
    if (!button) return;
    if (engine::EventSystem* events = engine::EventSystem::current())
        events->SetSelectedGameObject(button->gameObject());
    button->Select();
}

void CanvasSwitcher::SwitchCollectiblesData(int /*nr*/, bool /*debugCanvas*/) {
    for (auto& canvas : canvases)
        if (canvas && canvas->name() == "CollectiblesCanvas") {
            (void)canvas->GetComponentInChildren<ChapterCanvas>(true);
            return;
        }
}

}  // namespace tavlin
