/*
 * Fades a gathered set of sprites toward minAlpha while a counted visitor is inside the trigger,
 * and back to 1 afterwards. BuildLists runs once the init gate opens and clears wait; until then
 * Update does nothing and a restored checkpoint is held in pendingAlphas_. The trigger callbacks
 * only record who is inside and set interpolateDown, and Update does the actual moving. Entries of
 * rends are matched to checkpoint alphas by index, so their order and repeats matter.
 */
#include "game/camera/alpha_group.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/json.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider_2d.h"
#include "game/characters/character_controler.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

// The object's own sprite, then the first one on it or under it (inactive ones included): an
// object with its own sprite gives it twice, one without gives an empty entry first.
void AlphaGroupAppendOwnAndFirst(std::vector<engine::Ref<engine::SpriteRenderer>>& out, engine::GameObject* o) {
    out.emplace_back(o->GetComponent<engine::SpriteRenderer>());
    out.emplace_back(o->GetComponentInChildren<engine::SpriteRenderer>(true));
}

bool AlphaGroupEmpty(const engine::Ref<engine::SpriteRenderer>& r) { return !r; }

std::string AlphaGroupNumber(float f) {
    std::string s;
    engine::AppendJsonNumber(s, f);
    return s;
}

// One step of at most `step` toward the target; false when there was nothing to move.
bool AlphaGroupStep(engine::SpriteRenderer* sr, float target, float step) {
    if (!sr) return false;
    engine::Color c = sr->color();
    // Exact comparison works because MoveTowards lands on the target itself once the gap is no
    // larger than the step.
    if (c.a == target) return false;
    c.a = engine::Mathf::MoveTowards(c.a, target, step);
    sr->SetColor(c);
    return true;
}

}  // namespace

engine::Routine AlphaGroup::BuildWhenReady() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForEndOfFrame{};
    BuildLists();
}

void AlphaGroup::BuildLists() {
    if (fadeThisGameObject) {
        rends.emplace_back(GetComponent<engine::SpriteRenderer>());
        if (affectAllChildren) {
            // The object's own sprite is entered a second time on purpose of speed and indexing
            // alike: with a step of 0.01 two entries move it 0.02 a frame, and dropping one would
            // shift the checkpoint's indices.
            rends.emplace_back(GetComponent<engine::SpriteRenderer>());
            std::vector<engine::SpriteRenderer*> all;
            GetComponentsInChildren(all, true);
            for (engine::SpriteRenderer* r : all) rends.emplace_back(r);
        }
    }
    for (const auto& o : additionalObjects)
        if (o) AlphaGroupAppendOwnAndFirst(rends, o.get());
    // Empty entries go before any pending alphas are applied, so the indices refer to the
    // compacted list.
    std::erase_if(rends, AlphaGroupEmpty);
    // The next loop dereferences each object without a test, so the empty ones must be gone first.
    std::erase_if(reverseObjects, [](const engine::Ref<engine::GameObject>& o) { return !o; });
    for (const auto& o : reverseObjects) AlphaGroupAppendOwnAndFirst(reverseRends, o.get());
    std::erase_if(reverseRends, AlphaGroupEmpty);
    wait = false;
    // A checkpoint restored before the lists existed is applied now.
    if (hasPending_) {
        hasPending_ = false;
        // Called directly because RestoreAlphas is only the entry point that decides between
        // holding and applying.
        ApplyAlphas(pendingAlphas_);
    }
}

void AlphaGroup::ApplyAlphas(const std::vector<float>& alphas) {
    // Stops at the shorter list: two alphas for three entries leave the third sprite untouched.
    // For a sprite entered twice with 0.4 and 0.6, the later entry wins and it ends at 0.6.
    for (size_t i = 0; i < rends.size() && i < alphas.size(); ++i) {
        engine::SpriteRenderer* sr = rends[i].get();
        if (!sr) continue;
        engine::Color c = sr->color();
        c.a = alphas[i];
        sr->SetColor(c);
    }
}

void AlphaGroup::RestoreAlphas(const std::vector<float>& alphas) {
    if (wait) {
        // Only the latest restore is held; an earlier pending one is replaced.
        pendingAlphas_ = alphas;
        hasPending_ = true;
        return;
    }
    ApplyAlphas(alphas);
}

void AlphaGroup::DropDestroyed() {
    std::erase_if(rends, AlphaGroupEmpty);
    std::erase_if(reverseRends, AlphaGroupEmpty);
}

void AlphaGroup::OnTriggerEnter2D(engine::Collider2D* other) {
    if (reactToCamera) {
        // Further entries while cameraIn is set are ignored.
        if (!other->CompareTag("MainCamera") || cameraIn) return;
        DropDestroyed();
        cameraIn = interpolateDown = true;
    } else if (other->CompareTag("Player")) {
        DropDestroyed();
        // The controller is looked up through the parents, so the tagged collider may sit on a
        // child of the character. A type other than boy counts as girl.
        if (CharacterControler* c = other->gameObject()->GetComponentInParent<CharacterControler>())
            (c->myType == CharacterType::boy ? boyIn : girlIn) = true;
        interpolateDown = boyIn || girlIn;
    } else if (other->CompareTag("Disguise")) {
        DropDestroyed();
        disguiseIn = interpolateDown = true;
    }
}

void AlphaGroup::OnTriggerExit2D(engine::Collider2D* other) {
    if (reactToCamera) {
        if (other->CompareTag("MainCamera") && cameraIn) cameraIn = interpolateDown = false;
    } else if (other->CompareTag("Player")) {
        if (CharacterControler* c = other->gameObject()->GetComponentInParent<CharacterControler>())
            (c->myType == CharacterType::boy ? boyIn : girlIn) = false;
        // The group stays faded until the last visitor has gone: if the boy leaves while the girl
        // is inside, girlIn keeps it down.
        interpolateDown = boyIn || girlIn || disguiseIn;
    } else if (other->CompareTag("Disguise")) {
        disguiseIn = false;
        interpolateDown = boyIn || girlIn;
    }
}

void AlphaGroup::Update() {
    if (!ReadinessGate::gameplayReady() || wait) return;
    // With blendTime 0.5 and a frame of 0.02 s the step is 0.01, so a sprite entered once goes
    // from 1 to 0 in about 2 seconds.
    const float step = blendTime * engine::Time::deltaTime();
    const float target = interpolateDown ? minAlpha : 1.f;
    bool moved = false;
    // The step call stands before "|| moved" so that short-circuiting cannot skip the remaining
    // sprites once one has moved.
    for (const auto& ref : rends) moved = AlphaGroupStep(ref.get(), target, step) || moved;
    // One line when the whole group has arrived, not one per frame.
    if (!moved && settledAt_ != target && !rends.empty()) {
        // It starts at -1, outside the alpha range, so the first arrival is logged too. A fade
        // that turns back before arriving logs nothing, since the old target is still stored.
        settledAt_ = target;
        if (engine::Log::Enabled(engine::LogType::Log))
            engine::Log::Info("Fading group " + name() + ": alpha " + AlphaGroupNumber(target));
    }
    for (const auto& ref : reverseRends) {
        engine::SpriteRenderer* sr = ref.get();
        // The step comes first in the condition, so the sprite moves even when logging is off;
        // only the message is skipped.
        if (!AlphaGroupStep(sr, interpolateDown ? minAlpha : 0.f, step) || !engine::Log::Enabled(engine::LogType::Log))
            continue;
        // A sprite without a shared material is reported as 1.
        const float shown = sr->sharedMaterial() ? sr->sharedMaterial()->color().a : 1.f;
        engine::Log::Info("Object Alpha: " + AlphaGroupNumber(shown) + " Go to value: " +
                          AlphaGroupNumber(sr->color().a) + " ");
    }
}

}  // namespace tavlin
