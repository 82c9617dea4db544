/*
 * Owns the boss's state machine and swaps it whole when a fight starts or ends. Update passes each
 * frame to the current machine, if there is one; ReplaceMachine abandons the running state, builds
 * the next machine and subscribes the state logging. The remaining methods are mostly helpers that
 * find the entrance point, trail the back segments and play tagged animations on them.
 */
#include "game/enemies/creatures/boss_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/characters/animations.h"
#include "game/core/state_registry.h"
#include "game/enemies/creatures/boss_states.h"
#include "game/enemies/creatures/tagged_animation.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {
namespace {

void BossLogState(const BossController& boss) {
    if (!engine::Log::Enabled(engine::LogType::Log) || !boss.stateMachine) return;
    const StatePtr<BossController>& s = boss.stateMachine->currentMachineState();
    engine::Log::Info(boss.gameObject()->name() + " state: " + (s ? StateRegistry<BossController>::NameOf(*s) : "none"));
}

}  // namespace

void RegisterBossStates() {
    using R = StateRegistry<BossController>;
    R::Register<BossState_Entrance>("BossState_Entrance");
    R::Register<BossState_StageOne>("BossState_StageOne");
    R::Register<BossState_StageTwo>("BossState_StageTwo");
    R::Register<BossState_Exit>("BossState_Exit");
}

void BossController::Fire(const engine::Ref<GameplayAction>& action, engine::GameObject* caller) {
    if (GameplayAction* a = action.get()) a->Action(caller);
}

void BossController::SortFirstStage() {
    std::stable_sort(firstStageAlt.begin(), firstStageAlt.end(),
                     [](const FirstStageBossArg& a, const FirstStageBossArg& b) { return a.startTime < b.startTime; });
}

void BossController::Start() { SortFirstStage(); }

void BossController::Update() {
    if (stateMachine) stateMachine->Update();
}

void BossController::ReplaceMachine(StatePtr<BossController> startState) {
    // The running state is dropped without its exit; it still lets go of its radars and of
    // the back segments it detached, so nothing reports children after the fight.
    if (stateMachine)
        if (auto* running = dynamic_cast<BossState*>(stateMachine->currentMachineState().get()))
            running->Abandon(*this);
    // Raised before the new machine is built, so callbacks holding the earlier number no longer
    // match, and a state that reads it while starting gets the new one.
    ++machineGeneration_;
    // Without this reset the old machine would live until the new one is built, since the
    // assignment below destroys it only afterwards. During the construction stateMachine is null.
    stateMachine.reset();
    stateMachine = std::make_unique<StateMachine<BossController>>(*this, std::move(startState));
    // The machine raises no event for the state it starts in: that one is told here.
    BossLogState(*this);
    engine::Ref<BossController> self = this;
    stateMachine->OnStateChange.Subscribe([self](const StatePtr<BossController>&) {
        if (self) BossLogState(*self);
    });
}

void BossController::StartBoss(bool secondStageMode) {
    ReplaceMachine(std::make_shared<BossState_Entrance>(secondStageMode));
}

void BossController::ExitBoss() { ReplaceMachine(std::make_shared<BossState_Exit>(false)); }

engine::Vector3 BossController::globalEnrancePosition() const {
    // Measured from where the boss is now, so a call after it has moved gives another point. At y
    // 12 with an offset of 5 the result is y 7.
    return transform()->position() + engine::Vector3::down() * entranceOffset;
}

void BossController::InterToTransform(engine::Transform* t, const engine::Transform* to) const {
    if (!t || !to) return;
    engine::Vector3 p = t->position();
    // Only x follows; y and z stay. A rate of 4 and a frame of 0.02 seconds pass 0.08 to the
    // easing.
    p.x = engine::Ease(backInterpolation, p.x, to->position().x, backInterpolationValue * engine::Time::deltaTime());
    t->SetPosition(p);
}

void BossController::UpdateRigFollow() {
    const engine::Transform* leader = transform();
    for (const engine::Ref<engine::Transform>& segment : backTransforms) {
        engine::Transform* t = segment.get();
        if (!t) continue;
        // Each segment chases the one before it, which has already moved in this call, so the list
        // order matters. An empty entry is skipped and the next segment follows the last one
        // present.
        InterToTransform(t, leader);
        leader = t;
    }
}

void BossController::SetBackAnimationsWithTags(bool loop, std::initializer_list<TagRef> tags) {
    for (const engine::Ref<Animations>& back : backAnimations) PlayTagged(back.get(), tags, loop);
}

}  // namespace tavlin
