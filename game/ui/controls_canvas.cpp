/*
 * Edits the keyboard table through a set of rows and can put back the state it had on opening. A
 * row reports a new key by event; a key that no other row shows is applied at once, while a clash
 * is stored and waits for the prompt's answer. The table is the source for the rows, so they are
 * re-read after each applied change. Confirm and revert both serialize the input and leave through
 * Back.
 */
#include "game/ui/controls_canvas.h"

#include "engine/io/prefs.h"
#include "engine/ui/event_system.h"
#include "game/audio/music_emiter.h"
#include "game/tavlin_game.h"
#include "game/core/util.h"
#include "game/input/default_bindings.h"
#include "game/input/input_manager.h"
#include "game/ui/canvas_switcher.h"

namespace tavlin {
namespace {

// Walks from the root to the table and returns null if any step is absent, so callers must test
// the result. The pointer refers to the live table, not a copy.
KeyboardBindings* KeyboardTable() {
    TavlinGame* root = TavlinGame::instance();
    InputManager* input = root ? root->inputManager() : nullptr;
    InputKeyData* data = input ? input->inputKeyData() : nullptr;
    return data && data->keyBoardBindings ? &*data->keyBoardBindings : nullptr;
}

void Select(engine::GameObject* object) {
    if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(object);
}

}  // namespace

void ControlsCanvas::OnEnable() {
    // What revert goes back to, and what every row shows, is the table as it is now.
    initialBindings = KeyboardBindings();
    if (KeyboardBindings* table = KeyboardTable()) initialBindings = *table;
    RereadRows();
    for (const auto& ref : choosers) {
        InputChooser* row = ref.get();
        if (!row) continue;
        // The listener captures this canvas, so its token is kept for OnDisable; without the
        // removal, each reopening would add another handler to the row.
        int token = row->onKeyboardInputChanged.AddListener(
            [this](InputChooser* r, int code) { Chooser_onKeyboardInputChanged(r, code); });
        subscriptions_.emplace_back(row, token);
    }
}

void ControlsCanvas::OnDisable() {
    for (auto& [row, token] : subscriptions_)
        if (row) row->onKeyboardInputChanged.RemoveListener(token);
    subscriptions_.clear();
}

void ControlsCanvas::RereadRows() {
    KeyboardBindings* table = KeyboardTable();
    for (const auto& ref : choosers) {
        InputChooser* row = ref.get();
        if (!row) continue;
        // 0 stands for a row whose game key has no binding, or for the lack of a table.
        row->chosenKeyCode = table ? table->Get(row->keyType).value_or(0) : 0;
        row->RefreshUI();
    }
}

void ControlsCanvas::Chooser_onKeyboardInputChanged(InputChooser* chooser, int keyCode) {
    if (!chooser) return;
    bool shownElsewhere = false;
    // Compares with what the other rows show, not with the table, so a key held only by a game key
    // without a row raises no question.
    for (const auto& ref : choosers)
        if (ref && ref.get() != chooser && ref->chosenKeyCode == keyCode) shownElsewhere = true;
    if (!shownElsewhere) {
        // Drops any earlier clash, so a stale one cannot be applied by InvalidChangeConfirmed.
        lastInvalidChooser = nullptr;
        chooser->chosenKeyCode = keyCode;
        chooser->RefreshBindings();
        chooser->RefreshUI();
        // Binding this row may have taken the key from another game key, so every row is read
        // again and not just this one.
        RereadRows();
        return;
    }
    lastInvalidChooser = chooser;
    lastInvalidKeyCode = keyCode;
    engine::EventSystem* events = engine::EventSystem::current();
    // Remembered before the prompt takes the selection; both answers give it back.
    previousSelectable = events ? events->currentSelectedGameObject() : nullptr;
    AskAboutDoubleInput();
}

void ControlsCanvas::AskAboutDoubleInput() {
    ConfirmPrompt* prompt = confirmPrompt.get();
    if (!prompt) return;
    if (TavlinUIText* title = prompt->title.get()) title->SetText(doubleInput);
    if (prompt->noButton) {
        // The handlers are added anew for each question, so old ones are removed to keep one click
        // to one answer.
        prompt->noButton->onClick.RemoveAllListeners();
        prompt->noButton->onClick.AddListener([this] { InvalidChangeCanceled(); });
    }
    if (prompt->yesButton) {
        prompt->yesButton->onClick.RemoveAllListeners();
        prompt->yesButton->onClick.AddListener([this] { InvalidChangeConfirmed(); });
    }
    prompt->Show();
    if (prompt->yesButton) {
        Select(prompt->yesButton->gameObject());
        prompt->yesButton->Select();
    }
}

void ControlsCanvas::InvalidChangeConfirmed() {
    Select(previousSelectable.get());
    if (confirmPrompt) confirmPrompt->Hide();
    // The row is held by a Ref and tested here, since it may be empty by the time the answer
    // comes.
    InputChooser* row = lastInvalidChooser.get();
    if (!row) return;
    row->chosenKeyCode = lastInvalidKeyCode;
    row->RefreshBindings();
    row->RefreshUI();
    RereadRows();
}

void ControlsCanvas::InvalidChangeCanceled() {
    Select(previousSelectable.get());
    if (confirmPrompt) confirmPrompt->Hide();
}

void ControlsCanvas::BackToMenu() {
    MusicEmiter::ClickBackStatic();
    Back();
}

void ControlsCanvas::Back() {
    if (confirmPrompt) confirmPrompt->Hide();
    // Saving is skipped when the preferences have no folder.
    if (!engine::Prefs::folder().empty()) engine::Prefs::Save();
    if (auto* switcher = GetComponentInParent<CanvasSwitcher>()) switcher->SwitchCanvas("OptionsCanvas");
}

// Changes the live table and the rows but serializes nothing, and leaves `initialBindings` alone,
// so RevertChanges can still undo it.
void ControlsCanvas::RestoreDefault() {
    if (KeyboardBindings* table = KeyboardTable()) FillDefaultKeyboardBindings(*table);
    RereadRows();
}

// Each row writes its key to the table before the table is serialized; the other order would store
// the old keys.
void ControlsCanvas::ConfirmChanges() {
    for (const auto& ref : choosers)
        if (ref) ref->RefreshBindings();
    TavlinGame* root = TavlinGame::instance();
    if (InputManager* input = root ? root->inputManager() : nullptr)
        if (InputKeyData* data = input->inputKeyData()) data->SerializeChangedInput();
    Back();
}

void ControlsCanvas::RevertChanges() {
    for (const auto& ref : choosers) {
        InputChooser* row = ref.get();
        if (!row) continue;
        row->chosenKeyCode = initialBindings.Get(row->keyType).value_or(0);
        row->RefreshBindings();
        row->RefreshUI();
    }
    // Rebinding a row takes its key from whatever game key had it, rows or not (Action and
    // Steal share Space): the table the screen opened with is put back whole.
    if (KeyboardBindings* table = KeyboardTable()) *table = initialBindings;
    TavlinGame* root = TavlinGame::instance();
    if (InputManager* input = root ? root->inputManager() : nullptr)
        if (InputKeyData* data = input->inputKeyData()) data->SerializeChangedInput();
    Back();
}

// Compares the live table with the one taken on opening, entry by entry. A key that has since lost
// its binding counts as changed, and a missing table counts as unchanged.
bool ControlsCanvas::isInputChanged() const {
    KeyboardBindings* table = KeyboardTable();
    if (!table) return false;
    for (const KeyBindingTouple& e : initialBindings.entries())
        if (table->Get(e.t1) != e.t2) return true;
    return false;
}

void ControlsCanvas::Update() {
    if (!Util::IsBackClicked() || TavlinGame::isShowingCutscene()) return;
    // A back press in the frame a row is being edited belongs to that row, so it must not close
    // the screen as well.
    for (const auto& ref : choosers)
        if (ref && ref->editingThisFrame()) return;
    MusicEmiter::ClickBackStatic();
    Back();
}

}  // namespace tavlin
