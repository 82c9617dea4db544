/*
 * Turns a wheel by the distance its object has moved since the last roll, and saves its sprite's
 * colour. Start measures the sprite and notes the position; Roll then compares against that
 * position and moves it on, so Start has to come first.
 */
#include "game/mechanisms/tire_rotation.h"

#include "engine/math/quaternion.h"
#include "engine/object/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/readiness_gate.h"
#include "game/save/save_record.h"

namespace tavlin {
namespace {

constexpr float kTirePi = 3.1415927f;

}  // namespace

void tireRotation::Start() {
    if (!useAutoRotation) return;
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    const engine::Vector3 size = sprite->bounds().size();
    const engine::Vector3 p = transform()->position();
    x = size.x * kTirePi;
    currentX = p.x;
    if (useOnY) {
        y = size.y * kTirePi;
        currentY = p.y;
    }
}

void tireRotation::Update() {
    if (ReadinessGate::gameplayReady()) Roll();
}

void tireRotation::Roll() {
    if (!useAutoRotation) return;
    engine::Transform* t = transform();
    const engine::Vector3 p = t->position();
    float turn = 0;
    // A sprite 2 units wide gives x = 6.283, so a move of 1.571 to the right turns it by -90
    // degrees, clockwise. The zero test avoids a division by zero when no sprite was measured.
    if (p.x != currentX && x != 0) {
        turn += -360 * (p.x - currentX) / x;
        currentX = p.x;
    }
    if (useOnY && p.y != currentY && y != 0) {
        turn += -360 * (p.y - currentY) / y;
        currentY = p.y;
    }
    if (turn != 0) t->SetLocalRotation(t->localRotation() * engine::Quaternion::Euler({0, 0, turn}));
}

std::string tireRotation::ProcessSave() {
    SaveData save;
    if (auto* sprite = GetComponentInChildren<engine::SpriteRenderer>(true)) {
        const engine::Color c = sprite->color();
        save.color = {c.r, c.g, c.b, c.a};
    }
    return RecordText(save);
}

void tireRotation::RestoreFromSave(const std::string& savedData) {
    // Stopped before the colour is set, so that a routine still running on this object cannot
    // change it afterwards.
    StopAllRoutines();
    if (savedData.empty()) return;
    auto* sprite = GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!sprite) return;
    SaveData save;
    if (!ReadRecordText(savedData, save, "save of tireRotation")) return;
    sprite->SetColor(engine::Color{save.color.r, save.color.g, save.color.b, save.color.a});
}

}  // namespace tavlin
