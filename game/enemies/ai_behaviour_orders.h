/*
 * Declares the authored data of the concrete enemy orders and the hook each one overrides to build
 * its state. The base class calls StartBehaviourAfterIdle at the end of a start unless forceIdle
 * is set. Where a class adds data, its Fields template passes the base's entries to the visitor
 * before its own, so the shared timing and follow-up values are visited too. Values are read when
 * an order starts, so later edits to a field passed by value do not reach a state already built.
 */
#pragma once
// The orders: each builds one AI state from its authored values when started (facing its set
// side first where it has one). The go-to orders walk at their custom speed or at the speed
// their choice names (NONE keeps the motor's own).
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/enemies/ai_behaviour.h"
#include "game/enemies/list_of_strings.h"

namespace tavlin {

// Forward declarations are enough here because these types appear only inside Ref; the code that
// uses them includes the full headers.
class AI_Path_Point;
class ItemBehavior;

// The numbers are written out because movementSpeed goes through the Fields visitor; anything that
// stores it as a number depends on them.
enum class movementType : int { NONE = 0, SLOW = 1, NORMAL = 2, RUN = 3 };

// The top speed a speed choice names: -1 (the motor's own), 5, 7.5 or 12.
float SpeedOf(movementType type);

class AI_Behaviour_Aim : public AI_Behaviour {
public:
    bool turnedRight = false;
    template <class V> void Fields(V& v) {
        // Fields is a non-virtual template, so this version hides the base's. Without the explicit
        // call the time-out, the follow-ups and the actions would not be visited.
        AI_Behaviour::Fields(v);
        v("turnedRight", turnedRight);
    }
    void StartBehaviourAfterIdle(EnemyController& enemy) override;
};

// Holds what the bribe order holds, plus three animation tags and an idle list. All of it goes to
// the block state together with the order itself.
class AI_Behaviour_Block : public AI_Behaviour {
public:
    bool turnedRight = false;
    engine::Ref<ItemBehavior> toGet;          // the item that bribes the guard
    engine::Ref<GameplayAction> onComplete;
    engine::Ref<GameplayAction> onClose;
    std::string bribeTag = "bribe";
    std::string blockTag = "block";
    std::string idleTag = "idle";
    std::vector<ListOfStrings> idleList;
    template <class V> void Fields(V& v) {
        AI_Behaviour::Fields(v);
        v("turnedRight", turnedRight);
        v("toGet", toGet);
        v("onComplete", onComplete);
        v("onClose", onClose);
        v("bribeTag", bribeTag);
        v("blockTag", blockTag);
        v("idleTag", idleTag);
        v("idleList", idleList);
    }
    void StartBehaviourAfterIdle(EnemyController& enemy) override;
};

// The same item and two actions as the block order, without tags or idle animations.
class AI_Behaviour_Bribe : public AI_Behaviour {
public:
    bool turnedRight = false;
    engine::Ref<ItemBehavior> toGet;
    engine::Ref<GameplayAction> onComplete;
    engine::Ref<GameplayAction> onClose;
    template <class V> void Fields(V& v) {
        AI_Behaviour::Fields(v);
        v("turnedRight", turnedRight);
        v("toGet", toGet);
        v("onComplete", onComplete);
        v("onClose", onClose);
    }
    void StartBehaviourAfterIdle(EnemyController& enemy) override;
};

// Does not turn the enemy first; the circling state gets only the object to circle.
class AI_Behaviour_Circle_Around : public AI_Behaviour {
public:
    engine::Ref<engine::GameObject> pointToCircleAround;
    template <class V> void Fields(V& v) {
        AI_Behaviour::Fields(v);
        v("pointToCircleAround", pointToCircleAround);
    }
    void StartBehaviourAfterIdle(EnemyController& enemy) override;
};

// Adds no data, so the base's Fields serves it as it is.
class AI_Behaviour_Die : public AI_Behaviour {
public:
    void StartBehaviourAfterIdle(EnemyController& enemy) override;
};

// The two drone-chase orders: the same field, each its own state.
class DroneChaseOrder : public AI_Behaviour {
public:
    // Handed to the chase state when the order starts; both derived orders share this field and
    // its Fields entry.
    engine::Ref<engine::GameObject> stoneChecker;
    template <class V> void Fields(V& v) {
        AI_Behaviour::Fields(v);
        v("stoneChecker", stoneChecker);
    }
};

class AI_Behaviour_Drone_Chase : public DroneChaseOrder {
public:
    void StartBehaviourAfterIdle(EnemyController& enemy) override;
};

// Differs from AI_Behaviour_Drone_Chase only in the type of state it builds.
class AI_Behaviour_Drone_Chase_Phase2 : public DroneChaseOrder {
public:
    void StartBehaviourAfterIdle(EnemyController& enemy) override;
};

class AI_Behaviour_Goto : public AI_Behaviour {
public:
    engine::Ref<AI_Path_Point> goToPoint;
    movementType movementSpeed = movementType::NONE;
    float customSpeed = -1;          // top speed; -1 keeps the motor's
    // True by default, so movementSpeed is ignored until this is cleared. With both defaults the
    // speed is -1.
    bool useCustomSpeed = true;      // else customSpeed comes from movementSpeed
    // The flag and the tag are both passed on, so the tag alone does not ask for a custom
    // animation.
    bool useCustomTag = false;
    std::string customTag;           // the walk animation's tag
    bool slowDown = false;
    float slowdownDelta = 0;         // slow-down rate, per second
    float slowDownDistance = 0;
    bool dontInterruptOtherAnims = false;
    template <class V> void Fields(V& v) {
        AI_Behaviour::Fields(v);
        v("goToPoint", goToPoint);
        v("movementSpeed", movementSpeed);
        v("customSpeed", customSpeed);
        v("useCustomSpeed", useCustomSpeed);
        v("useCustomTag", useCustomTag);
        v("customTag", customTag);
        v("slowDown", slowDown);
        v("slowdownDelta", slowdownDelta);
        v("slowDownDistance", slowDownDistance);
        v("dontInterruptOtherAnims", dontInterruptOtherAnims);
    }
    void StartBehaviourAfterIdle(EnemyController& enemy) override;
};

// The flying counterpart of AI_Behaviour_Goto: it takes a list of tags instead of one and has no
// dontInterruptOtherAnims.
class AI_Behaviour_Goto_Drone : public AI_Behaviour {
public:
    engine::Ref<AI_Path_Point> goToPoint;
    movementType movementSpeed = movementType::NONE;
    // Replaced at each start when useCustomSpeed is false; SLOW, for example, stores 5 here.
    float customSpeed = -1;
    bool useCustomSpeed = true;
    bool useCustomTag = false;
    std::vector<std::string> customTags;
    bool slowDown = false;
    float slowdownDelta = 0;
    float slowDownDistance = 0;
    template <class V> void Fields(V& v) {
        AI_Behaviour::Fields(v);
        v("goToPoint", goToPoint);
        v("movementSpeed", movementSpeed);
        v("customSpeed", customSpeed);
        v("useCustomSpeed", useCustomSpeed);
        v("useCustomTag", useCustomTag);
        v("customTags", customTags);
        v("slowDown", slowDown);
        v("slowdownDelta", slowdownDelta);
        v("slowDownDistance", slowDownDistance);
    }
    void StartBehaviourAfterIdle(EnemyController& enemy) override;
};

class AI_Behaviour_Idle : public AI_Behaviour {
public:
    // Passed to the idle state instead of being applied through Face, so the order itself does not
    // turn the enemy.
    bool turnedRight = false;
    std::vector<ListOfStrings> idleList;
    bool doNoAnims = false;
    // Copied onto the idle state after it is taken and before the switch.
    bool playIdleInSeq = false;
    template <class V> void Fields(V& v) {
        AI_Behaviour::Fields(v);
        v("turnedRight", turnedRight);
        v("idleList", idleList);
        v("doNoAnims", doNoAnims);
        v("playIdleInSeq", playIdleInSeq);
    }
    void StartBehaviourAfterIdle(EnemyController& enemy) override;
};

class AI_Behaviour_Play_Anim : public AI_Behaviour {
public:
    bool looping = true;
    // With the defaults the enemy is turned left, since forceTurn is true and turnedRight is
    // false.
    bool forceTurn = true;
    bool turnedRight = false;
    std::string animationName;
    // Separate from the inherited onStartAction: this one goes into the animation state, while the
    // inherited one fires before the state is built.
    engine::Ref<GameplayAction> onStart;
    engine::Ref<GameplayAction> onEnd;
    bool useCustomTags = false;
    std::vector<std::string> customTags;
    template <class V> void Fields(V& v) {
        AI_Behaviour::Fields(v);
        v("looping", looping);
        v("forceTurn", forceTurn);
        v("turnedRight", turnedRight);
        v("animationName", animationName);
        v("onStart", onStart);
        v("onEnd", onEnd);
        v("useCustomTags", useCustomTags);
        v("customTags", customTags);
    }
    void StartBehaviourAfterIdle(EnemyController& enemy) override;
};

class AI_Behaviour_Searching_Move : public AI_Behaviour {
public:
    // Where the walk state given to the search heads. If there is no character to search for, no
    // state is built from it for the enemy.
    engine::Ref<AI_Path_Point> point;
    template <class V> void Fields(V& v) {
        AI_Behaviour::Fields(v);
        v("point", point);
    }
    void StartBehaviourAfterIdle(EnemyController& enemy) override;
};

class AI_Behaviour_Sleep : public AI_Behaviour {
public:
    // Also carried into the woken-up state when a soldier is roused, so it outlasts the sleep
    // state itself.
    float timeToSleepAgain = 3;
    bool turnedRight = false;
    engine::Ref<engine::GameObject> zzz;        // the sleeping particles
    // Runtime data, so it is left out of Fields, unlike zzz.
    engine::Ref<engine::GameObject> zzz_clone;  // their copy while asleep
    engine::Vector3 offset;                     // the particles' place relative to the enemy
    bool showParticles = true;
    template <class V> void Fields(V& v) {
        AI_Behaviour::Fields(v);
        v("timeToSleepAgain", timeToSleepAgain);
        v("turnedRight", turnedRight);
        v("zzz", zzz);
        v("offset", offset);
        v("showParticles", showParticles);
    }
    void StartBehaviourAfterIdle(EnemyController& enemy) override;
};

class AI_Behaviour_Turning : public AI_Behaviour {
public:
    // Used for both sides while diffrentTimes is false.
    float timeToFlip = 5;
    engine::Ref<GameplayAction> actionOnFlip;
    bool diffrentTimes = false;
    // timeLeft and timeRight count only while diffrentTimes is true; timeToFlip is then ignored.
    float timeLeft = 3;
    float timeRight = 3;
    bool doAnims = false;
    template <class V> void Fields(V& v) {
        AI_Behaviour::Fields(v);
        v("timeToFlip", timeToFlip);
        v("actionOnFlip", actionOnFlip);
        v("diffrentTimes", diffrentTimes);
        v("timeLeft", timeLeft);
        v("timeRight", timeRight);
        v("doAnims", doAnims);
    }
    void StartBehaviourAfterIdle(EnemyController& enemy) override;
};

}  // namespace tavlin
