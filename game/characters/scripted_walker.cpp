/*
 * Drives a motor with a constant stick and logs the progress. Start finds the motor and the ground
 * follower on the same object and subscribes to surface changes; Update then sends the stick each
 * frame until a topple replaces it with zero.
 */
#include "game/characters/scripted_walker.h"

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/core/readiness_gate.h"

namespace tavlin {
namespace {

const char* SurfaceName(SurfaceType type) {
    switch (type) {
        case SurfaceType::Carpet: return "carpet";
        case SurfaceType::Gravel: return "gravel";
        case SurfaceType::Metal: return "metal";
        case SurfaceType::Pavement: return "pavement";
        case SurfaceType::Wood: return "wood";
    }
    // Reached only by a value outside the cases above.
    return "unknown";
}

std::string Where(const engine::Transform* t) {
    char text[64];
    const engine::Vector3 p = t->position();
    // Two decimals, so 12.5 and -3 give "x 12.50 y -3.00"; a longer text is cut to fit the buffer.
    std::snprintf(text, sizeof text, "x %.2f y %.2f", p.x, p.y);
    return text;
}

}  // namespace

void ScriptedWalker::Start() {
    motor_ = GetComponent<CharacterMotor>();
    vertical_ = GetComponent<VerticalMovement>();
    if (!motor_) engine::Log::Warning("ScriptedWalker " + name() + " has no CharacterMotor to drive");
    if (vertical_) surfaceToken_ = vertical_->OnSurfaceChanged.Subscribe([this](SurfaceType t) { OnSurface(t); });
}

void ScriptedWalker::OnDestroy() {
    // The callback captures this object, so it must not outlive it.
    if (vertical_ && surfaceToken_) vertical_->OnSurfaceChanged.Unsubscribe(surfaceToken_);
}

void ScriptedWalker::Update() {
    if (!motor_ || !ReadinessGate::gameplayReady()) return;
    // A toppled walker goes on sending zero rather than falling silent, so the motor gets an
    // explicit stop.
    motor_->Command_Move(toppled_ ? 0.f : stick);
    sinceReport_ += engine::Time::deltaTime();
    if (sinceReport_ >= reportInterval) {
        // The overshoot is dropped: with an interval of 1 and frames of 0.3 it reports at 1.2 and
        // counts from 0 again.
        sinceReport_ = 0;
        // Spares building the text when it would not be logged.
        if (!engine::Log::Enabled(engine::LogType::Log)) return;
        const bool grounded = vertical_ && vertical_->isGrounded();
        engine::Log::Info("Walker " + name() + ": " + Where(transform()) + (grounded ? " on the ground" : " in the air"));
    }
}

void ScriptedWalker::OnSurface(SurfaceType type) {
    engine::Log::Info("Walker " + name() + ": onto " + SurfaceName(type) + " at " + Where(transform()));
}

void ScriptedWalker::SwitchToTopple() {
    justToppeled_ = true;
    // Nothing here clears this flag, so `CanSwitchToTopple` refuses from now on, whereas
    // `justToppeled_` can be reset through its setter.
    toppled_ = true;
    engine::Log::Info("Walker " + name() + ": toppled at the ledge at " + Where(transform()));
}

}  // namespace tavlin
