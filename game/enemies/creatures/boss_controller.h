#pragma once
// BossController: the lamp boss, a body lowered into the stage from above with an animated head,
// a face lamp, two body lamps for the first stage, a second rig of lamps for the second stage and
// a chain of back segments trailing the body. StartBoss and ExitBoss each build a new state
// machine (entrance, then one stage, then exit); the radars of its lamps report children, and
// the boss fires its player-spotted action for each. Nothing of the boss is saved.
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/animation/easing.h"
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/characters/animations_container.h"
#include "game/characters/animations.h"
#include "game/core/state_machine.h"
#include "game/enemies/creatures/boss_lamp.h"
#include "game/scripting/gameplay_action.h"
#include "game/enemies/creatures/boss_schedule.h"

namespace tavlin {

class BossController : public engine::Behaviour {
public:
    float entranceOffset = 0;   // units the entrance lowers the boss; the exit raises it three times this
    float entranceSpeed = 0;    // units per second of the entrance and exit moves
    std::unique_ptr<StateMachine<BossController>> stateMachine;  // none until a start or an exit
    std::vector<engine::Ref<BossLamp>> lampsFirstStage;   // 0 the left lamp, 1 the right lamp
    std::vector<engine::Ref<BossLamp>> lampsSecondStage;  // indexed like the second stage's flags
    engine::Ref<BossLamp> faceLamp;
    engine::Ref<engine::Transform> bossHead;   // moved in local coordinates
    engine::Ref<Animations> headAnimations;
    std::vector<FirstStageBossArg> firstStageAlt;  // the first-stage schedule
    std::vector<FirstStageBossArgument> firstStage;  // the older form, editor guides only
    std::vector<SecondStageBossArguments> secondStage;
    engine::Ref<GameplayAction> onBossFightBegins;   // no caller
    engine::Ref<GameplayAction> onPlayerSpotted;     // the spotted child as caller
    engine::Ref<GameplayAction> onSequenceFinished;  // a stage's schedule is over
    engine::Ref<GameplayAction> onBossExit;          // the exit is up at its height
    engine::EaseType rigInterpolationType = engine::EaseType::linear;
    engine::EaseType backInterpolation = engine::EaseType::spring;
    engine::EaseType headInterpolation = engine::EaseType::spring;
    engine::EaseType lampInterpolation = engine::EaseType::spring;
    std::vector<engine::Ref<engine::Transform>> backTransforms;  // first to last
    float backInterpolationValue = 1;  // follow rate of the back segments
    std::vector<engine::Ref<Animations>> backAnimations;
    engine::Ref<engine::Transform> secondLampRig;

    template <class V> void Fields(V& v) {
        v("entranceOffset", entranceOffset);
        v("entranceSpeed", entranceSpeed);
        v("lampsFirstStage", lampsFirstStage);
        v("lampsSecondStage", lampsSecondStage);
        v("faceLamp", faceLamp);
        v("bossHead", bossHead);
        v("headAnimations", headAnimations);
        v("firstStageAlt", firstStageAlt);
        v("firstStage", firstStage);
        v("secondStage", secondStage);
        v("onBossFightBegins", onBossFightBegins);
        v("onPlayerSpotted", onPlayerSpotted);
        v("onSequenceFinished", onSequenceFinished);
        v("onBossExit", onBossExit);
        v("rigInterpolationType", rigInterpolationType);
        v("backInterpolation", backInterpolation);
        v("headInterpolation", headInterpolation);
        v("lampInterpolation", lampInterpolation);
        v("backTransforms", backTransforms);
        v("backInterpolationValue", backInterpolationValue);
        v("backAnimations", backAnimations);
        v("secondLampRig", secondLampRig);
    }

    void StartBoss(bool secondStageMode);
    void ExitBoss();
    engine::Vector3 globalEnrancePosition() const;
    void UpdateRigFollow();
    void InterToTransform(engine::Transform* t, const engine::Transform* to) const;
    void SetBackAnimationsWithTags(bool loop, std::initializer_list<TagRef> tags);

    // Counts the machines built; animation callbacks of an older machine's states check it.
    int machineGeneration() const { return machineGeneration_; }
    // Fires an action with a caller; none set does nothing.
    static void Fire(const engine::Ref<GameplayAction>& action, engine::GameObject* caller);
    // Sorts the first-stage schedule by start time, keeping the authored order of equal times.
    void SortFirstStage();

    void Start() override;
    void Update() override;

private:
    void ReplaceMachine(StatePtr<BossController> startState);
    int machineGeneration_ = 0;
};

// Puts the boss's states in the state registry (their names label them; none is saved).
void RegisterBossStates();

}  // namespace tavlin
