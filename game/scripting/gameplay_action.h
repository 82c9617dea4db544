#pragma once
// GameplayAction: the base of every scripted action (the GA_ family). Action(caller) decides
// whether the action runs, runs the effect PerformedAction(), fires the hooks bound to the use
// count just reached and passes the call on to `nextAction`, at once or after
// `timeUntilNextAction` seconds counted by the update manager while the action is enabled.
// Its use counts, pending delay and caller are saved at checkpoints.
//
// Derived actions list their own authored fields after the base ones:
//   template <class V> void Fields(V& v) { GameplayAction::Fields(v); v("target", target); }
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/manual_update.h"
#include "game/core/save_state.h"
#include "game/scripting/gameplay_action_save_data.h"

namespace tavlin {

class UpdateManager;

class GameplayAction : public engine::Behaviour, public IManualUpdate, public ISaveState {
public:
    // Calls nested deeper than this (a chain with no delay that leads back into itself) stop
    // with an error instead of running out of stack.
    static constexpr int kMaxCallDepth = 4096;

    // Authored.
    bool oneTime = false;               // after its first run the action never runs again
    float timeUntilNextAction = 0;      // seconds before the chain goes on; 0: at once
    // Run time.
    float currentTime = 0;              // seconds counted towards timeUntilNextAction
    float timesUsed = 0;                // runs so far (a whole number)
    bool used = false;                  // the one-time action has run
    // Authored; an effect may clear it to stop the chain at this run.
    bool useNext = true;                // the chain goes on to nextAction
    bool checkForNext = false;          // a delayed continuation is pending
    engine::Ref<GameplayAction> nextAction;
    engine::Ref<engine::GameObject> objectUsing;  // caller of the last call past the arrest test
    bool usedAtleastOnce = false;
    // Authored hooks: the action at position i fires when timesUsed reaches timesUsedAfter[i].
    std::vector<int> timesUsedAfter;
    std::vector<engine::Ref<GameplayAction>> timesUsedAction;
    bool stopIfArrested = false;        // dead while a child is arrested
    std::string tag;                    // label for the log line
    bool logging = false;               // log every run
    int managerId = -1;                 // update-manager slot; -1 when not registered

    template <class V> void Fields(V& v) {
        v("oneTime", oneTime);
        v("timeUntilNextAction", timeUntilNextAction);
        v("useNext", useNext);
        v("nextAction", nextAction);
        v("timesUsedAfter", timesUsedAfter);
        v("timesUsedAction", timesUsedAction);
        v("stopIfArrested", stopIfArrested);
        v("tag", tag);
        v("logging", logging);
    }

    // Fires the action on behalf of `caller` (a scene object, as a rule a child, or none).
    void Action(engine::GameObject* caller);

    // The delay countdown, stepped by the update manager.
    void ExecuteStep(float dt) override;
    // The effect; the base does nothing.
    virtual void PerformedAction() {}
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    GameplayActionSaveData GetSave() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdateSlotRefused() override;

protected:
    // For derived records: parses savedData into `into` (a record derived from the base one),
    // logging bad text with this action's name; false when there is nothing to take.
    bool ParseSave(const std::string& savedData, GameplayActionSaveData& into) const;
    // Takes the base fields of a parsed record: counts, pending delay, caller, and `oneTime`
    // only when the record carries it.
    void RestoreBase(const GameplayActionSaveData& save);

private:
    void Unregister();

    engine::Ref<UpdateManager> manager_;  // the manager that holds managerId
    static inline int callDepth_ = 0;
    static inline bool chainStopped_ = false;  // the running chain went too deep
};

}  // namespace tavlin
