#pragma once
// The enemy states a checkpoint can name. The idle, turning, waiting and moving states are
// built (enemy_idle_states.h, enemy_moving_states.h); the others are the enemy logic still to
// come: until each is built it keeps the text of its record (KeptTextState) and takes, from the
// orders that create it, the values it will need. Every one has the save interface,
// AI_State_Glinted and AI_State_Drone_Chase included, so an enemy saved in one of those comes
// back in it rather than with no state at all.
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/core/kept_text_state.h"
#include "game/enemies/ai_behaviour.h"
#include "game/enemies/ai_perma_states.h"
#include "game/enemies/ai_state_arrest.h"
#include "game/enemies/ai_state_chase.h"
#include "game/enemies/ai_state_drone_chase.h"
#include "game/enemies/ai_state_search.h"
#include "game/enemies/ai_state_tire.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_idle_states.h"
#include "game/enemies/enemy_moving_states.h"
#include "game/enemies/list_of_strings.h"
#include "game/save/guid_touple.h"

namespace tavlin {

class CharacterControler;
class GameplayAction;
class ItemBehavior;

using EnemyState = KeptTextState<EnemyController>;

class AI_CutsceneState : public EnemyState {};
class AI_State_Aim : public EnemyState {};

class AI_State_Anim : public EnemyState {
public:
    AI_State_Anim() = default;
    AI_State_Anim(std::string animationName, ActionAndCaller onStart, ActionAndCaller onEnd, ActionAndCaller onFirstLoop,
                  bool loop)
        : animationName(std::move(animationName)), onStart(std::move(onStart)), onEnd(std::move(onEnd)),
          onFirstLoop(std::move(onFirstLoop)), loop(loop) {}
    AI_State_Anim(std::string animationName, ActionAndCaller onStart, ActionAndCaller onEnd, ActionAndCaller onFirstLoop,
                  bool loop, bool onHip, bool showShadow)
        : AI_State_Anim(std::move(animationName), std::move(onStart), std::move(onEnd), std::move(onFirstLoop), loop) {
        this->onHip = onHip;
        this->showShadow = showShadow;
    }
    std::string animationName;
    ActionAndCaller onStart, onEnd, onFirstLoop;
    bool loop = false;
    bool onHip = false;                   // ends on the hip
    engine::Vector2 rootMotionScale{1, 1};
    bool killRootMotionY = false;
    bool skipOnInterrupt = true;          // an interrupted animation reports no end
    bool useCustomTags = false;
    std::vector<std::string> customTags;
    bool showShadow = false;
};

class AI_State_Block : public EnemyState {
public:
    AI_State_Block() = default;
    AI_State_Block(ItemBehavior* toGet, GameplayAction* onComplete, GameplayAction* onClose, AI_Behaviour* behaviour,
                   std::string bribeTag, std::string blockTag, std::string idleTag, std::vector<ListOfStrings> idleList);
    engine::Ref<ItemBehavior> toGet;
    engine::Ref<GameplayAction> onComplete, onClose;
    engine::Ref<AI_Behaviour> behaviour;
    std::string bribeTag, blockTag, idleTag;
    std::vector<ListOfStrings> idleList;
    bool playerNear = false;  // a child stands in front (the blocker trigger says so)
    bool itemNear = false;    // and holds toGet
};

class AI_State_Bribe : public EnemyState {
public:
    AI_State_Bribe() = default;
    AI_State_Bribe(ItemBehavior* toGet, GameplayAction* onComplete, GameplayAction* onClose, AI_Behaviour* behaviour);
    engine::Ref<ItemBehavior> toGet;
    engine::Ref<GameplayAction> onComplete, onClose;
    engine::Ref<AI_Behaviour> behaviour;
    bool playerNear = false;  // a child stands in front (the blocker trigger says so)
    bool itemNear = false;    // and holds toGet
};


class AI_State_Circle_Around : public EnemyState {
public:
    AI_State_Circle_Around() = default;
    explicit AI_State_Circle_Around(engine::GameObject* point) : pointToCircleAround(point) {}
    engine::Ref<engine::GameObject> pointToCircleAround;
};

class AI_PermaState_Dancer;
class AI_State_Dance : public EnemyState {
public:
    AI_State_Dance() = default;
    AI_State_Dance(std::shared_ptr<AI_PermaState_Dancer> dancer, CharacterControler* child,
                   StatePtr<EnemyController> lastState);
    std::shared_ptr<AI_PermaState_Dancer> dancer;  // told when the dance has ended
    engine::Ref<CharacterControler> child;
    StatePtr<EnemyController> lastState;
};
class AI_State_Death : public EnemyState {};

class AI_State_Falling : public EnemyState {};
class AI_State_Glinted : public EnemyState {
public:
    AI_State_Glinted() = default;
    explicit AI_State_Glinted(StatePtr<EnemyController> lastState) : lastState(std::move(lastState)) {}
    StatePtr<EnemyController> lastState;  // entered again when the glint ends
    bool glintAnimationStarted = false;
    // The mirror's glint has landed: the blinded pose starts (the blinded animations come with
    // the enemy's special states).
    void StartGlintAnimation() { glintAnimationStarted = true; }
};

class AI_State_Sleep : public EnemyState {
public:
    AI_State_Sleep() = default;
    AI_State_Sleep(float timeToSleepAgain, AI_Behaviour* behaviour, engine::Vector3 offset)
        : timeToSleepAgain(timeToSleepAgain), behaviour(behaviour), offset(offset) {}
    float timeToSleepAgain = 0;
    engine::Ref<AI_Behaviour> behaviour;
    engine::Vector3 offset;
};

class AI_State_WokenUp : public EnemyState {
public:
    AI_State_WokenUp() = default;
    AI_State_WokenUp(float timeToSleepAgain, AI_Behaviour* behaviour, engine::Vector3 offset)
        : timeToSleepAgain(timeToSleepAgain), behaviour(behaviour), offset(offset) {}
    float timeToSleepAgain = 0;
    engine::Ref<AI_Behaviour> behaviour;  // the sleeping order
    engine::Vector3 offset;
};

// Puts every enemy state in the state registry under its own name.
void RegisterEnemyStates();

}  // namespace tavlin
