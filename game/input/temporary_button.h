#pragma once
// One on-screen game-key button of the touch canvas, shown or hidden as the play context asks.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/input/game_key_types.h"

namespace tavlin {

struct TemporaryButton {
    GameKeyTypes gameKeyType = GameKeyTypes::None;
    engine::Ref<engine::GameObject> button;

    void SetState(bool state) const {
        if (engine::GameObject* go = button.get()) go->SetActive(state);
    }

    template <class V> void Fields(V& v) {
        v("gameKeyType", gameKeyType);
        v("button", button);
    }
};

}  // namespace tavlin
