#pragma once
// Orders to a dog: chase the nearer child, stand idle, or walk one way.
#include "engine/object/ref.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class DogController;

// The dog the orders go to.
class DogOrder : public GameplayAction {
public:
    engine::Ref<DogController> dog;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("dog", dog);
    }
};

class GA_Dog_Chase : public DogOrder {
public:
    void PerformedAction() override;
};

class GA_Dog_Idle : public DogOrder {
public:
    void PerformedAction() override;
};

class GA_Dog_Walking : public DogOrder {
public:
    bool isGoingRight = false;

    template <class V> void Fields(V& v) {
        DogOrder::Fields(v);
        v("isGoingRight", isGoingRight);
    }
    void PerformedAction() override;
};

}  // namespace tavlin
