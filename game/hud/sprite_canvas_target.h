#pragma once
// SpriteCanvasTarget: one world-space button prompt taken from the pool. It follows its
// request's transform; a prompt asked for by a child or the disguise shows or hides each step as
// its owner's state says and ends when the owner no longer uses it; one asked for by a script
// shows at once and ends when reset or when its time is up. Ending plays the closing clip, whose
// end event gives the object back to its pool.
#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/image.h"
#include "game/input/game_key_sprites.h"
#include "game/input/sprite_set.h"
#include "game/hud/prompt_owner.h"
#include "game/hud/sprite_canvas_enabler_parameters.h"
#include "game/pools/poolable.h"
#include "game/text/tavlin_ui_text.h"

namespace tavlin {

class Pool;

class SpriteCanvasTarget : public engine::Behaviour, public IPoolable {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<TavlinUIText> text;  // switched off when created, never used
    engine::Ref<engine::Transform> rectTransform;
    engine::Ref<engine::Animator> animator;  // "Enabled", "Reset", the closing clip calls OnResetEnd

    SpriteCanvasEnablerParameters parameters;  // its request while handed out
    bool hasParameters = false;
    engine::Ref<Pool> pool;
    GameKeySprites currentKey = GameKeySprites::None;
    engine::Ref<engine::Behaviour> owner;     // the child it was asked for, or none
    engine::Ref<engine::Behaviour> disguise;  // the disguise it was asked for, or none
    bool useOnTimer = false;
    float maxTime = 0;
    float currentTime = 0;
    bool done = true;         // told to end (and so while in the pool)
    bool isResetting = false; // the closing clip runs or has run
    bool isImageEnabled = false;
    engine::Vector3 defaultScale{1, 1, 1};
    // Counts the handings-out: an asker keeps the count it got, so a prompt that went back to the
    // pool and out to another asker is never taken for its own (PromptHandle).
    uint32_t handOut = 0;

    template <class V> void Fields(V& v) {
        v("image", image);
        v("text", text);
        v("rectTransform", rectTransform);
        v("animator", animator);
    }

    // Started for a child or the disguise (its state decides when it shows), or shown at once
    // with no controler.
    void StartSprite(SpritePtr sprite, GameKeySprites key, engine::GameObject* controler,
                     const SpriteCanvasEnablerParameters& request);
    // Started like a script's prompt but not shown, with the request's kind set to None.
    void StartSprite(SpritePtr sprite, GameKeySprites key, const SpriteCanvasEnablerParameters& request);
    void SetTimer(float max);
    // Ends the prompt: the closing clip, then back to the pool (at once when inactive).
    void Reset();
    // The closing clip's end.
    void OnResetEnd();
    void Enable();
    void Disable();

    void SetPool(Pool* p) override;
    void ReturnToPool() override;

    void Awake() override;
    void Update() override;

private:
    void Begin(SpritePtr sprite, GameKeySprites key, const SpriteCanvasEnablerParameters& request);
    void Check(engine::Behaviour* asker);
    IPromptOwner* ownerCheck_ = nullptr;
    IPromptOwner* disguiseCheck_ = nullptr;
};

// A prompt as one asker got it: empty once the prompt was handed out again.
class PromptHandle {
public:
    PromptHandle() = default;
    PromptHandle(std::nullptr_t) {}
    PromptHandle(SpriteCanvasTarget* p) : prompt_(p), handOut_(p ? p->handOut : 0) {}
    SpriteCanvasTarget* get() const {
        SpriteCanvasTarget* p = prompt_.get();
        return p && p->handOut == handOut_ ? p : nullptr;
    }
    SpriteCanvasTarget* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    engine::Ref<SpriteCanvasTarget> prompt_;
    uint32_t handOut_ = 0;
};

}  // namespace tavlin
