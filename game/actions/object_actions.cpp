/*
 * Carries out object actions, the longest of them a turn that spans many frames and can be resumed
 * from a checkpoint. PerformedAction either hands the turn to a tween or goes through
 * StartRotation, which runs Rotate as a routine and keeps its handle in move. That handle doubles
 * as the saved running flag: ProcessSave reads it, and RestoreFromSave starts the routine again if
 * it was set.
 */
#include "game/actions/object_actions.h"

#include <cstdio>

#include "engine/animation/tweens.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/mechanisms/moving_object.h"
#include "game/tavlin_game.h"

namespace tavlin {

engine::ordered_json GA_Rotate_To::SaveData::ToJson() const {
    engine::ordered_json j = GameplayActionSaveData::ToJson();
    j["moveIsRunning"] = moveIsRunning;
    j["active"] = active;
    return j;
}

bool GA_Rotate_To::SaveData::ReadJson(const engine::ordered_json& j, std::string_view context) {
    if (!GameplayActionSaveData::ReadJson(j, context)) return false;
    engine::ReadKey(j, "moveIsRunning", moveIsRunning, context);
    engine::ReadKey(j, "active", active, context);
    return true;
}

void GA_Rotate_To::PerformedAction() {
    engine::GameObject* t = target.get();
    if (!t) return;
    if (useTween) {
        engine::TweenOptions options;
        options.duration = speed;
        // This branch does not set move, so a tween started here is not recorded as running and a
        // restore does not resume it.
        engine::tweens::Start(t, engine::TweenSpec::RotateByTurns(engine::tweens::LocalEulerAngles(t->transform()),
                                                                   rotateTo, options));
        return;
    }
    StartRotation();
}

// Replaces a running turn with a new one. Rotate can finish turning inside StartRoutine, for
// instance when the target is null or already within 0.01 of the goal, and it then clears move
// before the handle is back here. startCleared_ reports that, so the handle is not stored and a
// finished turn is not saved as running.
void GA_Rotate_To::StartRotation() {
    if (move) StopRoutine(move);
    move.Clear();
    starting_ = true;
    startCleared_ = false;
    engine::RoutineHandle handle = StartRoutine(Rotate(this));
    if (!startCleared_) move = handle;
    starting_ = false;
}

engine::Routine GA_Rotate_To::Rotate(engine::Ref<GA_Rotate_To> self) {
    while (TavlinGame::gameplayPaused() || !TavlinGame::gameplayReady()) co_await engine::WaitForEndOfFrame{};
    if (!self) co_return;
    engine::GameObject* t = self->target.get();
    if (!t) {
        self->move.Clear();
        if (self->starting_) self->startCleared_ = true;
        co_return;
    }
    // Angles read back from the rotation come in 0..360: each is taken in the turn nearest its
    // goal, so a goal below 0 is met and a turn restored midway goes on the short way. The turn is
    // stepped on this copy from then on.
    engine::Vector3 angles = t->transform()->eulerAngles();
    // With a goal of 10 and a reading of 350 the difference is 20, so x starts at -10 and climbs
    // through 0 instead of falling 340 degrees.
    angles.x = self->rotateTo.x - engine::Mathf::DeltaAngle(angles.x, self->rotateTo.x);
    angles.y = self->rotateTo.y - engine::Mathf::DeltaAngle(angles.y, self->rotateTo.y);
    angles.z = self->rotateTo.z - engine::Mathf::DeltaAngle(angles.z, self->rotateTo.z);
    while (engine::Vector3::Distance(angles, self->rotateTo) > 0.01f) {
        // The three axes share one step: at speed 90, direction.z 1 and a 0.02 s frame it is 1.8
        // degrees. The product must be positive for the loop to end.
        angles = engine::Vector3::MoveTowards(angles, self->rotateTo,
                                              engine::Time::deltaTime() * self->speed * self->direction.z);
        t->transform()->SetEulerAngles(angles);
        co_await engine::WaitForNextFrame{};
        if (!self) co_return;
        t = self->target.get();
        if (!t) co_return;
    }
    // Cleared first, so a checkpoint taken from here on does not turn it and run onEnd again.
    self->move.Clear();
    if (self->starting_) self->startCleared_ = true;
    if (engine::Log::Enabled(engine::LogType::Log)) {
        char line[96];
        engine::Vector3 e = t->transform()->eulerAngles();
        std::snprintf(line, sizeof line, " turned to (%.1f, %.1f, %.1f)", e.x, e.y, e.z);
        engine::Log::Info("Turn " + self->name() + ": " + t->name() + line);
    }
    if (GameplayAction* end = self->onEnd.get()) end->Action(self->objectUsing.get());
    co_await engine::WaitForNextFrame{};
}

std::string GA_Rotate_To::ProcessSave() {
    SaveData save;
    static_cast<GameplayActionSaveData&>(save) = GetSave();
    save.moveIsRunning = move.set();
    save.active = gameObject()->activeSelf();
    return engine::DumpJson(save.ToJson());
}

// Stops the current routine before reading the record, so even empty text ends a turn. The saved
// active state is applied before activeInHierarchy is tested because the result depends on it;
// under an inactive parent the turn is not resumed.
void GA_Rotate_To::RestoreFromSave(const std::string& savedData) {
    StopAllRoutines();
    move.Clear();
    if (savedData.empty()) return;
    SaveData save;
    if (!ParseSave(savedData, save)) return;
    RestoreBase(save);
    gameObject()->SetActive(save.active);
    if (save.moveIsRunning && gameObject()->activeInHierarchy()) StartRotation();
}

// Positions are taken here, so PerformedAction later passes on where the objects stood at Start,
// not where they have moved since.
void GA_Object_Moving_Start::Start() {
    for (const auto& object : objects)
        if (engine::Transform* t = object.get()) starting.push_back(t->position());
}

void GA_Object_Moving_Start::PerformedAction() {
    Moving_Object* moving = movingObject.get();
    if (!moving) {
        engine::Log::Error("GA_Object_Moving_Start on '" + name() + "' has no moving object to start");
        return;
    }
    moving->OnEntry(leftWall, rightWall, movementSpeed, objects, starting, moveX, moveY);
}

void GA_Object_Set_Parent::PerformedAction() {
    engine::GameObject* t = target.get();
    if (!t) return;
    engine::GameObject* p = parent.get();
    t->transform()->SetParent(p ? p->transform() : nullptr);
}

}  // namespace tavlin
