#pragma once
// GA_Get_On_Bike: puts the acting child on the scooter and starts the lone chase. The chase
// keeps its lane permissions and its camera focus here, so the action's record carries them.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class GA_Get_On_Bike : public GameplayAction {
public:
    // Keys in order: baseData, rows, focus.
    struct SaveData {
        std::string baseData;
        std::vector<bool> rows;
        float focus = 0;
        template <class V> void SaveFields(V& v) {
            v("baseData", baseData);
            v("rows", rows);
            v("focus", focus);
        }
    };
    static std::vector<bool> DefaultRows() { return {false, true, true, true, false, false, false, false}; }

    engine::Ref<engine::GameObject> truckSprite;
    engine::Ref<engine::GameObject> cameraPoint;  // handed on to the crash
    engine::Ref<engine::GameObject> bike;
    engine::Ref<engine::GameObject> girl;
    float focus = 0;
    std::vector<bool> rows = DefaultRows();  // entry k-1 allows lane k

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("truckSprite", truckSprite);
        v("cameraPoint", cameraPoint);
        v("bike", bike);
        v("girl", girl);
        v("focus", focus);
        v("rows", rows);
    }

    // Lane k may be entered (k 1 to 7; an entry missing from a short list counts as barred).
    bool RowAllowed(int k) const { return k >= 1 && k <= static_cast<int>(rows.size()) && rows[static_cast<size_t>(k - 1)]; }

    void PerformedAction() override;
    std::string ProcessSave() override;
    // A `rows` list not 8 long is padded with barred lanes or cut, with an error logged.
    void RestoreFromSave(const std::string& savedData) override;
};

}  // namespace tavlin
