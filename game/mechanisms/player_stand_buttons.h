#pragma once
// PlayerStandButtons: one of two floor buttons that run their actions in every frame in which
// both are pressed. Every object standing on it counts, so one box stepping off does not release
// the button under another.
#include <memory>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprite.h"

namespace tavlin {

class GameplayAction;

class PlayerStandButtons : public engine::Behaviour {
public:
    engine::Ref<PlayerStandButtons> otherButton;     // its partner
    engine::Ref<GameplayAction> action;              // run while both are pressed
    std::shared_ptr<engine::Sprite> greyButton;      // released
    std::shared_ptr<engine::Sprite> redButton;       // pressed
    bool good = false;                               // run time: pressed
    std::vector<engine::Ref<engine::GameObject>> characters;  // run time: what stands on it, each once

    template <class V> void Fields(V& v) {
        v("otherButton", otherButton);
        v("action", action);
        v("greyButton", greyButton);
        v("redButton", redButton);
    }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void Show(const std::shared_ptr<engine::Sprite>& look);
};

}  // namespace tavlin
