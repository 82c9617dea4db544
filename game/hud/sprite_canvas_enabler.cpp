/*
 * Keeps one prompt dispenser alive across scene loads and serves requests from its pool. Both
 * StartSprite overloads end in the same path: fetch a target, hand it the request, return it to
 * the caller.
 */
#include "game/hud/sprite_canvas_enabler.h"

#include "engine/core/log.h"
#include "game/hud/sprite_canvas_target.h"

namespace tavlin {

void SpriteCanvasEnabler::Awake() {
    if (instance_ && instance_.get() != this) {
        // A duplicate takes its whole game object with it.
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void SpriteCanvasEnabler::OnDestroy() {
    // A duplicate being destroyed leaves the live instance registered.
    if (instance_.get() == this) instance_ = nullptr;
}

SpriteCanvasTarget* SpriteCanvasEnabler::StartSprite(SpritePtr sprite, GameKeySprites currentKey,
                                                     const SpriteCanvasEnablerParameters& parameters) {
    return StartSprite(std::move(sprite), currentKey, nullptr, parameters);
}

SpriteCanvasTarget* SpriteCanvasEnabler::StartSprite(SpritePtr sprite, GameKeySprites currentKey,
                                                     engine::GameObject* controler,
                                                     const SpriteCanvasEnablerParameters& parameters) {
    Pool* prompts = pool.get();
    SpriteCanvasTarget* target = prompts ? prompts->Fetch<SpriteCanvasTarget>() : nullptr;
    // A missing pool and a fetch that yields nothing both end here, so callers must be ready for
    // null.
    if (!target) {
        engine::Log::Error("SpriteCanvasEnabler " + name() + ": its pool gives no prompt");
        return nullptr;
    }
    target->StartSprite(std::move(sprite), currentKey, controler, parameters);
    return target;
}

}  // namespace tavlin
