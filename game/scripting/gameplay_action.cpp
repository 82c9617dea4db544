#include "game/scripting/gameplay_action.h"

#include "engine/core/log.h"
#include "game/core/player_arrest.h"
#include "game/core/update_manager.h"
#include "game/save/reference_table.h"

namespace tavlin {

void GameplayAction::Action(engine::GameObject* caller) {
    if (stopIfArrested && PlayerArrest::arrest) return;
    // Past the limit the whole chain unwinds: every call still on the way returns at once, so
    // the error is logged once and a loop that branches cannot keep running below the limit.
    if (chainStopped_) return;
    if (callDepth_ >= kMaxCallDepth) {
        chainStopped_ = true;
        engine::Log::Error("Gameplay action '" + name() + "' (" + tag +
                           ") was fired too deep inside other actions; a chain without delay leads back "
                           "into itself. The chain stops here.");
        return;
    }
    objectUsing = caller;
    if (!isActiveAndEnabled()) return;

    struct DepthGuard {
        DepthGuard() { ++callDepth_; }
        ~DepthGuard() {
            if (--callDepth_ == 0) chainStopped_ = false;  // the outermost call has returned
        }
    } depth;

    if (!used) {
        if (logging && engine::Log::Enabled(engine::LogType::Warning)) engine::Log::Warning("Performing action: " + tag);
        PerformedAction();
        timesUsed += 1;
        // Indexes, not iterators: a hook may fire this action again.
        for (size_t i = 0; i < timesUsedAfter.size(); ++i) {
            if (timesUsed != static_cast<float>(timesUsedAfter[i])) continue;
            if (i >= timesUsedAction.size()) continue;
            if (GameplayAction* hook = timesUsedAction[i].get()) hook->Action(caller);
        }
        // Read after the effect and the hooks: an effect that clears it stops the chain here.
        bool goOn = useNext;
        usedAtleastOnce = true;
        if (goOn) {
            if (timeUntilNextAction != 0) {
                // Pending; currentTime is not reset, so firing again neither restarts nor
                // duplicates the countdown.
                checkForNext = true;
            } else {
                if (GameplayAction* next = nextAction.get()) next->Action(objectUsing.get());
                checkForNext = false;
            }
        }
    }
    // After the chain has returned: a chain leading back here within this call runs it again.
    if (oneTime) used = true;
}

void GameplayAction::ExecuteStep(float dt) {
    if ((stopIfArrested && PlayerArrest::arrest) || !checkForNext) return;
    currentTime += dt;
    if (currentTime < timeUntilNextAction) return;
    if (useNext)
        if (GameplayAction* next = nextAction.get()) next->Action(objectUsing.get());
    checkForNext = false;
    currentTime = 0;
}

GameplayActionSaveData GameplayAction::GetSave() const {
    GameplayActionSaveData save;
    save.usedAtleastOnce = usedAtleastOnce;
    save.used = used;
    save.timesUsed = timesUsed;
    save.currentTime = currentTime;
    save.checkForNext = checkForNext;
    save.oneTime = oneTime;
    save.wasOneTimeSet = true;
    ReferenceTable* table = ReferenceTable::instance();
    engine::GameObject* caller = objectUsing.get();
    save.objectUsingId = (table && caller) ? table->GetIdByReference(caller->transform()) : StringTouple::Empty;
    return save;
}

std::string GameplayAction::ProcessSave() { return engine::DumpJson(GetSave().ToJson()); }

bool GameplayAction::ParseSave(const std::string& savedData, GameplayActionSaveData& into) const {
    std::string source = "save of action '" + name() + "'";
    auto j = engine::ParseJson(savedData, source);
    if (!j) return false;
    return into.ReadJson(*j, source);
}

void GameplayAction::RestoreFromSave(const std::string& savedData) {
    StopAllRoutines();
    if (savedData.empty()) return;
    GameplayActionSaveData save;
    if (!ParseSave(savedData, save)) return;
    RestoreBase(save);
}

void GameplayAction::RestoreBase(const GameplayActionSaveData& save) {
    usedAtleastOnce = save.usedAtleastOnce;
    used = save.used;
    timesUsed = save.timesUsed;
    currentTime = save.currentTime;
    checkForNext = save.checkForNext;
    engine::Component* callerTransform = nullptr;
    if (ReferenceTable* table = ReferenceTable::instance()) callerTransform = table->GetReferenceById(save.objectUsingId);
    objectUsing = callerTransform ? callerTransform->gameObject() : nullptr;
    // Records from before the flag was saved keep the authored value.
    if (save.wasOneTimeSet) oneTime = save.oneTime;
    if (logging)
        engine::Log::Info("Restored action: " + tag + ", run " + std::to_string(static_cast<int>(timesUsed)) +
                          " times" + (checkForNext ? ", next step pending" : ""));
}

void GameplayAction::OnEnable() {
    if (managerId >= 0) return;
    UpdateManager* manager = UpdateManager::instance();
    managerId = manager->Register(this, true);
    if (managerId >= 0) manager_ = manager;
}

void GameplayAction::OnDisable() { Unregister(); }
void GameplayAction::OnDestroy() { Unregister(); }

void GameplayAction::Unregister() {
    if (managerId < 0) return;
    // Only the manager that handed out the slot frees it; a replaced manager's slots are gone.
    if (UpdateManager* manager = manager_.get()) manager->Remove(managerId);
    manager_ = nullptr;
    managerId = -1;
}

void GameplayAction::OnUpdateSlotRefused() {
    // The object's name alone, right before the manager's overflow text, so the line pair
    // points at the scene object.
    engine::Log::Error(name());
}

}  // namespace tavlin
