/*
 * Turns authored order values into AI states and hands them to the enemy's state machine. Each
 * override runs as the last step of AI_Behaviour::StartBehaviour, so the order is already the
 * enemy's current one and its time-out is armed. Some states are built directly, others are taken
 * from enemy.states with the order itself as the first argument.
 */
#include "game/enemies/ai_behaviour_orders.h"

#include "engine/core/log.h"
#include "game/characters/character_controler.h"
#include "game/enemies/ai_path_point.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_states.h"
#include "game/mechanisms/item_behavior.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

float SpeedOf(movementType type) {
    switch (type) {
        case movementType::SLOW: return 5;
        case movementType::NORMAL: return 7.5f;
        case movementType::RUN: return 12;
        case movementType::NONE: break;
    }
    // NONE and any number outside the enum end here, so an unknown choice also keeps the motor's
    // own speed.
    return -1;
}

void AI_Behaviour_Aim::StartBehaviourAfterIdle(EnemyController& enemy) {
    Face(enemy, turnedRight);
    Switch(enemy, std::make_shared<AI_State_Aim>());
}

void AI_Behaviour_Block::StartBehaviourAfterIdle(EnemyController& enemy) {
    Face(enemy, turnedRight);
    // References left unset in the scene reach the state as null pointers.
    Switch(enemy, std::make_shared<AI_State_Block>(toGet.get(), onComplete.get(), onClose.get(), this, bribeTag,
                                                   blockTag, idleTag, idleList));
}

void AI_Behaviour_Bribe::StartBehaviourAfterIdle(EnemyController& enemy) {
    Face(enemy, turnedRight);
    Switch(enemy, std::make_shared<AI_State_Bribe>(toGet.get(), onComplete.get(), onClose.get(), this));
}

void AI_Behaviour_Circle_Around::StartBehaviourAfterIdle(EnemyController& enemy) {
    Switch(enemy, std::make_shared<AI_State_Circle_Around>(pointToCircleAround.get()));
}

void AI_Behaviour_Die::StartBehaviourAfterIdle(EnemyController& enemy) {
    Switch(enemy, std::make_shared<AI_State_Death>());
}

void AI_Behaviour_Drone_Chase::StartBehaviourAfterIdle(EnemyController& enemy) {
    Switch(enemy, std::make_shared<AI_State_Drone_Chase>(stoneChecker.get()));
}

void AI_Behaviour_Drone_Chase_Phase2::StartBehaviourAfterIdle(EnemyController& enemy) {
    Switch(enemy, std::make_shared<AI_State_Drone_Chase_Phase2>(stoneChecker.get()));
}

void AI_Behaviour_Goto::StartBehaviourAfterIdle(EnemyController& enemy) {
    // The authored customSpeed is overwritten at each start when the choice rules: RUN stores 12,
    // NONE stores -1.
    if (!useCustomSpeed) customSpeed = SpeedOf(movementSpeed);
    Switch(enemy, enemy.states.Take<AI_State_GoToPoint>(this, goToPoint.get(), customSpeed, useCustomTag, customTag,
                                                        slowDown, slowdownDelta, slowDownDistance,
                                                        dontInterruptOtherAnims));
}

void AI_Behaviour_Goto_Drone::StartBehaviourAfterIdle(EnemyController& enemy) {
    if (!useCustomSpeed) customSpeed = SpeedOf(movementSpeed);
    Switch(enemy, enemy.states.Take<AI_State_GoToPoint_Drone>(this, goToPoint.get(), customSpeed, useCustomTag,
                                                              customTags, slowDown, slowdownDelta, slowDownDistance));
}

void AI_Behaviour_Idle::StartBehaviourAfterIdle(EnemyController& enemy) {
    auto idle = enemy.states.Take<AI_State_Idle>(this, idleList, turnedRight, doNoAnims);
    // playInSeq is not among the values given to Take, so it is set here, before the pointer is
    // moved into Switch.
    idle->playInSeq = playIdleInSeq;
    Switch(enemy, std::move(idle));
}

void AI_Behaviour_Play_Anim::StartBehaviourAfterIdle(EnemyController& enemy) {
    // Without forceTurn the enemy keeps its present side and turnedRight has no effect.
    if (forceTurn) Face(enemy, turnedRight);
    engine::GameObject* self = gameObject();
    // Both actions get this order's own object as caller, unlike onStartAction, which gets the
    // enemy's. The third action slot stays empty.
    auto anim = std::make_shared<AI_State_Anim>(animationName, ActionAndCaller(onStart, self),
                                                ActionAndCaller(onEnd, self), ActionAndCaller(), looping);
    anim->useCustomTags = useCustomTags;
    anim->customTags = customTags;
    anim->showShadow = true;
    Switch(enemy, std::move(anim));
}

void AI_Behaviour_Searching_Move::StartBehaviourAfterIdle(EnemyController& enemy) {
    // The walk handed to the search state takes the motor's top speed as it is now, or -1 when
    // there is no motor.
    const float top = enemy.motor ? enemy.motor->currentmaxSpeed : -1.f;
    auto back = std::make_shared<AI_State_GoToPoint>(point.get(), top, false, "", false, 0.f, 0.f, false);
    // The enemy's remembered target comes first; the character being controlled is the fallback.
    CharacterControler* chased = enemy.lastReferringTarget();
    if (!chased) chased = CharacterControler::currentlyControlling();
    // With neither, the enemy stays in its present state, although this order is already its
    // current one.
    if (!chased) {
        engine::Log::Warning("Search not activated because chased object was not set for " + gameObject()->name());
        return;
    }
    Switch(enemy, std::make_shared<AI_State_Search>(chased, back, enemy.transform()->position().x));
    // Cleared once the search has its target, so a later search uses the controlled character
    // unless a new target is set.
    enemy.lastReferringTarget(nullptr);
}

void AI_Behaviour_Sleep::StartBehaviourAfterIdle(EnemyController& enemy) {
    Face(enemy, turnedRight);
    // The particle objects are not passed one by one; the state receives the order that holds
    // them, plus the offset.
    Switch(enemy, std::make_shared<AI_State_Sleep>(timeToSleepAgain, this, offset));
}

void AI_Behaviour_Turning::StartBehaviourAfterIdle(EnemyController& enemy) {
    // The number of arguments picks the constructor: two durations for separate left and right
    // times, one for a shared time.
    if (diffrentTimes)
        Switch(enemy, enemy.states.Take<AI_State_Flipping>(this, timeLeft, timeRight, actionOnFlip.get(), doAnims));
    else
        Switch(enemy, enemy.states.Take<AI_State_Flipping>(this, timeToFlip, actionOnFlip.get(), doAnims));
}

}  // namespace tavlin
