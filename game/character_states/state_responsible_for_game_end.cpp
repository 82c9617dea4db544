#include "game/character_states/state_responsible_for_game_end.h"

#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/sound/sound_engine.h"
#include "game/camera/pelvorn.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/hiding_game_over.h"
#include "game/character_states/state_blocked.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/core/readiness_gate.h"
#include "game/core/player_arrest.h"
#include "game/core/stage_flow.h"
#include "game/input/mobile_input.h"
#include "game/hud/ending_effect_controller.h"
#include "game/hud/extra_prompt_canvas.h"

namespace tavlin {

namespace {
void StopParticles(CharacterControler* c) {
    if (!c) return;
    for (engine::ParticleSystem* p : c->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        p->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

engine::Routine Close(EndingEffectController& ending, float duration, float startSize, float endSize) {
    ending.duration = duration;
    ending.startSize = startSize;
    ending.endSize = endSize;
    ending.Activate(false);
    while (ending.IsActive()) co_await engine::WaitForNextFrame{};
}
}  // namespace

ChildStatePtr State_ResponsibleForGameEnd::EnterState(CharacterControler& o) {
    if (ExtraPromptCanvas* prompt = ExtraPromptCanvas::instance()) prompt->HideText("any");
    StageFlow* loader = ReadinessGate::stageLoader();
    ending = loader ? loader->endingEffect() : nullptr;
    if (machine && State_Blocked::InDoNotAnimate(machine->lastMachineState().get()))
        gameOverParameters.mainPlayerIdleAnimationTag.clear();
    canChangeFrom = false;
    if (o.movement) {
        o.movement->Zero_Speed();
        o.movement->sneaking = false;
    }
    if (gameOverParameters.shouldBlockOtherPlayer) {
        if (CharacterControler* other = o.getOtherCharacter(); other && other->stateMachine)
            other->stateMachine->SwitchState(std::make_shared<State_Blocked>(request));
    }
    if (gameOverParameters.shouldStopCoroutines && !CharacterControler::switchInPogress()) o.StopAllRoutines();
    HidingPlace* place = nullptr;
    if (machine && IsHidingState(machine->lastMachineState().get(), &place)) BringOutOfHiding(o, place, true);
    CharacterControler::gettingIntoPair = false;
    CharacterControler::switchInPogress(false);
    o.StartRoutine(EndGame(&o, request, ending));
    return nullptr;
}

namespace {

// Still in the game-over sequence's own states after a restore.
bool GameOverStuck(CharacterControler* child) {
    if (!child || !child->stateMachine) return false;
    auto* state = child->stateMachine->currentMachineState().get();
    return dynamic_cast<State_ResponsibleForGameEnd*>(state) || dynamic_cast<State_Blocked*>(state);
}

// The records come back at the end of the restore's frame. Saves that hold neither child (a
// permanent file of other objects only) give nobody back: the stage starts again.
engine::Routine ReloadUnlessRestored(engine::Ref<CharacterControler> owner, int checkpoint) {
    co_await engine::WaitForNextFrame{};
    while (ReadinessGate::restoringCheckpoint()) co_await engine::WaitForNextFrame{};
    if (!owner || !(GameOverStuck(owner.get()) || GameOverStuck(owner->getOtherCharacter()))) co_return;
    engine::Log::Warning("Checkpoint " + std::to_string(checkpoint) +
                         " gave the children back no state: the stage starts again from its start");
    if (StageFlow* loader = StageFlow::instance()) loader->LoadStageAtCheck(loader->currentLevelIdx(), 0, false);
}

}  // namespace

engine::Routine State_ResponsibleForGameEnd::EndGame(engine::Ref<CharacterControler> owner, SharedGameOverParameters shared,
                                                     engine::Ref<EndingEffectController> ending) {
    const GameOverParameters& request = *shared;
    // 1. Control goes to the request's target (the caught child when none is named).
    CharacterControler* target = request.target ? request.target.get() : owner.get();
    CharacterControler::ManualSwitch(target->getOtherCharacter(), target, false);

    // 2. The pose, after two frames of idle unless asked for at once.
    const std::string& pose = request.mainPlayerIdleAnimationTag;
    if (request.dontDoIdleForAFrame) {
        PlayTaggedOnce(*owner, pose);
    } else if (!pose.empty()) {
        if (owner->animator)
            owner->animator->SetAnimation(std::make_shared<AnimationParams>(FindTagged(*owner, {"Idle", "Alone", "Main"})));
        co_await engine::WaitForNextFrame{};
        co_await engine::WaitForNextFrame{};
        PlayTaggedOnce(*owner, pose);
    }

    // 3. The camera goes to the caught child.
    if (owner->camera2D) owner->camera2D->SetAsLeadingCamera();
    co_await engine::WaitForSeconds{request.timeBeforeGameOver};

    // 4-6. The circle closes on the child in two stages.
    engine::Ref<EndingEffectScript> effect;
    if (EndingEffectController* e = ending.get()) {
        const engine::Vector3 at = owner->transform()->position();
        e->start = e->end = {at.x, at.y};
        effect = owner->camera2D ? owner->camera2D->GetComponentInChildren<EndingEffectScript>(true) : nullptr;
        e->endingEffect = effect;
        co_await Close(*e, kFirstDuration, 0, kFirstSize);
        co_await engine::WaitForSeconds{kHold};
        co_await Close(*e, kSecondDuration, kFirstSize, kSecondSize);
    } else {
        // Without the effect there is nothing to close; the attempt still ends.
        engine::Log::Error("Game over without the stage loader's ending effect on " + owner->gameObject()->name());
    }

    // 7. Memory.
    engine::Application::CollectGarbage();
    engine::Application::UnloadUnusedAssets();

    // 8. Back to the last checkpoint in place, or the stage from its start. A checkpoint
    // with no save of any kind would restore nothing and leave both children here for good:
    // the stage starts again instead.
    if (StageFlow* loader = StageFlow::instance()) {
        const int checkpoint = loader->currentCheckpoint();
        if (checkpoint >= 1 && !loader->CheckpointHasSave(checkpoint)) {
            engine::Log::Warning("Checkpoint " + std::to_string(checkpoint) + " of stage " +
                                 std::to_string(loader->currentLevelIdx()) +
                                 " has no save: the stage starts again from its start");
            loader->LoadStageAtCheck(loader->currentLevelIdx(), 0, false);
        } else if (checkpoint >= 1) {
            loader->LoadLastCheckpoint();
            while (ReadinessGate::restoringCheckpoint()) co_await engine::WaitForNextFrame{};
            PlayerArrest::arrest = false;
            loader->behaviour()->StartRoutine(ReloadUnlessRestored(owner, checkpoint));
        } else {
            loader->LoadStageAtCheck(loader->currentLevelIdx(), 0, false);
        }
    } else {
        engine::Log::Error("Game over without a stage loader: nothing to go back to");
    }

    // 9. Effects and music stop; the arrest is announced.
    CharacterControler::switchInPogress(false);
    StopParticles(owner.get());
    StopParticles(owner->getOtherCharacter());
    engine::SoundEngine::PostEvent("Stop_music_global", owner->gameObject());
    PlayerArrest::CallPlayerArrested(owner.get());
    co_await engine::WaitForSeconds{kAfterRestore};

    // 10. The effect clears and the touch buttons come back.
    if (effect) effect->scale = 0;
    if (MobileInput* touch = MobileInput::Instance()) touch->LoadButtonOnStart();
}

}  // namespace tavlin
