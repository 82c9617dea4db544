#pragma once
// PullPush: describes a heavy object for the push states. It sits on the grab object whose
// colliders' tag picks the prompt ("PullPush" one child, "2PlayerPullPush" two children,
// "PullPushLadder" the pushable ladder) and says where each child stands on each side, at which
// sorting order, how the ground ahead of the moved object is probed, and what it sounds like.
// Switched off, it lets go of the children that move it.
#include <string>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/physics/box_collider_2d.h"

namespace tavlin {

class CharacterControler;
class GameplayAction;

// The kind of object, as authored; nothing depends on it.
enum class chestType : int { pushChest = 0, dragChest = 1 };

class PullPush : public engine::Behaviour {
public:
    float pushingSpeedModifier = 1;                   // the holder's motor speed factor
    engine::Ref<engine::BoxCollider2D> leftCollider;  // grab zone on the left side
    engine::Ref<engine::BoxCollider2D> rightCollider; // ... and on the right
    engine::Ref<engine::Transform> pushedTransform;   // the object that moves
    chestType type = chestType::pushChest;
    engine::Vector2 boyLeftOffset, boyRightOffset;    // the holder's place from the moved object
    engine::Vector2 girlLeftOffset, girlRightOffset;
    int boyLeftOrder = 0, boyRightOrder = 0;          // the holder's sorting order
    int girlLeftOrder = 0, girlRightOrder = 0;
    engine::Vector3 visualButtonOffset;               // the prompt's place
    bool useDifferentOffsetForRight = false;          // the right side shows it elsewhere:
    engine::Vector3 visualButtonOffsetRight;          // ... here
    float verticalMovementOffsetModifier = 1;         // how far ahead the ground is probed, units
    float verticalMovementRadiusModifier = 1;         // factor on the probe's radius
    engine::Ref<GameplayAction> actionOnGrabPullPush; // a child grabs (for two: the second one)
    std::string soundEventOnStartPush;                // posted on this object; empty posts nothing
    std::string soundEventOnPushing;
    std::string soundEventOnEndPush;
    float onPushingEventIntervals = 0;                // seconds of moving between two pushing events
    engine::Ref<GameplayAction> actionOnEnd;          // a two-child hold ends

    template <class V> void Fields(V& v) {
        v("pushingSpeedModifier", pushingSpeedModifier);
        v("leftCollider", leftCollider);
        v("rightCollider", rightCollider);
        v("pushedTransform", pushedTransform);
        v("type", type);
        v("boyLeftOffset", boyLeftOffset);
        v("boyRightOffset", boyRightOffset);
        v("girlLeftOffset", girlLeftOffset);
        v("girlRightOffset", girlRightOffset);
        v("boyLeftOrder", boyLeftOrder);
        v("boyRightOrder", boyRightOrder);
        v("girlLeftOrder", girlLeftOrder);
        v("girlRightOrder", girlRightOrder);
        v("visualButtonOffset", visualButtonOffset);
        v("useDifferentOffsetForRight", useDifferentOffsetForRight);
        v("visualButtonOffsetRight", visualButtonOffsetRight);
        v("verticalMovementOffsetModifier", verticalMovementOffsetModifier);
        v("verticalMovementRadiusModifier", verticalMovementRadiusModifier);
        v("actionOnGrabPullPush", actionOnGrabPullPush);
        v("soundEventOnStartPush", soundEventOnStartPush);
        v("soundEventOnPushing", soundEventOnPushing);
        v("soundEventOnEndPush", soundEventOnEndPush);
        v("onPushingEventIntervals", onPushingEventIntervals);
        v("actionOnEnd", actionOnEnd);
    }

    // The grab collider whose centre is nearer the child; the left one only when strictly nearer.
    engine::BoxCollider2D* GetClosestCollider(const CharacterControler* child) const;
    // The prompt's place for the side `col`.
    engine::Vector3 GetVisualButtonOffset(const engine::Collider2D* col, const CharacterControler* owner) const;
    // The holder's offset and order for the side `col` (left for the left collider, right for
    // any other) and the child (the girl's values for the girl, the boy's otherwise).
    engine::Vector2 GetMovementOffset(const engine::Collider2D* col, const CharacterControler* owner) const;
    int GetLayer(const engine::Collider2D* col, const CharacterControler* owner) const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    void WithdrawPrompts();
};

}  // namespace tavlin
