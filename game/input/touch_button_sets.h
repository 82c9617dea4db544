#pragma once
// The data assets that decide which touch buttons a stage shows (resources under
// data/resources/input/):
//   ChaptersInputData  per stage (ChapterInputData.id = build index) and checkpoint
//                      (CheckpointInputInfoData.id = checkpoint key): the buttons listed there
//                      are the set shown when loading ends or a checkpoint is restored;
//   InputButtonsData   per game key, per stage: shown from the start (unlockCheckpoint -1 and
//                      state) or from a checkpoint on.
#include <vector>

#include "game/input/game_key_types.h"

namespace tavlin {

struct InputButtonStateInfo {
    GameKeyTypes gameKeyType = GameKeyTypes::None;
    template <class V> void Fields(V& v) { v("gameKeyType", gameKeyType); }
};

struct CheckpointInputInfoData {
    int id = 0;  // checkpoint key, 0 for the stage start
    std::vector<InputButtonStateInfo> inputButtons;
    template <class V> void Fields(V& v) {
        v("id", id);
        v("inputButtons", inputButtons);
    }
};

struct ChapterInputData {
    int id = 0;  // build index of the stage
    std::vector<CheckpointInputInfoData> checkpoints;
    template <class V> void Fields(V& v) {
        v("id", id);
        v("checkpoints", checkpoints);
    }
};

struct ChaptersInputData {
    std::vector<ChapterInputData> chaptersInputData = std::vector<ChapterInputData>(18);
    template <class V> void Fields(V& v) { v("chaptersInputData", chaptersInputData); }
};

struct ChapterButtonState {
    int levelBuildIndex = 0;
    int unlockCheckpoint = -1;  // -1: `state` decides; otherwise shown from this checkpoint on
    bool state = false;
    template <class V> void Fields(V& v) {
        v("levelBuildIndex", levelBuildIndex);
        v("unlockCheckpoint", unlockCheckpoint);
        v("state", state);
    }
};

struct InputButtonData {
    GameKeyTypes gameKeyType = GameKeyTypes::None;
    std::vector<ChapterButtonState> chapterButtonStates = std::vector<ChapterButtonState>(18);
    template <class V> void Fields(V& v) {
        v("gameKeyType", gameKeyType);
        v("chapterButtonStates", chapterButtonStates);
    }
};

struct InputButtonsData {
    std::vector<InputButtonData> data;
    template <class V> void Fields(V& v) { v("data", data); }
};

// Of the same family; nothing reads it.
struct CheckpointInputData {
    int id = 0;
    bool state = false;
    template <class V> void Fields(V& v) {
        v("id", id);
        v("state", state);
    }
};

}  // namespace tavlin
