/*
 * Slides a set of objects with the left stick while a takeover holds the controls. OnEntry stores
 * the walls, speed and objects, takes the controls and enables Update; OnExit undoes this, called
 * from outside or by the special action key. The running_ flag guards against a second entry and
 * keeps Update idle outside a ride.
 */
#include "game/mechanisms/moving_object.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/input/game_input_event.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

// Only a takeover enables it.
void Moving_Object::Start() {
    // A takeover begun before Start runs must stay enabled.
    if (!running_) SetEnabled(false);
}

void Moving_Object::OnEntry(engine::Vector3 left, engine::Vector3 right, float speed,
                            const std::vector<engine::Ref<engine::Transform>>& moved,
                            const std::vector<engine::Vector3>& starts, bool x, bool y) {
    // A second start while it runs would keep the waiting states to hand back.
    if (running_) return;
    leftWall = left;
    rightWall = right;
    movementSpeed = speed;
    objects = moved;
    startingPosition = starts;
    moveX = x;
    moveY = y;
    takeover.Take(false);
    running_ = true;
    SetEnabled(true);
}

void Moving_Object::OnExit() {
    takeover.GiveBack();
    running_ = false;
    SetEnabled(false);
    takeover.ReleaseButtons();
}

void Moving_Object::Update() {
    if (!ReadinessGate::gameplayReady() || !running_) return;
    const GameInputEvent& e = GameInputEvent::current();
    const float stick = e.leftStick().x;
    // A centred stick picks the left wall, but its step is 0, so nothing moves.
    const engine::Vector3 wall = stick > 0 ? rightWall : leftWall;
    const float step = std::fabs(stick) * movementSpeed * engine::Time::deltaTime();
    for (size_t i = 0; i < objects.size() && i < startingPosition.size(); ++i) {
        engine::Transform* t = objects[i].get();
        if (!t) continue;
        const engine::Vector3 at = t->position();
        // The wall offset serves as a direction here. With rightWall (6, 0, 0), stick 0.5, speed 5
        // and a 0.02 s frame, the object moves 0.05 to the right.
        const engine::Vector3 to = engine::Vector3::MoveTowards(at, at + wall, step);
        const engine::Vector3 ref = startingPosition[i];
        // Limits count from each object's starting position, so every object has its own range.
        if (moveX && (to.x < ref.x + leftWall.x || to.x > ref.x + rightWall.x)) continue;
        if (moveY && (to.y < ref.y + leftWall.y || to.y > ref.y + rightWall.y)) {
            engine::Log::Info(std::to_string(to.y) + " " + std::to_string(ref.y) + std::to_string(leftWall.y));
            continue;
        }
        t->SetPosition(to);
    }
    if (e.specialActionDown()) OnExit();
}

}  // namespace tavlin
