/*
 * A child entering the trigger puts the shimmer material on the item's sprites, and Update then
 * sweeps that material's fade up and down between two limits. Only the glitter holding the
 * process-wide claim steps the fade; others with flick set try for the claim each frame. FlickOnce
 * runs the same sweep for a limited time on this object's own sprites.
 */
#include "game/mechanisms/glitter.h"

#include <algorithm>

#include "engine/animation/skeleton.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/readiness_gate.h"
#include "game/mechanisms/item_behavior.h"

namespace tavlin {

void Glitter::Start() { fade = minimum; }

void Glitter::SetMaterials(engine::GameObject* root, const std::shared_ptr<engine::Material>& m) {
    if (!root) return;
    for (auto* sr : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) sr->SetSharedMaterial(m);
}

// Only the holder may clear the shared flag; otherwise disabling a waiting glitter would free a
// claim that another one still uses.
void Glitter::ReleaseClaim() {
    if (!iAmUsing) return;
    iAmUsing = false;
    used = false;
}

void Glitter::OnTriggerEnter2D(engine::Collider2D* other) {
    if (onDemand || !other || !other->gameObject()->CompareTag("Player")) return;
    engine::GameObject* child = other->gameObject();
    // A repeated entry is ignored, so a child is listed once.
    if (std::find(inside.begin(), inside.end(), child) != inside.end()) return;
    inside.emplace_back(child);
    flick = true;
    engine::Transform* parent = transform()->parent();
    SetMaterials(parent ? parent->gameObject() : gameObject(), material);
}

void Glitter::OnTriggerExit2D(engine::Collider2D* other) {
    if (onDemand || !other) return;
    if (other->gameObject()->CompareTag("Player")) {
        std::erase(inside, engine::Ref<engine::GameObject>(other->gameObject()));
        engine::Transform* parent = transform()->parent();
        SetMaterials(parent ? parent->gameObject() : gameObject(), oldMaterial);
    }
    if (inside.empty()) {
        flick = false;
        ReleaseClaim();
    }
}

void Glitter::Update() {
    if (!ReadinessGate::gameplayReady() || !flick) return;
    if (!used) {
        used = true;
        iAmUsing = true;
    }
    if (!iAmUsing) return;
    float step = movingSpeed * engine::Time::deltaTime();
    if (goDown) step = -step;
    // The value is read back from the material, so when glitters share one, the next holder goes
    // on from where the last stopped.
    const float now = material ? material->GetFloat(engine::Shader::PropertyToID("_TextureFade")) : fade;
    fade = now + step;
    if (fade <= minimum) goDown = false;
    else if (fade >= maximum) goDown = true;
    if (material) material->SetFloat("_TextureFade", fade);
    engine::Transform* parent = transform()->parent();
    auto* item = parent ? parent->gameObject()->GetComponent<ItemBehavior>() : nullptr;
    // A carried item shows through an attachment on the carrier's skeleton, which the sprite
    // material does not reach, so it gets the fade separately.
    if (item && item->spriteAtt && item->glitterAfterPickup) item->spriteAtt->SetFloat("_TextureFade", fade);
}

void Glitter::FlickOnce() { StartRoutine(FlickRoutine()); }

engine::Routine Glitter::FlickRoutine() {
    flick = true;
    SetMaterials(gameObject(), material);
    // Long enough for one sweep between the limits: (0.3 - 0.1) / 0.2 gives 1 second. A speed of
    // zero or less gives no wait instead of a division by zero.
    co_await engine::WaitForSeconds{movingSpeed > 0 ? (maximum - minimum) / movingSpeed : 0.f};
    SetMaterials(gameObject(), oldMaterial);
    flick = false;
    ReleaseClaim();
}

void Glitter::OnDisable() { ReleaseClaim(); }
void Glitter::OnDestroy() { ReleaseClaim(); }

}  // namespace tavlin
