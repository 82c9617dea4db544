#pragma once
// The timeline clips that call into the game, registered by type name:
// - PrepareForCutscenePlayable hands one child (to State_Cutscene), one enemy (to
//   AI_CutsceneState) or one camera rig (switched off) to the cutscene for the clip's length,
//   counted in game time by a routine on the target itself, and gives it back afterwards, or
//   when the timeline stops first, unless the target has left that state meanwhile. A child
//   is taken before an enemy before a rig.
// - GamplayActionPlayable fires one action (with no caller) at the first activation of its
//   clip in each run of its timeline.
// Both act only while gameplay is ready when the clip becomes active.
//
// Exposed fields: "objectToDisable" and "gameplayAction" (objects, or components on them).
#include <memory>

#include "engine/animation/timeline.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/character_states/child_state.h"
#include "game/core/state_machine.h"

namespace tavlin {

class EnemyController;
class GameplayAction;

class PrepareForCutscenePlayable : public engine::TimelineClipBehaviour {
public:
    static constexpr const char* kTypeName = "PrepareForCutscenePlayable";
    enum class ControlerType : int { Player = 0, Enemy = 1, Camera = 2, None = 3 };

    engine::RoutineHandle routine;
    engine::Ref<engine::Behaviour> routineHost;  // where `routine` runs
    engine::Ref<engine::GameObject> _objectToDisable;
    ChildStatePtr lastStateCC;
    StatePtr<EnemyController> lastStateEC;

    void OnGraphStart(const engine::TimelineClipContext& context) override;
    void OnGraphStop(const engine::TimelineClipContext& context) override;
    void OnBehaviourPlay(const engine::TimelineClipContext& context) override;

    ControlerType PrepareTargetForCutscene(engine::GameObject* target);
    void RestoreObject(engine::GameObject* target, ControlerType type);

private:
    engine::Routine BlockObject(engine::Ref<engine::GameObject> target, float time, bool keepRemembered);
    ControlerType handedOver_ = ControlerType::None;  // the running hand-over's kind
    // The cutscene states this clip installed: a target that something else has switched away
    // from them meanwhile (a checkpoint restore, a script) is not switched back.
    ChildStatePtr installedCC_;
    StatePtr<EnemyController> installedEC_;
    bool keepRemembered_ = false;  // an activation during a hand-over keeps the first memory
};

class GamplayActionPlayable : public engine::TimelineClipBehaviour {
public:
    static constexpr const char* kTypeName = "GamplayActionPlayable";

    bool played = false;
    engine::Ref<GameplayAction> action;

    void OnGraphStart(const engine::TimelineClipContext& context) override;
    void OnBehaviourPlay(const engine::TimelineClipContext& context) override;
};

void RegisterCutsceneClips();

}  // namespace tavlin
