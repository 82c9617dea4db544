/*
 * Hands the acting child over to a new ride state that receives this action, and saves and
 * restores the action's lanes and focus. The base action's save is nested as text inside this one,
 * so each level reads only its own part.
 */
#include "game/actions/ga_get_on_bike.h"

#include <memory>

#include "engine/core/log.h"
#include "game/characters/character_controler.h"
#include "game/rides/ride_steps.h"
#include "game/rides/state_bike.h"
#include "game/save/save_record.h"

namespace tavlin {

void GA_Get_On_Bike::PerformedAction() {
    engine::GameObject* user = objectUsing.get();
    CharacterControler* child = user ? user->GetComponent<CharacterControler>() : nullptr;
    if (!child || !child->stateMachine) {
        engine::Log::Error("GA_Get_On_Bike on '" + name() + "' has no child to put on the scooter");
        return;
    }
    if (engine::GameObject* scooter = bike.get()) scooter->transform()->SetParent(child->transform(), true);
    child->stateMachine->SwitchState(std::make_shared<State_Bike>(this));
}

std::string GA_Get_On_Bike::ProcessSave() { return RecordText(SaveData{GameplayAction::ProcessSave(), rows, focus}); }

void GA_Get_On_Bike::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    SaveData save;
    // An unreadable record leaves before anything is changed, so base state, lanes and focus stay
    // as they are.
    if (!ReadRecordText(savedData, save, "save of action '" + name() + "'")) return;
    GameplayAction::RestoreFromSave(save.baseData);
    // A list of five gains three barred lanes; a list of ten loses its last two.
    if (save.rows.size() != ride::kLaneFlags) {
        engine::Log::Error("save of action '" + name() + "': rows holds " + std::to_string(save.rows.size()) +
                           " lanes, not 8; the list is padded with barred lanes or cut");
        save.rows.resize(ride::kLaneFlags, false);
    }
    rows = save.rows;
    focus = save.focus;
}

}  // namespace tavlin
