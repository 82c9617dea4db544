/*
 * Shows a floor coming apart. Phase1 starts the shake; Phase2 ends it, raises the dust and starts
 * one routine per loose piece; Phase3 makes sure the shake is off. Each routine waits a random
 * moment and then hands its piece to physics, while Update turns the pieces that are already
 * falling. The vectors rotation and rotationDir share their indices with explodingFloor.
 */
#include "game/mechanisms/breakable_ground_animations.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/save/save_record.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

// Angles and positions of the pieces are not recorded, only that they were released.
struct BreakableGroundAnimationsSaveData {
    bool fired = false;

    template <class V> void SaveFields(V& v) { v("fired", fired); }
};

// Gives null both for a piece that is gone and for one without a 2D body, so callers need a single
// test.
engine::Rigidbody2D* GroundPieceBody(const engine::Ref<engine::GameObject>& piece) {
    engine::GameObject* o = piece.get();
    return o ? o->GetComponent<engine::Rigidbody2D>() : nullptr;
}

}  // namespace

void breakableGroundAnimations::Phase1() {
    if (engine::Animator* a = floor.get()) {
        a->SetEnabled(true);
        a->Play("trzesanie", -1, 0);
    }
}

void breakableGroundAnimations::Phase2() {
    if (engine::Animator* a = floor.get()) a->SetEnabled(false);
    for (const auto& piece : explodingFloor) {
        engine::Rigidbody2D* body = GroundPieceBody(piece);
        // A piece without a body still gets an entry, because skipping it would shift the angles
        // of all later pieces.
        rotation.push_back(body ? body->rotation() : 0.f);
        const float sign = engine::Random::Range(0, 2) == 0 ? -1.f : 1.f;
        rotationDir.push_back(sign * static_cast<float>(engine::Random::Range(1, 3)));
        StartRoutine(FallPiece(piece));
    }
    fired = true;
    if (engine::Animator* a = dust.get()) {
        a->SetEnabled(true);
        a->Play("trzesieniePyly", -1, 0);
    }
}

void breakableGroundAnimations::Phase3() {
    // Changes nothing if Phase2 has already switched the animator off.
    if (engine::Animator* a = floor.get()) a->SetEnabled(false);
}

engine::Routine breakableGroundAnimations::FallPiece(engine::Ref<engine::GameObject> piece) {
    if (ReadinessGate::gameplayPaused()) co_await engine::WaitForEndOfFrame{};
    // The delay also sets the strength of the push: with no delay the impulse lies between -8 and
    // -3, with 0.5 seconds between -12 and -3.
    const float x = engine::Random::Range(0.f, kMaxDelay);
    co_await engine::WaitForSeconds{x};
    // Looked up after the wait, since the piece may have been destroyed meanwhile.
    engine::Rigidbody2D* body = GroundPieceBody(piece);
    if (!body) co_return;
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Later pieces are thrown down harder.
    body->AddForce({0, engine::Random::Range(-8 * (x + 1), -3.f)}, engine::ForceMode2D::Impulse);
}

void breakableGroundAnimations::Update() {
    if (ReadinessGate::gameplayPaused() || !fired) return;
    // A restored floor has no angles yet: only pieces released in this run tumble.
    const size_t n = std::min({explodingFloor.size(), rotation.size(), rotationDir.size()});
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < n; ++i) {
        engine::Rigidbody2D* body = GroundPieceBody(explodingFloor[i]);
        // Pieces still waiting in FallPiece are not dynamic yet and keep their angle.
        if (!body || body->bodyType() != engine::RigidbodyType2D::Dynamic) continue;
        // The angle is applied before it is advanced, so the first turn starts from the angle read
        // in Phase2. With a factor of -1 and a speed of 200, a frame of 0.02 seconds then takes
        // off 4 degrees.
        body->MoveRotation(rotation[i]);
        rotation[i] += rotationDir[i] * rotationSpeed * dt;
    }
}

std::string breakableGroundAnimations::ProcessSave() {
    BreakableGroundAnimationsSaveData r;
    r.fired = fired;
    return RecordText(r);
}

void breakableGroundAnimations::RestoreFromSave(const std::string& savedData) {
    BreakableGroundAnimationsSaveData r;
    if (!ReadRecordText(savedData, r, "save of breakableGroundAnimations")) return;
    fired = r.fired;
}

}  // namespace tavlin
