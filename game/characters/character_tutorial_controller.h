#pragma once
// CharacterTutorialController: an optional hook on a child. The first time the action prompt of
// a chosen object shows in the first stage (up to its second checkpoint), it fires that
// object's tutorial action once per run of the scene.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/input/game_key_sprites.h"

namespace tavlin {

class GameplayAction;

struct ActionTutorialData {
    engine::Ref<GameplayAction> action;        // fired with the object as caller
    engine::Ref<engine::GameObject> gameObject; // the interactive object whose prompt fires it

    template <class V> void Fields(V& v) {
        v("action", action);
        v("gameObject", gameObject);
    }
};

struct CharacterTutorialData {
    GameKeySprites type = GameKeySprites::None;  // the prompt key it reacts to
    std::vector<ActionTutorialData> tutorialActions;
    bool isAlreadyDone = false;                  // fired; not saved, so a reloaded stage fires again

    template <class V> void Fields(V& v) {
        v("type", type);
        v("tutorialActions", tutorialActions);
        v("isAlreadyDone", isAlreadyDone);
    }
};

class CharacterTutorialController : public engine::Behaviour {
public:
    std::vector<CharacterTutorialData> tutorialActions;

    template <class V> void Fields(V& v) { v("tutorialActions", tutorialActions); }

    // Called by the child's prompt refresh after an action prompt was recalculated.
    void RecalculateTrigger(GameKeySprites gameKey, engine::GameObject* gameObject);
};

}  // namespace tavlin
