#pragma once
// ControlsCanvas: the controls screen ("ControlsCanvas"), one InputChooser row per rebindable
// game key. On opening it takes the keyboard table as it is now (what revert goes back to) and
// shows each row's key; a key another row shows asks "CONTROLS_DOUBLE_INPUT" first.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/input/key_binding.h"
#include "game/ui/confirm_prompt.h"
#include "game/ui/input_chooser.h"

namespace tavlin {

class ControlsCanvas : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> windowsObject, xboxObject, ps4Object;
    std::vector<engine::Ref<InputChooser>> choosers;
    engine::Ref<ConfirmPrompt> confirmPrompt;
    engine::Ref<engine::GameObject> previousSelectable;
    std::string keepSettings = "LABEL_KEEP_SETTINGS";
    std::string doubleInput = "CONTROLS_DOUBLE_INPUT";
    KeyboardBindings initialBindings;
    bool forceShowingPadInput = false;
    engine::Ref<InputChooser> lastInvalidChooser;
    int lastInvalidKeyCode = 0;

    void Chooser_onKeyboardInputChanged(InputChooser* chooser, int keyCode);
    void BackToMenu();
    void Back();
    void RestoreDefault();
    void ConfirmChanges();
    void RevertChanges();
    void InvalidChangeConfirmed();
    void InvalidChangeCanceled();
    bool isInputChanged() const;

    template <class V>
    void Fields(V& v) {
        v("windowsObject", windowsObject);
        v("xboxObject", xboxObject);
        v("ps4Object", ps4Object);
        v("choosers", choosers);
        v("confirmPrompt", confirmPrompt);
        v("keepSettings", keepSettings);
        v("doubleInput", doubleInput);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Every row re-reads its key from the keyboard table and shows it.
    void RereadRows();
    // The prompt's buttons answer the last invalid choice.
    void AskAboutDoubleInput();
    std::vector<std::pair<engine::Ref<InputChooser>, int>> subscriptions_;
};

}  // namespace tavlin
