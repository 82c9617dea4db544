#pragma once
// CharacterSave: a child at the save: place, parent, flags, state (class name plus its save
// text), camera, fill, tool, inverse-kinematics mixes and layer. Its nearby objects are saved
// but not put back.
// Keys: controlerID, idParentTransform, position, lightGeneratorEnabled, fill, inPair,
// canChangeTo, lastCharacterState, nearbyObjects, cameraId, canUseSling, col, stateName,
// stateJson, ikConstraintMixes, upperBodyAnimName.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "game/characters/character_state.h"
#include "game/save/save_nearby_objects.h"
#include "game/save/save_record.h"
#include "game/save/save_restorable.h"
#include "game/save/string_touple.h"

namespace tavlin {

class CharacterControler;

// The flag record inside a child's record: its 34 keys in field order.
void to_json(engine::ordered_json& j, const CharacterState& s);
void from_json(const engine::ordered_json& j, CharacterState& s);

struct CharacterSave : ISaveRestorable {
    static constexpr const char* kLampOff = "B_LATARKA_TO_B_IDLE_STAND_01";
    static constexpr const char* kLampOn = "B_IDLE_STAND_01_TO_B_LATARKA2";

    StringTouple controlerID;
    StringTouple idParentTransform;  // Empty for the scene root
    engine::Vector3 position;        // world position
    bool lightGeneratorEnabled = false;
    float fill = 0;
    bool inPair = false;
    bool canChangeTo = false;
    CharacterState lastCharacterState;
    SaveNearbyObjects nearbyObjects;
    StringTouple cameraId;
    bool canUseSling = false;
    int col = 0;                     // the child's layer
    std::string stateName;           // "" when the state has no save text
    std::string stateJson;
    std::vector<float> ikConstraintMixes;
    std::string upperBodyAnimName;

    CharacterSave() = default;
    CharacterSave(CharacterControler* controler, const std::string& gosId, const std::string& id);

    template <class V> void SaveFields(V& v) {
        v("controlerID", controlerID);
        v("idParentTransform", idParentTransform);
        v("position", position);
        v("lightGeneratorEnabled", lightGeneratorEnabled);
        v("fill", fill);
        v("inPair", inPair);
        v("canChangeTo", canChangeTo);
        v("lastCharacterState", lastCharacterState);
        v("nearbyObjects", nearbyObjects);
        v("cameraId", cameraId);
        v("canUseSling", canUseSling);
        v("col", col);
        v("stateName", stateName);
        v("stateJson", stateJson);
        v("ikConstraintMixes", ikConstraintMixes);
        v("upperBodyAnimName", upperBodyAnimName);
    }
    void Restore() override;
    const char* className() const override { return "CharacterSave"; }
};

}  // namespace tavlin
