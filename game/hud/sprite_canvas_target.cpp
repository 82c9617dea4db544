/*
 * Carries one pooled prompt from hand-out to return. Both StartSprite overloads go through Begin,
 * which wipes what the previous use left behind; Update then places the prompt, runs its timer and
 * polls the owner and the disguise. Endings go through Reset, which either starts the closing clip
 * or calls OnResetEnd directly, and OnResetEnd drops the request and hands the object back. Since
 * that can happen inside a call made by Update, hasParameters is tested again before the prompt is
 * used further.
 */
#include "game/hud/sprite_canvas_target.h"

#include "engine/core/time.h"
#include "game/core/readiness_gate.h"
#include "game/input/input_manager.h"
#include "game/input/mobile_input.h"
#include "game/pools/pool.h"

namespace tavlin {

void SpriteCanvasTarget::Awake() {
    if (!rectTransform) rectTransform = transform();
    if (TavlinUIText* t = text.get()) t->gameObject()->SetActive(false);
}

// Rebind returns the animator to its default state, so a closing clip from the last use cannot
// carry over. The isResetting flag is cleared here and not in OnResetEnd, so it stays set while
// the prompt is pooled. Raising handOut empties the PromptHandles made for earlier uses.
void SpriteCanvasTarget::Begin(SpritePtr sprite, GameKeySprites key, const SpriteCanvasEnablerParameters& request) {
    if (engine::Animator* a = animator.get()) a->Rebind();
    isImageEnabled = false;
    currentKey = key;
    if (engine::Image* i = image.get()) i->sprite = std::move(sprite);
    parameters = request;
    hasParameters = true;
    rectTransform->SetLocalScale(request.scale);
    done = false;
    isResetting = false;
    owner = nullptr;
    disguise = nullptr;
    ownerCheck_ = disguiseCheck_ = nullptr;
    ++handOut;
}

void SpriteCanvasTarget::StartSprite(SpritePtr sprite, GameKeySprites key, engine::GameObject* controler,
                                     const SpriteCanvasEnablerParameters& request) {
    Begin(std::move(sprite), key, request);
    if (!controler) {
        Enable();
        return;
    }
    // Each IPromptOwner found here must also be a Behaviour, because the cast to it is unchecked.
    // If several components of one kind answer, the last one in the list is kept.
    for (const auto& c : controler->components()) {
        auto* asker = dynamic_cast<IPromptOwner*>(c.get());
        if (!asker || c->IsDestroyed()) continue;
        auto* behaviour = static_cast<engine::Behaviour*>(c.get());
        if (asker->IsDisguise()) {
            disguise = behaviour;
            disguiseCheck_ = asker;
        } else {
            owner = behaviour;
            ownerCheck_ = asker;
        }
    }
}

void SpriteCanvasTarget::StartSprite(SpritePtr sprite, GameKeySprites key, const SpriteCanvasEnablerParameters& request) {
    Begin(std::move(sprite), key, request);
    parameters.type = TriggerType::None;
}

void SpriteCanvasTarget::SetTimer(float max) {
    useOnTimer = true;
    maxTime = max;
}

void SpriteCanvasTarget::Enable() {
    if (isImageEnabled) return;
    const InputManager* input = ReadinessGate::inputManager();
    if (currentKey == GameKeySprites::Aim && input && input->isUsingMobile) {
        // On keyboard or touch the aim key is the touch layer's own buttons.
        if (MobileInput* touch = MobileInput::Instance()) touch->UpdateAimButtonsState(false);
    } else if (engine::Animator* a = animator.get()) {
        a->SetBool("Enabled", true);
    }
    // Set on the touch path too, so later calls return early and the touch buttons are updated
    // once per showing.
    isImageEnabled = true;
}

void SpriteCanvasTarget::Disable() {
    if (!isImageEnabled) return;
    isImageEnabled = false;
    if (engine::Animator* a = animator.get()) a->SetBool("Enabled", false);
}

void SpriteCanvasTarget::Reset() {
    done = true;
    // Without an animator no clip would ever end: it finishes at once.
    if (!isActiveAndEnabled() || !animator) {
        // This runs inside the caller's own call: when Reset returns, the request and both owners
        // may already be gone.
        OnResetEnd();
        return;
    }
    // Update can ask for a reset on every step while the clip plays; this lets the trigger fire
    // once per hand-out.
    if (isResetting) return;
    isResetting = true;
    isImageEnabled = false;
    animator->SetBool("Enabled", false);
    animator->SetTrigger("Reset");
}

void SpriteCanvasTarget::OnResetEnd() {
    useOnTimer = false;
    currentTime = 0;
    owner = nullptr;
    disguise = nullptr;
    ownerCheck_ = disguiseCheck_ = nullptr;
    rectTransform->SetLocalScale(defaultScale);
    parameters = {};
    hasParameters = false;
    ReturnToPool();
}

void SpriteCanvasTarget::SetPool(Pool* p) { pool = p; }

void SpriteCanvasTarget::ReturnToPool() {
    if (Pool* p = pool.get())
        p->Return(gameObject());
    else
        gameObject()->SetActive(false);
}

void SpriteCanvasTarget::Check(engine::Behaviour* asker) {
    // The interface pointers are raw, so they are used only after the matching Ref has been found
    // alive in Update.
    IPromptOwner* check = asker == owner.get() ? ownerCheck_ : disguiseCheck_;
    switch (check->CheckPrompt(*this)) {
        case PromptVerdict::Shown: Enable(); break;
        case PromptVerdict::Hidden: Disable(); break;
        case PromptVerdict::Ended: done = true; break;
        case PromptVerdict::Unchanged: break;
    }
    if (done) Reset();
}

void SpriteCanvasTarget::Update() {
    engine::Transform* followed = parameters.toFollow.get();
    if (!hasParameters || !followed || !rectTransform) {
        Reset();
        return;
    }
    if (PromptGameEnd::Now()) {
        Reset();
        return;
    }
    engine::Vector3 at = followed->position() + parameters.offset;
    // Drops the followed object's depth, which keeps prompts in the plane z = 0.
    at.z = 0;
    rectTransform->SetPosition(at);
    // A closing prompt only follows its object until the clip ends.
    if (isResetting) return;
    if (useOnTimer) {
        // With maxTime 1 and steps of 0.4 s the time runs 0.4, 0.8, 1.2, and the third step
        // resets. A maxTime of zero or less ends the prompt on its first timed step.
        if (currentTime < maxTime) currentTime += engine::Time::deltaTime();
        if (currentTime >= maxTime) Reset();
        if (!hasParameters) return;
    }
    if (owner) Check(owner.get());
    // The owner's check may have ended the prompt and returned it to the pool, so the request is
    // tested again first.
    if (hasParameters && disguise) Check(disguise.get());
}

}  // namespace tavlin
