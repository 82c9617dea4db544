#pragma once
// CharacterMessage: authored button-hint sprites on a child; it only fetches the prompt pool
// once the root is ready.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/input/sprite_set.h"

namespace tavlin {

class CharacterControler;
class SpriteCanvasEnabler;

class CharacterMessage : public engine::Behaviour {
public:
    engine::Ref<CharacterControler> myCharacter;
    SpritePtr upArrow;
    SpritePtr downArrow;
    SpritePtr useButton;
    engine::Ref<SpriteCanvasEnabler> sce;  // the prompt pool, found once the root is ready
    std::vector<engine::Ref<engine::GameObject>> doubleButton;
    bool usingSprite = false;

    template <class V> void Fields(V& v) {
        v("myCharacter", myCharacter);
        v("upArrow", upArrow);
        v("downArrow", downArrow);
        v("useButton", useButton);
        v("usingSprite", usingSprite);
    }

    void Start() override;

private:
    engine::Routine FindPool();
};

}  // namespace tavlin
