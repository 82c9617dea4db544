#pragma once
// The states that hand an enemy to a script or a mechanism: AI_State_Anim (one animation with
// actions at its start, after its first loop and at its end), AI_CutsceneState (the enemy's
// own step, motor and ground follower off while a cutscene drives it), AI_State_Falling,
// AI_State_Death (removes the enemy) and AI_State_Circle_Around (carried round a point).
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/characters/animation_params.h"
#include "game/core/kept_text_state.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"
#include "game/save/guid_touple.h"

namespace tavlin {

class Animations;
class EnemyController;

class AI_State_Anim : public State<EnemyController>, public ISaveState {
public:
    AI_State_Anim() = default;
    AI_State_Anim(std::string animationName, ActionAndCaller onStart, ActionAndCaller onEnd, ActionAndCaller onFirstLoop,
                  bool loop, bool showShadow = false);
    AI_State_Anim(std::string animationName, ActionAndCaller onStart, ActionAndCaller onEnd, ActionAndCaller onFirstLoop,
                  bool loop, bool onHip, bool showShadow);
    AI_State_Anim(std::string animationName, ActionAndCaller onStart, ActionAndCaller onEnd, ActionAndCaller onFirstLoop,
                  bool loop, bool onHip, bool useCustomTags, std::vector<std::string> customTags, bool showShadow);

    std::string animationName;
    ActionAndCaller onStart, onEnd, onFirstLoop;  // an action without one is none
    engine::Ref<Animations> enemyAnim;
    bool returnToLastAfterTime = false;  // carried and saved
    float blockForHowLong = 0;           // carried and saved
    AnimationRequest lastAnimation;      // what played on entry
    bool useCustomTags = false;
    std::vector<std::string> customTags;
    engine::Ref<EnemyController> o;
    bool onHip = false;
    bool showShadow = false;
    bool loop = false;
    bool skipOnInterrupt = false;  // not saved
    bool killRootMotionY = false;
    engine::Vector2 rootMotionScale{1, 1};

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExitState(EnemyController& owner) override;

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    void Ended();
};

class AI_CutsceneState : public EmptyTextState<EnemyController> {
public:
    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExitState(EnemyController& owner) override;
};

class AI_State_Falling : public EmptyTextState<EnemyController> {
public:
    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
};

class AI_State_Death : public EmptyTextState<EnemyController> {
public:
    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;
};

class AI_State_Circle_Around : public State<EnemyController>, public ISaveState {
public:
    static constexpr float kDegreesPerSecond = 100;

    AI_State_Circle_Around() = default;
    explicit AI_State_Circle_Around(engine::GameObject* pointToCircleAround) : pointToCircleAround(pointToCircleAround) {}
    engine::Ref<engine::GameObject> pointToCircleAround;

    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;

    // The point's transform id itself, {t1, t2}.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

}  // namespace tavlin
