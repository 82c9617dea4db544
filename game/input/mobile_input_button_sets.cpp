// The touch layer's button sets: which game-key buttons a stage and checkpoint show, from the
// two data assets, and the aim buttons that follow the child in control.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "game/characters/character_controler.h"
#include "game/input/mobile_input.h"
#include "game/mechanisms/sling_shot.h"
#include "game/minigames/mirror.h"
#include "game/core/stage_flow.h"

namespace tavlin {
namespace {

bool Lists(const CheckpointInputInfoData& entry, GameKeyTypes key) {
    return std::any_of(entry.inputButtons.begin(), entry.inputButtons.end(),
                       [key](const InputButtonStateInfo& b) { return b.gameKeyType == key; });
}

}  // namespace

// Each asset is fetched until it is there and then kept: a load that gave nothing is tried again
// on the next call, and an empty path is skipped. Since chapters_ is not replaced once set,
// currentCheckpointInputData_ can point into it.
void MobileInput::LoadButtonAssets() {
    if (!chapters_ && !chaptersInputData.empty())
        chapters_ = engine::Resources::Load<ChaptersInputData>(chaptersInputData, "ChaptersInputData");
    if (!buttonStates_ && !inputButtonsData.empty())
        buttonStates_ = engine::Resources::Load<InputButtonsData>(inputButtonsData, "InputButtonsData");
}

// Hiding goes through SetStateOfAvailableButton, so key codes held by on-screen key buttons on the
// same objects are let go as well. Back is hidden by its key because the set need not contain it.
// The clear comes last, as the loop reads the set.
void MobileInput::ResetAllAvailableButtons() {
    for (const TemporaryButton& b : _availableButtons) SetStateOfAvailableButton(b, false);
    SetStateOfTemporaryButton(GameKeyTypes::Back, false);
    _availableButtons.clear();
}

void MobileInput::StopGameplay() {
    isSpecialGameplay = false;
    isOnlyPauseButton = false;
    isSpecialShooting = false;
    IsMultiDirection = false;
    ResetAllAvailableButtons();
}

void MobileInput::LoadButtonOnStart() {
    if (!_availableButtons.empty()) ResetAllAvailableButtons();
    _previousButtons.clear();
    // Stays null unless both lookups below succeed. Without this reset, a failed lookup would
    // leave the previous checkpoint's entry in force.
    currentCheckpointInputData_ = nullptr;

    LoadButtonAssets();
    const StageFlow* loader = StageFlow::instance();
    // With no stage loader both numbers are 0, so the lookup asks for stage 0, checkpoint 0.
    const int stage = loader ? loader->currentLevelIdx() : 0;
    const int checkpoint = loader ? loader->currentCheckpoint() : 0;
    const ChapterInputData* chapter = nullptr;
    if (chapters_) {
        auto it = std::find_if(chapters_->chaptersInputData.begin(), chapters_->chaptersInputData.end(),
                               [stage](const ChapterInputData& c) { return c.id == stage; });
        if (it != chapters_->chaptersInputData.end()) chapter = &*it;
    }
    if (chapter) {
        auto it = std::find_if(chapter->checkpoints.begin(), chapter->checkpoints.end(),
                               [checkpoint](const CheckpointInputInfoData& c) { return c.id == checkpoint; });
        if (it != chapter->checkpoints.end()) currentCheckpointInputData_ = &*it;
    }
    if (!currentCheckpointInputData_) {
        // Everything, Back included, stays hidden: say why rather than fail later. A scene that
        // is no chapter (the credits) has no buttons by design; a chapter missing a checkpoint
        // is a fault of the data.
        std::string why = "No touch buttons for stage " + std::to_string(stage) + " checkpoint " +
                          std::to_string(checkpoint);
        if (chapter)
            engine::Log::Error(why);
        else
            engine::Log::Info(why + " (not a chapter)");
        for (const TemporaryButton& b : temporaryButtons) SetStateOfTemporaryButton(b.gameKeyType, false);
        return;
    }

    // The set holds copies of the authored buttons in the entry's order. A listed key without an
    // authored button is logged and skipped, and the rest still load.
    for (const InputButtonStateInfo& info : currentCheckpointInputData_->inputButtons) {
        if (const TemporaryButton* b = FindTemporaryButton(info.gameKeyType))
            _availableButtons.push_back(*b);
        else
            engine::Log::Error("Button: " + std::string(GameKeyTypesName(info.gameKeyType)) + " not found!");
    }
    // Walks the authored buttons rather than the new set, so that a button left visible from
    // before but not listed now gets hidden.
    for (const TemporaryButton& b : temporaryButtons)
        SetStateOfTemporaryButton(b.gameKeyType, GetStatusOfAvailableButton(b.gameKeyType));
    // Must follow the loop above, which hides Back whenever the entry does not list it.
    SetStateOfTemporaryButton(GameKeyTypes::Back, true);
    // Listing either aim key puts both under the child in control: the call may drop the listed
    // one from the set or add the other. It edits the set, so the set has to be filled first.
    if (Lists(*currentCheckpointInputData_, GameKeyTypes::Aim) || Lists(*currentCheckpointInputData_, GameKeyTypes::AimMirror))
        UpdateAimButtonsState(false);
}

// Picks one child, then sets both aim keys, so one being shown means the other is hidden. The boy
// is taken first if both children are marked controlled. If neither is, a boy near the light still
// counts.
void MobileInput::UpdateAimButtonsState(bool /*isMiniGame*/) {
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    CharacterControler* inControl = nullptr;
    if (boy && boy->myState.isControlled)
        inControl = boy;
    else if (girl && girl->myState.isControlled)
        inControl = girl;
    else if (boy && boy->myState.isNearLight)
        inControl = boy;

    if (!inControl) {
        UpdateAvailableButtons(GameKeyTypes::AimMirror, false);
        UpdateAvailableButtons(GameKeyTypes::Aim, false);
    } else if (inControl == girl) {
        // A missing component counts as unusable and hides the button. The girl cannot be null
        // here, since inControl is not; for the same reason the boy cannot be null in the last
        // branch.
        const SlingShot* sling = girl->GetComponent<SlingShot>();
        UpdateAvailableButtons(GameKeyTypes::Aim, sling && sling->canUse);
        UpdateAvailableButtons(GameKeyTypes::AimMirror, false);
    } else {
        const Mirror* mirror = boy->GetComponent<Mirror>();
        UpdateAvailableButtons(GameKeyTypes::AimMirror, mirror && mirror->canUse);
        UpdateAvailableButtons(GameKeyTypes::Aim, false);
    }
}

// Changes visibility, and releases the keys of what it hides, but leaves _availableButtons as it
// is. Without the asset nothing changes.
void MobileInput::UpdateGameplayButtonsState() {
    LoadButtonAssets();
    if (!buttonStates_) return;
    const StageFlow* loader = StageFlow::instance();
    const int stage = loader ? loader->currentLevelIdx() : 0;
    const int checkpoint = loader ? loader->currentCheckpoint() : 0;
    for (const InputButtonData& entry : buttonStates_->data) {
        // The aim keys depend on the child in control, so the stage table must not override what
        // UpdateAimButtonsState chose.
        if (entry.gameKeyType == GameKeyTypes::Aim || entry.gameKeyType == GameKeyTypes::AimMirror) continue;
        auto it = std::find_if(entry.chapterButtonStates.begin(), entry.chapterButtonStates.end(),
                               [stage](const ChapterButtonState& c) { return c.levelBuildIndex == stage; });
        bool shown = false;
        // An unlockCheckpoint of -1 means the state flag decides for the whole stage. Otherwise
        // the flag is ignored: with unlockCheckpoint 3, the button is hidden at checkpoint 2 and
        // shown from 3 on. A key without a record for this stage stays hidden.
        if (it != entry.chapterButtonStates.end())
            shown = it->unlockCheckpoint == -1 ? it->state : checkpoint >= it->unlockCheckpoint;
        SetStateOfTemporaryButton(entry.gameKeyType, shown);
    }
}

void MobileInput::SetSpecialGameplayStatus(bool status) {
    for (const TemporaryButton& b : _availableButtons) SetStateOfAvailableButton(b, false);
    if (status) {
        // Saved on the first opening only. A second call with true finds the set already emptied,
        // and saving that would lose the gameplay buttons.
        if (!miniGameOpen_) _previousButtons = _availableButtons;
        miniGameOpen_ = true;
        _availableButtons.clear();
        return;
    }
    // Leaving appends the saved set to what is shown now, which is not emptied first.
    if (miniGameOpen_) _availableButtons.insert(_availableButtons.end(), _previousButtons.begin(), _previousButtons.end());
    miniGameOpen_ = false;
    _previousButtons.clear();
    for (const TemporaryButton& b : _availableButtons) SetStateOfAvailableButton(b, true);
}

}  // namespace tavlin
