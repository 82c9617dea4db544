/*
 * Moves a bucket along four stops as it is pushed, and fires actions when pushing starts or stops
 * and when the ends are reached. Move does the stepping and may set block at the top; Update then
 * runs onEnd, sets alreadyDone and lifts the block, which in turn lets the bottom run onEnd2.
 */
#include "game/mechanisms/wiadro.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/save/save_record.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

struct WiadroSaveData {
    int current = 0;
    bool alreadyDone = false, block = false, block2 = false;

    template <class V> void SaveFields(V& v) {
        v("current", current);
        v("alreadyDone", alreadyDone);
        v("block", block);
        v("block2", block2);
    }
};

}  // namespace

void Wiadro::Start() {
    engine::Transform* t = wiadro.get();
    positionStarting = (t ? t->localPosition() : engine::Vector3{}) + startingPositionChange;
    if (t) t->SetLocalPosition(positionStarting);
    // Each change counts from the stop before it: changes of 1, 2 and 3 upward put the stops 1, 3
    // and 6 above the start.
    position1 = positionStarting + position1Change;
    position2 = position1 + position2Change;
    position3 = position2 + position3Change;
}

bool Wiadro::Towards(engine::Vector3 goal) {
    engine::Transform* t = wiadro.get();
    // Without a bucket no goal is ever reached, so current stays where it is.
    if (!t) return false;
    const engine::Vector3 at =
        engine::Vector3::MoveTowards(t->localPosition(), goal, movementSpeed * engine::Time::deltaTime());
    t->SetLocalPosition(at);
    return engine::Vector3::Distance(at, goal) <= kReach;
}

void Wiadro::RunEnd(const engine::Ref<GameplayAction>& action, const char* field) {
    if (GameplayAction* a = action.get()) a->Action(gameObject());
    else engine::Log::Error(std::string("Wiadro '") + name() + "' has no " + field + ": skipped");
}

void Wiadro::Move(float f) {
    moveThisFrame = true;
    currentlyPushing = f;
    if (block || f == 0) return;
    const bool up = f > 0;
    // current names the stretch the bucket is on: 0 from the start to position1, 1 up to
    // position2, and the rest up to position3. It changes only when a stop is reached.
    switch (current) {
        case 0:
            if (up) {
                if (Towards(position1)) current = 1;
            } else if (Towards(positionStarting) && alreadyDone) {
                RunEnd(onEnd2, "onEnd2");
                block2 = true;
            }
            break;
        case 1:
            if (up) {
                if (Towards(position2)) current = 2;
            } else if (Towards(position1)) {
                current = 0;
            }
            break;
        default:
            if (up) {
                // Holds the bucket at the top until Update has run onEnd; once alreadyDone is set,
                // the top no longer blocks.
                if (Towards(position3) && !alreadyDone) block = true;
            } else if (Towards(position2)) {
                current = 1;
            }
            break;
    }
}

void Wiadro::Update() {
    engine::GameObject* bucket = wiadro ? wiadro->gameObject() : gameObject();
    if (lastPushed == 0 && currentlyPushing != 0) {
        if (GameplayAction* a = onMove.get()) a->Action(bucket);
    } else if (lastPushed != 0 && currentlyPushing == 0) {
        if (GameplayAction* a = onStop.get()) a->Action(bucket);
    }
    lastPushed = currentlyPushing;
    // Cleared after the comparison above, so onStop comes late: the first Update without a Move
    // clears the push, and the second sees the change and fires.
    if (!moveThisFrame) currentlyPushing = 0;
    moveThisFrame = false;
    if (block && !block2) {
        RunEnd(onEnd, "onEnd");
        alreadyDone = true;
        block = false;
    }
}

std::string Wiadro::ProcessSave() {
    WiadroSaveData r{current, alreadyDone, block, block2};
    return RecordText(r);
}

void Wiadro::RestoreFromSave(const std::string& savedData) {
    WiadroSaveData r;
    if (!ReadRecordText(savedData, r, "save of Wiadro")) return;
    current = r.current;
    alreadyDone = r.alreadyDone;
    block = r.block;
    block2 = r.block2;
}

}  // namespace tavlin
