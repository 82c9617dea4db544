#pragma once
// Level mechanisms as the children's prompts and nearby-objects record see them; each carries
// what the prompt logic reads.
#include <string>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/mechanisms/chest.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/pull_push.h"

namespace engine { class BoxCollider2D; class Collider2D; }

namespace tavlin {

class CharacterControler;
class GameplayAction;

// The button prompt of an action-button zone, shown while it is enabled.
class VisualButton : public engine::Behaviour {
public:
    engine::Vector3 visualButtonOffset;
};

// A kill zone: the action it runs and the poses of the game over it starts.
class Kill_Object : public engine::Behaviour {
public:
    engine::Ref<GameplayAction> onKill;
    std::string tags;            // the caught child's pose
    std::string tagsOtherPair;   // the other child's pose when the two are a pair
    std::string tagsOtherAlone;  // the other child's pose otherwise

    template <class V> void Fields(V& v) {
        v("onKill", onKill);
        v("tags", tags);
        v("tagsOtherPair", tagsOtherPair);
        v("tagsOtherAlone", tagsOtherAlone);
    }
};

class WindowItem : public engine::Behaviour {
public:
    engine::Vector3 visualButtonOffset;
};

// A light zone the boy catches with the mirror: actions on entering and leaving the aim, and
// the sorting of the aim cross.
class LightSource : public engine::Behaviour {
public:
    engine::Ref<GameplayAction> onEntry;
    engine::Ref<GameplayAction> onExit;
    std::string layer;
    int orderInLayer = 0;

    template <class V> void Fields(V& v) {
        v("onEntry", onEntry);
        v("onExit", onExit);
        v("layer", layer);
        v("orderInLayer", orderInLayer);
    }
};
class Column : public engine::Behaviour {};
class EntryPoint : public engine::Behaviour {};

}  // namespace tavlin
