/*
 * Turns an action's base checkpoint record into JSON and back. GameplayAction::ProcessSave writes
 * through ToJson, and ParseSave reads through ReadJson before RestoreBase copies the fields into
 * the action.
 */
#include "game/scripting/gameplay_action_save_data.h"

namespace tavlin {

engine::ordered_json GameplayActionSaveData::ToJson() const {
    engine::ordered_json j = engine::ordered_json::object();
    j["usedAtleastOnce"] = usedAtleastOnce;
    j["used"] = used;
    j["timesUsed"] = timesUsed;
    j["currentTime"] = currentTime;
    j["checkForNext"] = checkForNext;
    j["oneTime"] = oneTime;
    j["wasOneTimeSet"] = wasOneTimeSet;
    j["objectUsingId"] = objectUsingId;
    return j;
}

bool GameplayActionSaveData::ReadJson(const engine::ordered_json& j, std::string_view context) {
    // A false here travels through ParseSave, so RestoreFromSave returns before touching the
    // action's fields.
    if (!engine::ExpectObject(j, context)) return false;
    engine::ReadKey(j, "usedAtleastOnce", usedAtleastOnce, context);
    engine::ReadKey(j, "used", used, context);
    engine::ReadKey(j, "timesUsed", timesUsed, context);
    engine::ReadKey(j, "currentTime", currentTime, context);
    engine::ReadKey(j, "checkForNext", checkForNext, context);
    engine::ReadKey(j, "oneTime", oneTime, context);
    // A record without this key leaves the default false, which makes RestoreBase keep the
    // authored oneTime.
    engine::ReadKey(j, "wasOneTimeSet", wasOneTimeSet, context);
    engine::ReadKey(j, "objectUsingId", objectUsingId, context);
    return true;
}

}  // namespace tavlin
