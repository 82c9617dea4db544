/*
 * Lends a game object to a timeline for a clip's length, and fires a single action from a clip.
 * Graph start resolves the exposed field, and clip activation starts BlockObject on the target's
 * own component. That routine takes the target with PrepareTargetForCutscene, counts time and ends
 * in RestoreObject; a graph stop that finds it still running restores in its place. Both paths
 * share handedOver_, the kind still to be given back, and the installed states, which show whether
 * the target is still in the clip's hands.
 */
#include "game/actions/cutscene/cutscene_clips.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/camera/pelvorn.h"
#include "game/camera/trip_camera.h"
#include "game/character_states/state_cutscene.h"
#include "game/characters/character_controler.h"
#include "game/enemies/ai_scripted_states.h"
#include "game/enemies/enemy_idle_states.h"
#include "game/enemies/enemy_controller.h"
#include "game/scripting/gameplay_action.h"
#include "game/tavlin_game.h"

namespace tavlin {

namespace {

// The object an exposed field names, whether it names the object or a component on it.
engine::GameObject* ClipsResolveObject(const engine::TimelineClipContext& context, std::string_view field) {
    // The casts try the object itself first, then a component's owner; anything else, or an unset
    // field, gives null.
    engine::Object* o = context.ResolveField(field);
    if (auto* g = dynamic_cast<engine::GameObject*>(o)) return g;
    if (auto* c = dynamic_cast<engine::Component*>(o)) return c->gameObject();
    return nullptr;
}

// The routine runs on the controller that will be handed over, in the order it is looked for.
engine::Behaviour* ClipsRoutineHost(engine::GameObject* g) {
    if (auto* c = g->GetComponent<CharacterControler>()) return c;
    if (auto* e = g->GetComponent<EnemyController>()) return e;
    if (auto* r = g->GetComponent<TripCamera>()) return r;
    return nullptr;
}

constexpr const char* kClipsBadTarget = "The object to deactivate is incorrect or null";

}  // namespace

void PrepareForCutscenePlayable::OnGraphStart(const engine::TimelineClipContext& context) {
    _objectToDisable = ClipsResolveObject(context, "objectToDisable");
}

void PrepareForCutscenePlayable::OnBehaviourPlay(const engine::TimelineClipContext& context) {
    const float duration = static_cast<float>(context.clip.duration);
    engine::GameObject* target = _objectToDisable.get();
    if (!TavlinGame::gameplayReady() || !target) return;
    // Activated again while its hand-over runs (a resumed timeline): the target is in the
    // cutscene's state now, so the state to give back stays the one taken first.
    keepRemembered_ = routine.running();
    // The stopped routine never reaches its own restore, so the new one takes over that duty and
    // counts the full duration again from zero.
    if (keepRemembered_) engine::RoutineScheduler::Stop(routine);
    engine::Behaviour* host = ClipsRoutineHost(target);
    if (!host) {
        engine::Log::Warning(kClipsBadTarget);
        return;
    }
    routineHost = host;
    routine = host->StartRoutine(BlockObject(target, duration, keepRemembered_));
}

engine::Routine PrepareForCutscenePlayable::BlockObject(engine::Ref<engine::GameObject> target, float time,
                                                        bool keepRemembered) {
    float elapsed = 0;
    keepRemembered_ = keepRemembered;
    const ControlerType type = PrepareTargetForCutscene(target.get());
    handedOver_ = type;
    // A host was found, yet its state machine can be missing. Nothing was taken then, so the
    // routine ends without a restore.
    if (type == ControlerType::None) {
        engine::Log::Warning(kClipsBadTarget);
        co_return;
    }
    while (true) {
        // The current frame's delta counts before any wait. With a time of 1 and steps of 0.25,
        // the sum reaches 1 on the fourth pass, after three waits; a time of 0 ends on the first
        // pass.
        elapsed += engine::Time::deltaTime();
        if (elapsed >= time) break;
        co_await engine::WaitForNextFrame{};
    }
    // Cleared before the restore, so that a graph stop caused by the state switch finds None and
    // does not give the target back a second time.
    handedOver_ = ControlerType::None;
    RestoreObject(target.get(), type);
}

void PrepareForCutscenePlayable::OnGraphStop(const engine::TimelineClipContext&) {
    // A routine that has ended has already given its target back, or never took one.
    if (!routine.running()) return;
    engine::RoutineScheduler::Stop(routine);
    // A timeline stopped before the clip's time has run out still gives its target back.
    const ControlerType type = handedOver_;
    handedOver_ = ControlerType::None;
    RestoreObject(_objectToDisable.get(), type);
}

// Takes the target and returns the kind that RestoreObject needs to undo it. The order of the
// checks must match ClipsRoutineHost, or the routine would run on a component other than the one
// taken.
PrepareForCutscenePlayable::ControlerType PrepareForCutscenePlayable::PrepareTargetForCutscene(
    engine::GameObject* target) {
    if (!target) return ControlerType::None;
    if (CharacterControler* child = target->GetComponent<CharacterControler>()) {
        if (!child->stateMachine) return ControlerType::None;
        if (!keepRemembered_) lastStateCC = child->currentState();
        // A new instance for each hand-over: the restore compares pointers, so a cutscene state
        // installed by something else does not count as this clip's.
        installedCC_ = std::make_shared<State_Cutscene>();
        child->stateMachine->SwitchState(installedCC_);
        return ControlerType::Player;
    }
    if (EnemyController* enemy = target->GetComponent<EnemyController>()) {
        if (!enemy->stateMachine) return ControlerType::None;
        // This may be null when the enemy has no state yet; RestoreObject handles that case.
        if (!keepRemembered_) lastStateEC = enemy->stateMachine->currentMachineState();
        installedEC_ = std::make_shared<AI_CutsceneState>();
        enemy->stateMachine->SwitchState(installedEC_);
        return ControlerType::Enemy;
    }
    if (TripCamera* rig = target->GetComponent<TripCamera>()) {
        rig->SetEnabled(false);
        // The follow component is switched apart from the rig, and a rig without one is still
        // handed over.
        if (Pelvorn* follow = rig->camera2D.get()) follow->SetEnabled(false);
        return ControlerType::Camera;
    }
    return ControlerType::None;
}

// The target is looked up anew, since it or its components may have gone during the clip; whatever
// is missing is skipped.
void PrepareForCutscenePlayable::RestoreObject(engine::GameObject* target, ControlerType type) {
    if (!target) return;
    switch (type) {
    case ControlerType::Player:
        if (auto* child = target->GetComponent<CharacterControler>();
            child && child->stateMachine && child->currentState() == installedCC_)
            child->stateMachine->SwitchState(lastStateCC);
        return;
    case ControlerType::Enemy:
        if (auto* enemy = target->GetComponent<EnemyController>();
            enemy && enemy->stateMachine && enemy->stateMachine->currentMachineState() == installedEC_)
            // An enemy that had no state yet would stay switched off: it stands idle instead.
            enemy->stateMachine->SwitchState(lastStateEC ? lastStateEC : std::make_shared<AI_State_Idle>());
        return;
    case ControlerType::Camera:
        if (auto* rig = target->GetComponent<TripCamera>()) {
            // No earlier state is kept for a rig, so both parts are simply switched on.
            rig->SetEnabled(true);
            if (Pelvorn* follow = rig->camera2D.get()) follow->SetEnabled(true);
        }
        return;
    case ControlerType::None: return;
    }
}

void GamplayActionPlayable::OnGraphStart(const engine::TimelineClipContext& context) {
    engine::Object* o = context.ResolveField("gameplayAction");
    // A field that names an action directly wins; only otherwise is an action looked for on the
    // named object.
    action = dynamic_cast<GameplayAction*>(o);
    if (!action)
        if (auto* g = dynamic_cast<engine::GameObject*>(o)) action = g->GetComponent<GameplayAction>();
    played = false;
}

void GamplayActionPlayable::OnBehaviourPlay(const engine::TimelineClipContext&) {
    // An activation that comes before gameplay is ready leaves `played` false, so a later one in
    // the same run can still fire.
    if (!TavlinGame::gameplayReady() || played) return;
    GameplayAction* a = action.get();
    if (!a) return;
    // Set before the call, so an action that activates this clip again does not fire twice.
    played = true;
    a->Action(nullptr);
}

void RegisterCutsceneClips() {
    auto& registry = engine::TimelineClipRegistry::Global();
    registry.Register<PrepareForCutscenePlayable>(PrepareForCutscenePlayable::kTypeName);
    registry.Register<GamplayActionPlayable>(GamplayActionPlayable::kTypeName);
}

}  // namespace tavlin
