/*
 * Carries out switching, removal and spawning for gameplay actions, whose effects start in
 * PerformedAction and may work on objectUsing, the object that triggered the use. Both destroy
 * actions pick a target and hand it to DestroyTarget. Both off-screen spawners copy their settings
 * into an OutsideScreenSpawn, which fetches a pooled object and places it beside the camera's
 * view. They differ in timing: one spawns on use and refuses during its cooldown, while the other
 * is started by a use and goes on spawning from ExecuteStep until its limit or a stop. Both keep
 * their timer state in their saves.
 */
#include "game/actions/enable_spawn_actions.h"

#include <climits>

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/scene/prefab.h"
#include "game/camera/pelvorn.h"
#include "game/camera/trip_camera.h"
#include "game/characters/character_controler.h"
#include "game/characters/vertical_movement.h"
#include "game/enemies/enemy_controller.h"
#include "game/mechanisms/item_behavior.h"
#include "game/pools/spawnable_referring_target.h"
#include "game/save/save_record.h"

namespace tavlin {
namespace {

// Empty references are skipped silently here and in the two helpers below, so the lists may
// contain them.
template <class List> void EnableSwitchComponents(const List& list, bool value) {
    for (const auto& c : list)
        if (engine::Component* component = c.get()) component->SetEnabled(value);
}

// Flips every component by its own flag, so a mixed list stays mixed with the roles swapped, and a
// component listed twice ends as it began.
template <class List> void EnableToggleComponents(const List& list) {
    for (const auto& c : list)
        if (engine::Component* component = c.get()) component->SetEnabled(!component->enabled());
}

template <class List> void EnableSwitchObjects(const List& list, bool value) {
    for (const auto& t : list)
        if (engine::Transform* transform = t.get()) transform->gameObject()->SetActive(value);
}

}  // namespace

// An empty object target is logged and skipped while the rest still run; empty component entries
// pass without a message.
void GA_Enable::PerformedAction() {
    for (const auto& t : targets) {
        engine::Transform* transform = t.get();
        if (!transform) {
            engine::Log::Warning("There is a null target in: " + name());
            continue;
        }
        transform->gameObject()->SetActive(!transform->gameObject()->activeSelf());
    }
    EnableToggleComponents(targetsmono);
    EnableToggleComponents(targetsother);
}

void GA_Enable_False::PerformedAction() {
    if (useObjectThatTriggered)
        if (engine::GameObject* caller = objectUsing.get()) {
            caller->SetActive(false);
            // The enabled flag is separate from the object's active flag, so this script stays off
            // even if the object alone is switched on again later.
            if (auto* script = caller->GetComponent<engine::Behaviour>()) script->SetEnabled(false);
        }
    EnableSwitchObjects(targets, false);
    EnableSwitchComponents(targetsmono, false);
    EnableSwitchComponents(targetsother, false);
}

void GA_Enable_True::PerformedAction() {
    // The caller joins the list before the switch below, so this same use already turns it on.
    if (targetIsObjectThatUses)
        if (engine::GameObject* caller = objectUsing.get()) targets.emplace_back(caller->transform());
    EnableSwitchObjects(targets, true);
    EnableSwitchComponents(targetsmono, true);
    EnableSwitchComponents(targetsother, true);
}

// With useObjectUsingAsTarget the caller replaces the stored target. A use without a caller then
// empties it, and DestroyTarget does nothing.
void GA_Destroy::PerformedAction() {
    if (useObjectUsingAsTarget) {
        engine::GameObject* caller = objectUsing.get();
        target = caller ? caller->transform() : nullptr;
    }
    DestroyTarget(target.get());
}

// Refuses first, then ends contacts, then removes. An enemy whose current state has canChangeFrom
// false is left untouched, even with destroyForGood set; one without a state machine or a current
// state is not held back by this check.
void GA_Destroy::DestroyTarget(engine::Transform* t) {
    if (!t) return;
    engine::GameObject* object = t->gameObject();
    if (auto* enemy = object->GetComponent<EnemyController>()) {
        const auto* present = enemy->stateMachine ? enemy->stateMachine->currentMachineState().get() : nullptr;
        if (present && !present->canChangeFrom) return;
    }
    // Prompts and contacts tied to the object's zones go with it.
    for (engine::Collider2D* collider : object->GetComponentsInChildren<engine::Collider2D>()) {
        if (!collider->enabled()) continue;
        // Either character may be in contact with the zone, so both are told; a missing one is
        // skipped. This has to come before the removal below, while the colliders can still be
        // found.
        for (CharacterControler* child : {CharacterControler::boy.get(), CharacterControler::girl.get()})
            if (child) child->iAmTriggeredExit(collider);
    }
    if (destroyForGood) {
        engine::Destroy(object);
        return;
    }
    if (object->CompareTag("Stone") || object->CompareTag("Bullet")) engine::Destroy(object);
    if (auto* pooled = object->GetComponent<IPoolable>()) pooled->ReturnToPool();
    if (auto* item = object->GetComponent<ItemBehavior>()) item->OnDestroy();
    // Comes last and without a condition, so an object with neither a pool nor an item component
    // is still switched off.
    object->SetActive(false);
}

void GA_DestroyParent::PerformedAction() {
    if (useObjectUsingAsTarget) {
        engine::GameObject* caller = objectUsing.get();
        target = caller ? caller->transform() : nullptr;
    }
    engine::Transform* t = target.get();
    engine::Transform* parent = t ? t->parent() : nullptr;
    if (!parent) return;
    // Since the parent is stored, a later use without useObjectUsingAsTarget starts from it and
    // looks one level higher.
    target = parent;
    DestroyTarget(parent);
}

void GA_Spawn_Prefab::PerformedAction() {
    engine::Transform* t = target.get();
    if (!t) return;
    // The copy gets no rotation of its own from the template and becomes a sibling of this action,
    // not its child.
    engine::Instantiate(t->gameObject(), transform()->position() + point, engine::Quaternion::identity(),
                        transform()->parent());
}

// Works out the place from the leading camera at the moment of the call, so the same settings
// follow a moving camera. The result can also be null when the pool hands out nothing, and that
// case is not logged here.
engine::GameObject* OutsideScreenSpawn::Spawn(const std::string& who) const {
    Pelvorn* camera = Pelvorn::currentCamera.get();
    TripCamera* rig = camera ? camera->myTripCamera.get() : nullptr;
    if (!rig) {
        engine::Log::Error("Spawner " + who + " has no leading camera to spawn beside");
        return nullptr;
    }
    if (!pool) {
        engine::Log::Error("Spawner " + who + " has no pool to spawn from");
        return nullptr;
    }
    engine::Camera* view = rig->GetComponent<engine::Camera>();
    // Half the view's width, with 16:9 assumed if the rig has no camera component. For example,
    // size 9 at 16:9 gives 16; with the rig at x 100 and an offset of 2, the object appears at 118
    // on the right or 82 on the left.
    float halfWidth = rig->orthoSize() * (view ? view->aspect() : 16.f / 9.f);
    engine::Vector3 at = rig->transform()->position();
    at.x += (spawnRight ? 1.f : -1.f) * (halfWidth + spawnOffset);
    // Subtracted, so a positive verticalOffset places the object below the camera's centre.
    at.y -= verticalOffset;
    // Without a prefab, usePrefabZ has no effect and zDepth is used.
    at.z = usePrefabZ && prefabToSpawn ? prefabToSpawn->transform()->position().z : zDepth;
    engine::GameObject* spawned = pool->FetchObject();
    if (spawned) spawned->transform()->SetPosition(at);
    return spawned;
}

// Accepts null, and leaves objects without VerticalMovement where they were placed.
void OutsideScreenSpawn::SnapToGround(engine::GameObject* spawned) {
    if (auto* vertical = spawned ? spawned->GetComponent<VerticalMovement>() : nullptr) vertical->Snap();
}

void GA_SpawnOutsideScreen::PerformedAction() {
    if (onCooldown && currentCooldown < spawnCooldown) return;
    OutsideScreenSpawn where{spawnOffset, verticalOffset, spawnRight, usePrefabZ, zDepth, prefabToSpawn.get(), pool.get()};
    engine::GameObject* spawned = where.Spawn(name());
    // A failed spawn leaves before the cooldown starts, so the next use can try again at once.
    if (!spawned) return;
    // The original caller must be passed on before the next step, which may replace objectUsing
    // with the spawned object.
    if (auto* referring = spawned->GetComponent<ISpawnableReferringTarget>())
        referring->SetReferringTarget(objectUsing.get());
    if (setSpawnedObjectAsTargetOfNextAction) objectUsing = spawned;
    onCooldown = true;
    if (snapIfPossible) OutsideScreenSpawn::SnapToGround(spawned);
}

void GA_SpawnOutsideScreen::ExecuteStep(float dt) {
    GameplayAction::ExecuteStep(dt);
    if (!onCooldown) return;
    currentCooldown += dt;
    // Strictly past: a use exactly at the cooldown still finds it running out and spawns.
    if (currentCooldown > spawnCooldown) {
        onCooldown = false;
        currentCooldown = 0;
    }
}

std::string GA_SpawnOutsideScreen::ProcessSave() {
    return RecordText(SaveData{GameplayAction::ProcessSave(), onCooldown, currentCooldown});
}

// The base record is nested as text inside this one, so it is restored only after the outer record
// has been read. Empty or unreadable text changes nothing, in the base either.
void GA_SpawnOutsideScreen::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    SaveData save;
    if (!ReadRecordText(savedData, save, "save of action '" + name() + "'")) return;
    GameplayAction::RestoreFromSave(save.baseData);
    onCooldown = save.onCooldown;
    currentCooldown = save.currentCooldown;
}

// Adds its keys to the base record's own object instead of nesting it, so the base class can read
// the same text.
engine::ordered_json GA_SpawnOutsideScreenIntervals::SavedData::ToJson() const {
    engine::ordered_json j = GameplayActionSaveData::ToJson();
    j["onCooldown"] = onCooldown;
    j["currentCooldown"] = currentCooldown;
    j["currentSpanNumber"] = currentSpanNumber;
    j["activated"] = activated;
    return j;
}

bool GA_SpawnOutsideScreenIntervals::SavedData::ReadJson(const engine::ordered_json& j, std::string_view context) {
    if (!GameplayActionSaveData::ReadJson(j, context)) return false;
    engine::ReadKey(j, "onCooldown", onCooldown, context);
    engine::ReadKey(j, "currentCooldown", currentCooldown, context);
    engine::ReadKey(j, "currentSpanNumber", currentSpanNumber, context);
    engine::ReadKey(j, "activated", activated, context);
    return true;
}

void GA_SpawnOutsideScreenIntervals::PerformedAction() {
    // Turns "no limit" into a number that the count comparison in ExecuteStep can use; a negative
    // limit would never be above the count.
    if (howManyObjects < 0) howManyObjects = INT_MAX;
    activated = true;
    // During a cooldown the use only activates the series, and ExecuteStep spawns once the wait is
    // over.
    if (!onCooldown) SpawnOne();
}

// Cooldown and count are set before the fetch, so a failed spawn also uses up one of
// howManyObjects and is retried after the interval, not on every step.
void GA_SpawnOutsideScreenIntervals::SpawnOne() {
    currentCooldown = 0;
    onCooldown = true;
    currentSpanNumber += 1;
    OutsideScreenSpawn where{spawnOffset, verticalOffset, spawnRight, usePrefabZ, zDepth, prefabToSpawn.get(), pool.get()};
    engine::GameObject* spawned = where.Spawn(name());
    if (!spawned) return;
    if (GameplayAction* onSpawn = onSpawnAction.get()) onSpawn->Action(spawned);
    if (snapIfPossible) OutsideScreenSpawn::SnapToGround(spawned);
}

// Does nothing while inactive, so the cooldown stands still too. The step that ends a wait does
// not spawn; the next one does. With an interval of 2 and steps of 0.5, four steps reach 2 and the
// fifth spawns.
void GA_SpawnOutsideScreenIntervals::ExecuteStep(float dt) {
    GameplayAction::ExecuteStep(dt);
    if (!activated) return;
    if (currentSpanNumber < howManyObjects && !onCooldown) {
        SpawnOne();
        return;
    }
    if (!onCooldown) return;
    currentCooldown += dt;
    if (currentCooldown >= spawnInterval) {
        onCooldown = false;
        currentCooldown = 0;
    }
}

std::string GA_SpawnOutsideScreenIntervals::ProcessSave() {
    SavedData save;
    // Assigns only the base part of the record; this class's four values follow.
    static_cast<GameplayActionSaveData&>(save) = GetSave();
    save.onCooldown = onCooldown;
    save.currentCooldown = currentCooldown;
    save.currentSpanNumber = currentSpanNumber;
    save.activated = activated;
    return engine::DumpJson(save.ToJson());
}

// The same text goes to the base class and then to this record, as both sets of keys share one
// object. If it can't be parsed here, the four values keep their present state.
void GA_SpawnOutsideScreenIntervals::RestoreFromSave(const std::string& savedData) {
    GameplayAction::RestoreFromSave(savedData);
    if (savedData.empty()) return;
    SavedData save;
    if (!ParseSave(savedData, save)) return;
    onCooldown = save.onCooldown;
    currentCooldown = save.currentCooldown;
    currentSpanNumber = save.currentSpanNumber;
    activated = save.activated;
}

// StopSpawning clears only the active flag, so the count and cooldown remain and a later use of
// the spawner carries on from them.
void GA_StopOutsideScreenSpawn::PerformedAction() {
    if (GA_SpawnOutsideScreenIntervals* spawner = gaSpawnIntervals.get()) spawner->StopSpawning();
}

void GA_SetDymSpawn::PerformedAction() {
    Spawn_Dym* smoke = dym.get();
    if (!smoke) {
        engine::Log::Error("GA_SetDymSpawn on '" + name() + "' has no smoke spawner");
        return;
    }
    smoke->spawning = setTo;
    // Switching on calls for a wave at once, even if spawning was already on; switching off only
    // clears the flag.
    if (setTo) smoke->SpawnWave();
}

}  // namespace tavlin
