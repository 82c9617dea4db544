#pragma once
// Level mechanisms as the children's prompts and nearby-objects record see them; each carries
// what the prompt logic reads.
#include <string>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/mechanisms/chest.h"
#include "game/mechanisms/entry_point.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/pull_push.h"

namespace engine { class BoxCollider2D; class Collider2D; }

namespace tavlin {

class CharacterControler;
class GameplayAction;

// The button prompt of an action-button zone, shown while it is enabled.
// A prompt source's button; shown only while enabled. Switched on under a child that already
// touches it, it tells that child at once instead of waiting for a new contact.
class VisualButton : public engine::Behaviour {
public:
    engine::Vector3 visualButtonOffset;

    template <class V> void Fields(V& v) { v("visualButtonOffset", visualButtonOffset); }

    void OnEnable() override;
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

// A window a child looks through from a lift: its scene action shows what lies behind it.
class WindowItem : public engine::Behaviour {
public:
    engine::Vector3 visualButtonOffset;
    bool used = false;                       // already looked through
    engine::Vector2 walkPosition;            // from the window: where a child stands to look
    engine::Ref<GameplayAction> sceneToShow; // run with the child when it starts looking

    template <class V> void Fields(V& v) {
        v("visualButtonOffset", visualButtonOffset);
        v("used", used);
        v("walkPosition", walkPosition);
        v("sceneToShow", sceneToShow);
    }

    // The window's position plus walkPosition, at z 0.
    engine::Vector3 GetWalkPosition() const;
    void StartShowing(CharacterControler* owner);
    void StopShowing() {}
};

// A light zone the boy catches with the mirror: actions on entering and leaving the aim, and
// the sorting of the aim cross.
class LightSource : public engine::Behaviour {
public:
    engine::Ref<GameplayAction> onEntry;
    engine::Ref<GameplayAction> onExit;
    std::string layer = "Col_4";
    int orderInLayer = 5;

    template <class V> void Fields(V& v) {
        v("onEntry", onEntry);
        v("onExit", onExit);
        v("layer", layer);
        v("orderInLayer", orderInLayer);
    }
};
// A column a child hides behind; its triggers below it carry "ColumnsAnimations" (a full
// column) or "ColumnsAnimationsMini" (a low one), and the child keeps the column as its current one.
class Column : public engine::Behaviour {};

}  // namespace tavlin
