#pragma once
// SpriteCanvasTarget: one world-space button prompt taken from the pool. It follows its
// request's transform and retires itself once its owner no longer shows it for its key or the
// followed transform is gone.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/input/game_key_sprites.h"
#include "game/input/sprite_set.h"
#include "game/hud/sprite_canvas_enabler_parameters.h"

namespace tavlin {

class SpriteCanvasTarget : public engine::Behaviour {
public:
    SpriteCanvasEnablerParameters parameters;  // its request
    GameKeySprites currentKey = GameKeySprites::None;
    engine::Ref<engine::GameObject> owner;     // the child that asked for it
    SpritePtr sprite;
    bool done = true;                          // free in the pool

    void Begin(SpritePtr s, GameKeySprites key, engine::GameObject* controler,
               const SpriteCanvasEnablerParameters& request);
    // Marks it done and gives it back to the pool.
    void Reset();
    // The prompt ends itself after `max` seconds.
    void SetTimer(float max) { timeLeft_ = max < 0 ? 0 : max; }

    void LateUpdate() override;

private:
    void Place();
    float timeLeft_ = -1;  // seconds until it ends itself; negative: no limit
};

}  // namespace tavlin
