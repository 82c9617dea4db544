/*
 * Passes uses on to the boss controller and the bomb creatures; when the needed reference is
 * missing, a warning is logged and the use ends. GA_Bomb_Break_Nose alone spans several frames: it
 * runs Phase3 at once and then chains two routines, each of which counts a second of play before
 * the next phase.
 */
#include "game/actions/boss_bomb_actions.h"

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"

#include "engine/core/time.h"
#include "game/tavlin_game.h"

namespace tavlin {
namespace {

// For an object named "Lamp", a missing boss gives "GA_StartBoss Lamp has no boss".
void BossBombMissing(const GameplayAction& action, const char* kind, const char* what) {
    engine::Log::Warning(std::string(kind) + " " + action.gameObject()->name() + " has no " + what);
}

// A second of play: the frame time counts at the first step and at every resume that follows a
// ready frame.
engine::Routine BossBombPlaySecond() {
    float counted = 0;
    bool ready = true;
    while (true) {
        if (ready) counted += engine::Time::deltaTime();
        if (counted >= 1) co_return;
        // Sampled before the wait, so it decides whether the frame time seen on resuming counts.
        // With frames of 0.25 s and play ready throughout, the count reaches 1 after three waits.
        ready = TavlinGame::gameplayReady();
        co_await engine::WaitForNextFrame{};
    }
}

}  // namespace

void GA_StartBoss::PerformedAction() {
    if (!boss) return BossBombMissing(*this, "GA_StartBoss", "boss");
    boss->StartBoss(secondStageMode);
}

void GA_ExitBoss::PerformedAction() {
    if (!boss) return BossBombMissing(*this, "GA_ExitBoss", "boss");
    boss->ExitBoss();
}

void GA_Bomb_Break_Nose::PerformedAction() {
    engine::Transform* parent = transform()->parent();
    b = parent ? parent->gameObject()->GetComponent<bomb>() : nullptr;
    if (!b) return BossBombMissing(*this, "GA_Bomb_Break_Nose", "bomb on its parent");
    b->toLateToSleep = true;
    // The nose is optional: without it the phases still run.
    if (nose) nose->autoUpdate = true;
    b->Phase3();
    StartRoutine(ThenEyes());
}

engine::Routine GA_Bomb_Break_Nose::ThenEyes() {
    co_await BossBombPlaySecond();
    // The creature may have been destroyed during the second, so it is tested again before each
    // further phase.
    if (!b) co_return;
    b->Phase4();
    StartRoutine(ThenStill());
}

engine::Routine GA_Bomb_Break_Nose::ThenStill() {
    co_await BossBombPlaySecond();
    if (b) b->Phase5();
}

void GA_Bomb_Close::PerformedAction() {
    if (!bomb) return BossBombMissing(*this, "GA_Bomb_Close", "bomb");
    bomb->Close();
}

void GA_Set_Bomb_Blind::PerformedAction() {
    if (!bomb) return BossBombMissing(*this, "GA_Set_Bomb_Blind", "bomb");
    bomb->Blind(enable);
}

void RegisterBossAndBombActionComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GA_StartBoss>("GA_StartBoss");
    ComponentRegistry::Register<GA_ExitBoss>("GA_ExitBoss");
    ComponentRegistry::Register<GA_Bomb_Break_Nose>("GA_Bomb_Break_Nose");
    ComponentRegistry::Register<GA_Bomb_Close>("GA_Bomb_Close");
    ComponentRegistry::Register<GA_Set_Bomb_Blind>("GA_Set_Bomb_Blind");
}

}  // namespace tavlin
