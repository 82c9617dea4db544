/*
 * Holds the panel as a flat list of cell values, row after row, beside an equally long list of the
 * tile objects standing on those cells. InitGame checks the values and builds the tiles and lamps
 * from them. A handle's input enters at MoveFrom, which picks the tile next to the empty space,
 * and Move slides it and blocks further input. When the slide ends, UnblockAfterAnimation brings
 * the lamps up to date, runs the column actions and ends the puzzle if no lamp burns. Restoring a
 * save swaps the values and goes through InitGame again.
 */
#include "game/minigames/mega_computer.h"

#include <algorithm>

#include "engine/animation/tweens.h"
#include "engine/core/log.h"
#include "engine/scene/prefab.h"
#include "engine/sound/sound_engine.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_mega_computer_turn.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_controler.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

constexpr const char* kMegaComputerMoveSound = "Play_070_computer_change";
constexpr const char* kMegaComputerMoveTween = "MegaComputerMove";

// The next tile of a kind in this walk: the kept one, or a new copy of the template.
engine::GameObject* MegaComputerTile(std::vector<engine::Ref<engine::GameObject>>& kept, size_t& taken,
                                     engine::GameObject* tile, engine::Transform* machine) {
    // Tiles made by an earlier layout are used again, so laying out after a restore does not need
    // a fresh copy for every cell.
    if (taken < kept.size() && kept[taken]) return kept[taken++].get();
    if (!tile) return nullptr;
    engine::GameObject* copy = engine::Instantiate(tile, machine);
    if (!copy) return nullptr;
    copy->SetActive(true);
    kept.emplace_back(copy);
    ++taken;
    return copy;
}

void MegaComputerLamp(engine::GameObject* lamp, bool on) {
    if (lamp) lamp->SetActive(on);
}

}  // namespace

void MegaComputer::Awake() { InitGame(); }

engine::Vector3 MegaComputer::CellPosition(int column, int row) const {
    return transform()->position() + engine::Vector3{topLeftGridPosition.x + gridSpacing.x * static_cast<float>(column),
                                                     topLeftGridPosition.y + gridSpacing.y * static_cast<float>(row), 0};
}

std::string MegaComputer::GridFault(const std::vector<int>& values, const std::vector<int>& substitutes) const {
    // The number of substitutes sets the number of columns: 9 values with 3 substitutes make 3
    // rows. The test for zero columns has to come first, because the remainder below would
    // otherwise divide by zero.
    const size_t cols = substitutes.size();
    if (cols == 0 || values.empty() || values.size() % cols != 0) return "does not fill its columns";
    if (topLights.size() < cols) return "has fewer lamps than columns";
    if (std::count(values.begin(), values.end(), -1) != 1) return "has not exactly one empty cell";
    return {};
}

void MegaComputer::InitGame() {
    const std::string fault = GridFault(buttonValues, firstRowSubstitutes);
    if (!fault.empty()) {
        // With this flag down MoveFrom ignores all input, so no move ever indexes a grid that
        // failed the check.
        laidOut_ = false;
        engine::Log::Error("MegaComputer '" + gameObject()->name() + "': the grid " + fault + "; nothing is laid out");
        return;
    }
    laidOut_ = true;
    buttons.assign(buttonValues.size(), nullptr);
    // Lamps are only set here; the column actions stay silent, both at the start and after a
    // restore.
    for (int c = 0; c < columns(); ++c) MegaComputerLamp(topLights[c].get(), ShouldColumnBeLit(c));
    size_t taken1 = 0, taken0 = 0;
    for (int c = 0; c < columns(); ++c) {
        for (int r = 0; r < rows(); ++r) {
            // Cells are numbered along the rows: with 3 columns, column 2 of row 1 is index 5.
            const size_t i = static_cast<size_t>(c + r * columns());
            engine::GameObject* tile = nullptr;
            if (buttonValues[i] == 1) tile = MegaComputerTile(buttons1, taken1, button1.get(), transform());
            else if (buttonValues[i] == 0) tile = MegaComputerTile(buttons0, taken0, button0.get(), transform());
            else {
                // A value other than 1 or 0 leaves the cell without a tile. The position of the
                // empty space is taken from the grid itself, so it replaces the row and column
                // that a save brought along.
                currentEmptySpaceColumn = c;
                currentEmptySpaceRow = r;
            }
            if (tile) tile->transform()->SetPosition(CellPosition(c, r));
            buttons[i] = tile;
        }
    }
}

bool MegaComputer::ShouldColumnBeLit(int columnIndex) const {
    if (columnIndex < 0 || columnIndex >= columns() || columnIndex >= static_cast<int>(buttonValues.size())) return false;
    // Row 0 comes first in the list, so a column's number is also the index of its top cell. With
    // the default values column 2 has -1 on top, its substitute is 0 and its lamp stays dark.
    int value = buttonValues[columnIndex];
    if (value == -1) value = firstRowSubstitutes[columnIndex];
    return value == 1;
}

void MegaComputer::MoveFrom(GameKeyTypes direction) {
    // A slide in progress blocks the next one, so there is at most one moving tile and one pending
    // lamp update.
    if (blocked || !laidOut_) return;
    const int c = currentEmptySpaceColumn, r = currentEmptySpaceRow;
    switch (direction) {
        // The direction is the way the tile travels, not the empty space: Up takes the tile from
        // the next row, which lies below when the y spacing is negative. At an edge with no such
        // neighbour nothing happens and no block is set.
        case GameKeyTypes::Up: if (r < rows() - 1) Move(c, r + 1); break;
        case GameKeyTypes::Down: if (r > 0) Move(c, r - 1); break;
        case GameKeyTypes::Left: if (c < columns() - 1) Move(c + 1, r); break;
        case GameKeyTypes::Right: if (c > 0) Move(c - 1, r); break;
        default: break;
    }
}

void MegaComputer::Move(int fromColumn, int fromRow) {
    blocked = true;
    engine::SoundEngine::PostEvent(kMegaComputerMoveSound, gameObject());
    const size_t from = static_cast<size_t>(fromColumn + fromRow * columns());
    const size_t empty = static_cast<size_t>(currentEmptySpaceColumn + currentEmptySpaceRow * columns());
    engine::GameObject* tile = buttons[from].get();
    engine::TweenOptions o;
    o.name = kMegaComputerMoveTween;
    o.duration = buttonMovementTime;
    o.ease = buttonMovementEaseType;
    // The machine may be gone when the slide ends, so the callback holds a reference it can test
    // instead of a bare pointer.
    engine::Ref<MegaComputer> self = this;
    o.onComplete = [self] {
        if (self) self->UnblockAfterAnimation();
    };
    if (tile) engine::tweens::MoveTo(tile->transform(), CellPosition(currentEmptySpaceColumn, currentEmptySpaceRow), o);
    else engine::tweens::Runner().Timer(buttonMovementTime, o.onComplete, false, kMegaComputerMoveTween);
    // The grid changes at once, while the tile is still on its way, so a save made during the
    // slide already holds the new position. With the default values, Up copies the 0 at index 5 to
    // index 2, and index 5 becomes the empty cell.
    buttons[empty] = buttons[from];
    buttonValues[empty] = buttonValues[from];
    buttons[from] = nullptr;
    buttonValues[from] = -1;
    currentEmptySpaceColumn = fromColumn;
    currentEmptySpaceRow = fromRow;
}

void MegaComputer::UnblockAfterAnimation() {
    blocked = false;
    bool anyOn = false;
    for (int c = 0; c < columns() && c < static_cast<int>(topLights.size()); ++c) {
        const bool on = ShouldColumnBeLit(c);
        anyOn = anyOn || on;
        engine::GameObject* lamp = topLights[c].get();
        // Only a lamp that really changes runs its column's action. A missing lamp runs none, yet
        // its column still counts towards whether anything is lit.
        if (!lamp || lamp->activeSelf() == on) continue;
        lamp->SetActive(on);
        const auto& actions = on ? actionsColumnOn : actionsColumnOff;
        if (c < static_cast<int>(actions.size()) && actions[c]) actions[c]->Action(gameObject());
    }
    if (anyOn) return;
    if (allTurnedDownAction) allTurnedDownAction->Action(gameObject());
    // A child is switched only if it is still in the turning state, so one that has gone on to
    // something else is left alone. The controlled child may walk again and the other one waits.
    CharacterControler* controlled = CharacterControler::GetCurrentCharacter();
    CharacterControler* other = controlled ? controlled->getOtherCharacter() : nullptr;
    if (controlled && controlled->IsInState<State_MegaComputer_Turn>() && controlled->stateMachine)
        controlled->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    if (other && other->IsInState<State_MegaComputer_Turn>() && other->stateMachine)
        other->stateMachine->SwitchState(std::make_shared<State_Wait>());
}

std::string MegaComputer::ProcessSave() {
    SaveSlug r;
    r.buttonValues = buttonValues;
    r.firstRowSubstitutes = firstRowSubstitutes;
    r.currentEmptySpaceRow = currentEmptySpaceRow;
    r.currentEmptySpaceColumn = currentEmptySpaceColumn;
    return RecordText(r);
}

void MegaComputer::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    SaveSlug r;
    if (!ReadRecordText(savedData, r, "save of MegaComputer")) return;
    // The saved grid is checked before any member is touched, so a rejected save leaves the
    // present puzzle playable as it was.
    const std::string fault = GridFault(r.buttonValues, r.firstRowSubstitutes);
    if (!fault.empty()) {
        engine::Log::Error("MegaComputer '" + gameObject()->name() + "': the saved grid " + fault +
                           "; the present grid stays");
        return;
    }
    // A slide still running would go on moving its tile after the new layout has placed it, so it
    // is stopped first. The block is then lifted here rather than left to the end of that slide.
    engine::tweens::Runner().KillByName(kMegaComputerMoveTween);
    blocked = false;
    buttonValues = r.buttonValues;
    firstRowSubstitutes = r.firstRowSubstitutes;
    currentEmptySpaceRow = r.currentEmptySpaceRow;
    currentEmptySpaceColumn = r.currentEmptySpaceColumn;
    InitGame();
}

}  // namespace tavlin
