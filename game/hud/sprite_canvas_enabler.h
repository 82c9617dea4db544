#pragma once
// SpriteCanvasEnabler: hands out the world-space button prompts from its pool. A child or the
// disguise asks for a prompt over the interactive object it may use; a script asks for one shown
// at once. One instance lives for the whole run.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/input/game_key_sprites.h"
#include "game/input/sprite_set.h"
#include "game/hud/sprite_canvas_enabler_parameters.h"
#include "game/pools/pool.h"

namespace tavlin {

class SpriteCanvasTarget;

class SpriteCanvasEnabler : public engine::Behaviour {
public:
    static SpriteCanvasEnabler* instance() { return instance_.get(); }

    engine::Ref<Pool> pool;  // of prompt objects

    template <class V> void Fields(V& v) { v("pool", pool); }

    // A prompt from the pool, shown at once, for no owner.
    SpriteCanvasTarget* StartSprite(SpritePtr sprite, GameKeySprites currentKey,
                                    const SpriteCanvasEnablerParameters& parameters);
    // A prompt from the pool for the child or the disguise on `controler`; its state decides
    // when it shows. With no controler it is shown at once.
    SpriteCanvasTarget* StartSprite(SpritePtr sprite, GameKeySprites currentKey, engine::GameObject* controler,
                                    const SpriteCanvasEnablerParameters& parameters);
    // Finds no prompt: a hide request from an asker that kept none hides nothing.
    SpriteCanvasTarget* FindSpriteByParameters(SpritePtr, GameKeySprites, const SpriteCanvasEnablerParameters&) {
        return nullptr;
    }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<SpriteCanvasEnabler> instance_;
};

}  // namespace tavlin
