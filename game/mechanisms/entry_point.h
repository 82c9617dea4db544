#pragma once
// EntryPoint: a doorway into another depth row of the stage. The child is moved to the target
// doorway at once and takes that row's physics layer and sorting layer.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace engine { class SpriteRenderer; }

namespace tavlin {

class CharacterControler;

class EntryPoint : public engine::Behaviour {
public:
    engine::Ref<EntryPoint> target;                       // the doorway it leads to
    engine::Ref<engine::SpriteRenderer> somethingOnLayer;  // the sorting layer the child takes

    template <class V> void Fields(V& v) {
        v("target", target);
        v("somethingOnLayer", somethingOnLayer);
    }

    void goInside(CharacterControler* owner);
};

}  // namespace tavlin
