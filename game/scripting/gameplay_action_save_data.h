#pragma once
// GameplayActionSaveData: an action's checkpoint record. Keys in this order:
//   usedAtleastOnce, used, timesUsed, currentTime, checkForNext, oneTime, wasOneTimeSet,
//   objectUsingId
// Actions that save more derive their record from this one, build the base part from
// GameplayAction::GetSave() through the copy, and append their own keys after these eight.
#include <string_view>

#include "engine/io/json.h"
#include "game/save/string_touple.h"

namespace tavlin {

struct GameplayActionSaveData {
    bool usedAtleastOnce = false;
    bool used = false;
    float timesUsed = 0;
    float currentTime = 0;
    bool checkForNext = false;
    bool oneTime = false;
    bool wasOneTimeSet = false;    // the record carries `oneTime`; records written here always do
    StringTouple objectUsingId;    // the caller's object; Empty when there was none

    GameplayActionSaveData() = default;
    GameplayActionSaveData(const GameplayActionSaveData&) = default;
    GameplayActionSaveData& operator=(const GameplayActionSaveData&) = default;
    virtual ~GameplayActionSaveData() = default;

    // The eight base keys; derived records add theirs after them.
    virtual engine::ordered_json ToJson() const;
    // Takes every present key of an object; a key of the wrong type is logged with the
    // context and keeps its value. False when j is not an object.
    virtual bool ReadJson(const engine::ordered_json& j, std::string_view context);
};

}  // namespace tavlin
