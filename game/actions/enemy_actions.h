#pragma once
// Orders to guards: walk to a path point, run a scripted chase, pick up an item, start a
// behaviour or change the guard's lasting kind, and order every aggressive guard near a point.
#include <string>

#include "engine/animation/curve.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/enemies/ai_permanent_behaviour.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class AI_Behaviour;
class AI_Path_Point;
class EnemyController;
class ItemBehavior;

// Orders every aggressive enemy whose x lies strictly within `reach` of `x`: into a search for
// the controlled child, or into `behaviourToSet`; `actionToApply` fires with each one as caller.
void OrderAggressiveEnemiesNear(float x, float reach, bool goToSearchState, AI_Behaviour* behaviourToSet,
                                GameplayAction* actionToApply);

class GA_SetBehaviourForVisible : public GameplayAction {
public:
    engine::Ref<AI_Behaviour> behaviourToSet;
    engine::Ref<GameplayAction> actionToApply;
    float distanceFromCameraBorder = 0;
    bool goToSearchState = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("behaviourToSet", behaviourToSet);
        v("actionToApply", actionToApply);
        v("distanceFromCameraBorder", distanceFromCameraBorder);
        v("goToSearchState", goToSearchState);
    }
    void PerformedAction() override;
};

class GA_Enemy_Move : public GameplayAction {
public:
    enum class movementType : int { NONE = 0, SLOW = 1, NORMAL = 2, RUN = 3 };

    engine::Ref<engine::Transform> target;  // none: the first caller, kept
    engine::Ref<AI_Path_Point> toPoint;
    movementType movementSpeed = movementType::NONE;
    float customSpeed = -1;
    bool useCustomTag = false;
    std::string customTag;
    bool useCustomSpeed = true;
    bool slowDown = false;
    float slowdownDelta = 0;
    float slowDownDistance = 0;
    bool dontInterupt = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("toPoint", toPoint);
        v("movementSpeed", movementSpeed);
        v("customSpeed", customSpeed);
        v("useCustomTag", useCustomTag);
        v("customTag", customTag);
        v("useCustomSpeed", useCustomSpeed);
        v("slowDown", slowDown);
        v("slowdownDelta", slowdownDelta);
        v("slowDownDistance", slowDownDistance);
        v("dontInterupt", dontInterupt);
    }
    void PerformedAction() override;

    // The walking speed of a kind: NONE -1, SLOW 5, NORMAL 7.5, RUN 12.
    static float SpeedOf(movementType type);
};

class GA_Enemy_FakeChase : public GameplayAction {
public:
    engine::AnimationCurve runCurve;
    bool goRight = true;
    float idleTime = 0;
    engine::Ref<EnemyController> target;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("runCurve", runCurve);
        v("goRight", goRight);
        v("idleTime", idleTime);
        v("target", target);
    }
    void PerformedAction() override;
};

class GA_Enemy_Pickup : public GameplayAction {
public:
    engine::Ref<ItemBehavior> target;
    engine::Ref<engine::Transform> enemy;
    engine::Vector3 putDownPosition;  // from this action's position, where a held item goes
    float pickUpDelay = 1;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("enemy", enemy);
        v("putDownPosition", putDownPosition);
        v("pickUpDelay", pickUpDelay);
    }
    void PerformedAction() override;
};

class GA_Enemy_Set_Behaviour : public GameplayAction {
public:
    engine::Ref<EnemyController> target;  // none: the caller's, for that use only
    engine::Ref<AI_Behaviour> behaviourToSet;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("behaviourToSet", behaviourToSet);
    }
    void PerformedAction() override;
};

class GA_Enemy_Set_Permanent_Behaviour : public GameplayAction {
public:
    engine::Ref<engine::Transform> target;
    AI_PermanentBehaviour::BehaveType setBehave = AI_PermanentBehaviour::BehaveType::Civilian;
    bool agressive = false;
    bool reactOnlyToRed = false;
    bool canBeTired = false;
    float timeToTire = 0;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("setBehave", setBehave);
        v("agressive", agressive);
        v("reactOnlyToRed", reactOnlyToRed);
        v("canBeTired", canBeTired);
        v("timeToTire", timeToTire);
    }
    void PerformedAction() override;
};

}  // namespace tavlin
