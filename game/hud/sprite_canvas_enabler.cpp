#include "game/hud/sprite_canvas_enabler.h"

#include "game/hud/sprite_canvas_target.h"

namespace tavlin {

void SpriteCanvasEnabler::Awake() {
    if (!instance_) instance_ = this;
}

SpriteCanvasTarget* SpriteCanvasEnabler::StartSprite(SpritePtr s, GameKeySprites currentKey,
                                                     engine::GameObject* controler,
                                                     const SpriteCanvasEnablerParameters& parameters) {
    SpriteCanvasTarget* target = nullptr;
    for (auto& t : pool_)
        if (t && t->done) {
            target = t.get();
            break;
        }
    if (!target) {
        engine::GameObject* prompt = engine::GameObject::Create("SpriteCanvasTarget");
        prompt->transform()->SetParent(transform());
        target = prompt->AddComponent<SpriteCanvasTarget>();
        pool_.push_back(target);
    }
    target->Begin(std::move(s), currentKey, controler, parameters);
    return target;
}

}  // namespace tavlin
