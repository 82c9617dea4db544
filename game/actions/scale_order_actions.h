#pragma once
// Actions that change how an object is sized and drawn rather than where it is: a timed
// rescale, a walking child's rescale by its place in a zone (its walking speed scaled alike),
// the drawing order of its renderers, its layers, and the height at which a walker looks for
// the ground. Rescales keep the sign of the x scale (the facing) and write only its size.
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/characters/vertical_movement.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class CharacterMotor;

// Writes `scale` with the sign of the object's present x scale, and its x size as the walking
// speed factor of `motor` when there is one.
void ApplyFacingScale(engine::Transform& t, CharacterMotor* motor, engine::Vector3 scale);

class GA_Change_Scale : public GameplayAction {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vector3 endScale;
    float timeToDoIt = 0;
    engine::Vector3 begScale;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("endScale", endScale);
        v("timeToDoIt", timeToDoIt);
    }
    void PerformedAction() override;

private:
    static engine::Routine Scale(engine::Ref<GA_Change_Scale> self);
};

class GA_Change_Scale_Progresive : public GameplayAction {
public:
    engine::Vector3 leftScale, rightScale;
    float leftMargin = 0, rightMargin = 0;  // x offsets from this action's position

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("leftScale", leftScale);
        v("rightScale", rightScale);
        v("leftMargin", leftMargin);
        v("rightMargin", rightMargin);
    }
    void PerformedAction() override;
    // The scale at x, by its place between the margins (a zone without width gives leftScale).
    engine::Vector3 ScaleAt(float x) const;

private:
    static engine::Routine Follow(engine::Ref<GA_Change_Scale_Progresive> self, engine::Ref<engine::GameObject> walker);
};

// A trigger zone that rescales every walker inside it by a curve over its crossing.
class Change_Scale_Trigger : public engine::Behaviour {
public:
    engine::AnimationCurve scaleCurve;  // scale over the crossing, 0 at the left to 1 at the right
    float leftX = 0, rightX = 0;        // the box's edges, 1 inside each

    template <class V> void Fields(V& v) { v("scaleCurve", scaleCurve); }
    void Start() override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
};

class GA_Change_Order : public GameplayAction {
public:
    engine::Ref<engine::GameObject> target;
    bool getTargetFromObjectUsing = false;
    int order = 0;
    bool changeToLastValue = false;
    engine::Ref<GA_Change_Order> otherChanger;
    int lastValueMesh = 0, lastValueSprite = 0;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("getTargetFromObjectUsing", getTargetFromObjectUsing);
        v("order", order);
        v("changeToLastValue", changeToLastValue);
        v("otherChanger", otherChanger);
    }
    void PerformedAction() override;
};

class GA_Layer_Change : public GameplayAction {
public:
    engine::Ref<engine::GameObject> target;
    std::vector<engine::Ref<engine::GameObject>> additionalTargets;
    bool changeOnlyRenderers = true;
    std::string sortingLayerName;
    int sortingLayerOrder = 0;
    int layer = 0;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("additionalTargets", additionalTargets);
        v("changeOnlyRenderers", changeOnlyRenderers);
        v("sortingLayerName", sortingLayerName);
        v("sortingLayerOrder", sortingLayerOrder);
        v("layer", layer);
    }
    void PerformedAction() override;

private:
    void Change(engine::GameObject& object) const;
};

class GA_Vertical_Offset_Change : public GameplayAction {
public:
    engine::Ref<VerticalMovement> vertical;
    float changeSpeed = 1;
    float changeAmount = 3;
    bool instantChange = false;
    bool followUp = false;  // back to the starting offset

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("vertical", vertical);
        v("changeSpeed", changeSpeed);
        v("changeAmount", changeAmount);
        v("instantChange", instantChange);
        v("followUp", followUp);
    }
    void PerformedAction() override;

    // The ground-follower's offset change; a newer change on the same follower ends this one at
    // its own goal. The offset zones run it too.
    static engine::Routine DoChange(engine::Ref<VerticalMovement> vertical, float changeSpeed, float changeAmount,
                                    bool instantChange, bool followUp);
};

}  // namespace tavlin
