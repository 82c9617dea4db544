#pragma once
// SpriteCanvasEnabler: the pool of world-space button prompts. A child asks it for a prompt over
// the interactive object it may use; the prompt gives itself back when it is no longer shown.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/input/game_key_sprites.h"
#include "game/input/sprite_set.h"
#include "game/hud/sprite_canvas_enabler_parameters.h"

namespace tavlin {

class SpriteCanvasTarget;

class SpriteCanvasEnabler : public engine::Behaviour {
public:
    static SpriteCanvasEnabler* instance() { return instance_.get(); }

    // A free prompt of the pool (a new one when all are in use), started with the sprite, the
    // key, the requesting object and the request.
    SpriteCanvasTarget* StartSprite(SpritePtr s, GameKeySprites currentKey, engine::GameObject* controler,
                                    const SpriteCanvasEnablerParameters& parameters);

    void Awake() override;

private:
    std::vector<engine::Ref<SpriteCanvasTarget>> pool_;
    static inline engine::Ref<SpriteCanvasEnabler> instance_;
};

}  // namespace tavlin
