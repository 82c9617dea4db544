#pragma once
// CanvasSwitcher: shows one menu canvas at a time, by the canvas object's name, and hands
// keyboard and pad focus to the canvas's first button. It sits among the children of the
// persistent root with every menu canvas ("DavezMainMenu", "LoadingCanvas", "PauseMenu",
// "MenuExitConfirmationCanvas" ...). `currentCanvas` empty means play is running.
#include <string_view>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class CanvasSwitcher : public engine::Behaviour {
public:
    // Every menu canvas, authored.
    std::vector<engine::Ref<engine::GameObject>> canvases;
    // The canvas shown now, or none.
    engine::Ref<engine::GameObject> currentCanvas;

    // Activates the canvases of that name and hides the rest; the first of that name becomes
    // current. The device may sleep by its own setting only under the main menu.
    void SwitchCanvas(std::string_view canvasName);
    void EnableCanvas(engine::GameObject* canvas);
    // Closing the last open canvas blanks this frame's input and resumes play.
    void DisableCanvas(engine::GameObject* canvas);
    void DisableAllCanvas();
    // Kept for menu scenes that name it; nothing in play calls it.
    void TurnOneCanvas(std::string_view canvasName, bool onOff);
    // Looks up the collectibles canvas and its chapter screen and changes nothing; nothing in
    // play calls it.
    void SwitchCollectiblesData(int nr, bool debugCanvas);

    template <class V>
    void Fields(V& v) {
        v("canvases", canvases);
    }

    void Start() override;

private:
    engine::GameObject* FirstActiveCanvas() const;
    void SelectFirstButton(engine::GameObject* canvas);
};

}  // namespace tavlin
