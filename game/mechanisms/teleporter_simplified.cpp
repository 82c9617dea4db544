/*
 * Runs the plain passage's timed steps, fires an end's actions and turns its state into a save
 * record and back. Wait fires the enter action itself but leaves the move to its callbacks, so
 * whoever starts it decides what happens to the child. The three Fire methods share one rule
 * through TeleporterFireOnce, each with its own spent flag, and those flags travel in the record
 * so that a one-time action stays spent after a load. ProcessSave and RestoreFromSave both go
 * through TeleporterSaveData and must cover the same fields.
 */
#include "game/mechanisms/teleporter_simplified.h"

#include "game/characters/character_controler.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

// The saved form of one end. Linked objects are held as ids, since a reference means nothing in
// text; the plain values default as the component's own do. A field added here also needs its line
// in SaveFields, ProcessSave and RestoreFromSave, or its value is lost between save and load.
struct TeleporterSaveData {
    engine::Vector3 exit_offset, exit_lead_offset, exit_follow_offset, visualButtonOffset;
    StringTouple otherID = StringTouple::Empty;
    bool canMoveWithChest = true, useUpArrow = true, canEnterAlone = true;
    StringTouple actionOnWrongEnterAloneID = StringTouple::Empty, forbiddenCharacterID = StringTouple::Empty,
                 actionOnEnterForbiddenCharacterID = StringTouple::Empty, actionOnEnterID = StringTouple::Empty;
    bool actionOnEnterOneTime = true, _cantPerfomEnterAction = false;
    StringTouple actionOnExitID = StringTouple::Empty;
    bool actionOnExitOneTime = true, _cantPerformExitAction = false;
    StringTouple actionOnFadeOutID = StringTouple::Empty;
    bool actiOnFadeOutOneTime = true, _cantPerformOnFadeOutAction = false;
    float midPause = 1, zoomEnterDuration = 0.25f, zoomExitDuration = 0.25f;
    bool teleportInstantly = false;
    float waitAfterEntry = 0;
    bool teleporterOpen = true;

    // The strings name the fields in the saved text and repeat the members letter for letter, odd
    // spellings included; a changed string would no longer match records already written.
    template <class V> void SaveFields(V& v) {
        v("exit_offset", exit_offset);
        v("exit_lead_offset", exit_lead_offset);
        v("exit_follow_offset", exit_follow_offset);
        v("visualButtonOffset", visualButtonOffset);
        v("otherID", otherID);
        v("canMoveWithChest", canMoveWithChest);
        v("useUpArrow", useUpArrow);
        v("canEnterAlone", canEnterAlone);
        v("actionOnWrongEnterAloneID", actionOnWrongEnterAloneID);
        v("forbiddenCharacterID", forbiddenCharacterID);
        v("actionOnEnterForbiddenCharacterID", actionOnEnterForbiddenCharacterID);
        v("actionOnEnterID", actionOnEnterID);
        v("actionOnEnterOneTime", actionOnEnterOneTime);
        v("_cantPerfomEnterAction", _cantPerfomEnterAction);
        v("actionOnExitID", actionOnExitID);
        v("actionOnExitOneTime", actionOnExitOneTime);
        v("_cantPerformExitAction", _cantPerformExitAction);
        v("actionOnFadeOutID", actionOnFadeOutID);
        v("actiOnFadeOutOneTime", actiOnFadeOutOneTime);
        v("_cantPerformOnFadeOutAction", _cantPerformOnFadeOutAction);
        v("midPause", midPause);
        v("zoomEnterDuration", zoomEnterDuration);
        v("zoomExitDuration", zoomExitDuration);
        v("teleportInstantly", teleportInstantly);
        v("waitAfterEntry", waitAfterEntry);
        v("teleporterOpen", teleporterOpen);
    }
};

// Fires `action` unless `used`; a one-time action then stays used.
void TeleporterFireOnce(GameplayAction* action, bool oneTime, bool& used, engine::GameObject* caller) {
    // With oneTime set, the first call fires and marks used, and the second stops here. Without it
    // this function never sets used, yet a flag loaded as true still blocks. An unset action
    // leaves the flag alone, so one assigned later can still fire.
    if (!action || used) return;
    action->Action(caller);
    if (oneTime) used = true;
}

}  // namespace

bool Teleporter_Simplified::CheckTeleporterOpen(CharacterControler* owner) {
    // Fires at each check of a closed end, as no spent flag guards it; without an owner it still
    // fires, with a null caller.
    if (!teleporterOpen && onTeleporterClosed) onTeleporterClosed->Action(owner ? owner->gameObject() : nullptr);
    return teleporterOpen;
}

void Teleporter_Simplified::FireEnterAction(engine::GameObject* caller) {
    TeleporterFireOnce(actionOnEnter.get(), actionOnEnterOneTime, _cantPerfomEnterAction, caller);
}

void Teleporter_Simplified::FireExitAction(engine::GameObject* caller) {
    TeleporterFireOnce(actionOnExit.get(), actionOnExitOneTime, _cantPerformExitAction, caller);
}

void Teleporter_Simplified::FireFadeOutAction(engine::GameObject* caller) {
    TeleporterFireOnce(actionOnFadeOut.get(), actiOnFadeOutOneTime, _cantPerformOnFadeOutAction, caller);
}

// With the default times the move callback comes 0.25 s after the start and onActionsFinished
// another 0.25 + 0 s later, about 0.5 s in all; midPause plays no part here.
engine::Routine Teleporter_Simplified::Wait(engine::Ref<Teleporter_Simplified> self, engine::Ref<engine::GameObject> caller,
                                            Callback onBeforeTransitionEnter, Callback repositionAndAnimationAfterEnter,
                                            Callback onActionsFinished) {
    if (!self) co_return;
    self->FireEnterAction(caller.get());
    if (onBeforeTransitionEnter) onBeforeTransitionEnter();
    co_await engine::WaitForSeconds{self->zoomEnterDuration};
    if (repositionAndAnimationAfterEnter) repositionAndAnimationAfterEnter();
    // This end may have gone during the wait or the move callback, so self is tested again before
    // its fields are read; if it has, the routine stops without calling onActionsFinished.
    if (!self) co_return;
    // Copied before the next wait, so the last one does not depend on this end still being there.
    const float waitAfter = self->waitAfterEntry;
    co_await engine::WaitForSeconds{self ? self->zoomExitDuration : 0};
    co_await engine::WaitForSeconds{waitAfter};
    if (onActionsFinished) onActionsFinished();
}

std::string Teleporter_Simplified::ProcessSave() {
    TeleporterSaveData r;
    r.exit_offset = exit_offset;
    r.exit_lead_offset = exit_lead_offset;
    r.exit_follow_offset = exit_follow_offset;
    r.visualButtonOffset = visualButtonOffset;
    r.otherID = IdOf(other.get());
    r.canMoveWithChest = canMoveWithChest;
    r.useUpArrow = useUpArrow;
    r.canEnterAlone = canEnterAlone;
    r.actionOnWrongEnterAloneID = IdOf(actionOnWrongEnterAlone.get());
    r.forbiddenCharacterID = IdOf(forbiddenCharacter.get());
    r.actionOnEnterForbiddenCharacterID = IdOf(actionOnEnterForbiddenCharacter.get());
    r.actionOnEnterID = IdOf(actionOnEnter.get());
    r.actionOnEnterOneTime = actionOnEnterOneTime;
    r._cantPerfomEnterAction = _cantPerfomEnterAction;
    r.actionOnExitID = IdOf(actionOnExit.get());
    r.actionOnExitOneTime = actionOnExitOneTime;
    r._cantPerformExitAction = _cantPerformExitAction;
    r.actionOnFadeOutID = IdOf(actionOnFadeOut.get());
    r.actiOnFadeOutOneTime = actiOnFadeOutOneTime;
    r._cantPerformOnFadeOutAction = _cantPerformOnFadeOutAction;
    r.midPause = midPause;
    r.zoomEnterDuration = zoomEnterDuration;
    r.zoomExitDuration = zoomExitDuration;
    r.teleportInstantly = teleportInstantly;
    r.waitAfterEntry = waitAfterEntry;
    r.teleporterOpen = teleporterOpen;
    return RecordText(r);
}

void Teleporter_Simplified::RestoreFromSave(const std::string& savedData) {
    TeleporterSaveData r;
    // Nothing has been assigned yet, so a record that cannot be read leaves the end as it was.
    if (!ReadRecordText(savedData, r, "save of Teleporter_Simplified")) return;
    exit_offset = r.exit_offset;
    exit_lead_offset = r.exit_lead_offset;
    exit_follow_offset = r.exit_follow_offset;
    visualButtonOffset = r.visualButtonOffset;
    // Each saved link is looked up again by its id and replaces the present one.
    // onTeleporterClosed is not in the record and keeps its value.
    other = Resolve<Teleporter_Simplified>(r.otherID);
    canMoveWithChest = r.canMoveWithChest;
    useUpArrow = r.useUpArrow;
    canEnterAlone = r.canEnterAlone;
    actionOnWrongEnterAlone = Resolve<GameplayAction>(r.actionOnWrongEnterAloneID);
    forbiddenCharacter = Resolve<CharacterControler>(r.forbiddenCharacterID);
    actionOnEnterForbiddenCharacter = Resolve<GameplayAction>(r.actionOnEnterForbiddenCharacterID);
    actionOnEnter = Resolve<GameplayAction>(r.actionOnEnterID);
    actionOnEnterOneTime = r.actionOnEnterOneTime;
    // Set straight from the record without firing anything: an action spent before the save stays
    // spent, and one still due can fire later.
    _cantPerfomEnterAction = r._cantPerfomEnterAction;
    actionOnExit = Resolve<GameplayAction>(r.actionOnExitID);
    actionOnExitOneTime = r.actionOnExitOneTime;
    _cantPerformExitAction = r._cantPerformExitAction;
    actionOnFadeOut = Resolve<GameplayAction>(r.actionOnFadeOutID);
    actiOnFadeOutOneTime = r.actiOnFadeOutOneTime;
    _cantPerformOnFadeOutAction = r._cantPerformOnFadeOutAction;
    midPause = r.midPause;
    zoomEnterDuration = r.zoomEnterDuration;
    zoomExitDuration = r.zoomExitDuration;
    teleportInstantly = r.teleportInstantly;
    waitAfterEntry = r.waitAfterEntry;
    teleporterOpen = r.teleporterOpen;
}

}  // namespace tavlin
