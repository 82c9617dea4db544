/*
 * Turns the stick into clock minutes while a child stands at the crank. EnterState readies the
 * crank, and each ExecuteState moves the clock, matches the child, crank and wheels to the stick,
 * then asks the clock whether it is set. Three fields carry state between calls: wasTurning pairs
 * the start and stop sound events, pose_ keeps a loop from being restarted every frame, and
 * entered_ keeps ExitState away from a clock that entry never took.
 */
#include "game/character_states/state_clock_minigame.h"

#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/input/game_input_event.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/minigames/clock_minigame.h"
#include "game/minigames/pad_user.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

constexpr float kClockStickDeadZone = 0.15f;

void ClockPrompt(engine::GameObject* o, bool enabled) {
    if (!o) return;
    if (VisualButton* prompt = o->GetComponent<VisualButton>()) prompt->SetEnabled(enabled);
}

// Loops the crank's animation carrying the tags, at that time scale.
void ClockCrank(ClockMiniGame& clock, std::initializer_list<TagRef> tags, float timeScale) {
    Animations* crank = clock.handle.get();
    if (!crank) return;
    AnimationsContainer* table = crank->container ? crank->container.get() : crank->GetComponent<AnimationsContainer>();
    if (table) {
        // With no matching record the crank keeps its present animation, but the time scale below
        // is still applied.
        if (AnimRecord record = table->FindByTags(tags)) crank->SetAnimation(LoopRequest(std::move(record)));
    }
    crank->SetAnimationsTimeScale(timeScale);
}

void ClockChildTimeScale(CharacterControler& c, float timeScale) {
    if (c.animator) c.animator->SetAnimationsTimeScale(timeScale);
}

}  // namespace

State_ClockMinigame::State_ClockMinigame(ClockMiniGame* clock, GameplayAction* starter) : game(clock), ga(starter) {}

ChildStatePtr State_ClockMinigame::EnterState(CharacterControler& o) {
    ClockMiniGame* clock = game.get();
    if (!clock) return nullptr;
    entered_ = true;
    ClockPrompt(ga ? ga->gameObject() : nullptr, false);
    if (Animations* crank = clock->handle.get()) {
        crank->ForceStopAnimations();
        // The crank's own speed carries over into the loop, or 1 without a skeleton. The first
        // step with the stick at rest then sets it to 0.
        startCharAnimSpeed = crank->skeletonAnimation ? crank->skeletonAnimation->timeScale : 1.f;
        ClockCrank(*clock, {"hydrant", "loop"}, startCharAnimSpeed);
    }
    // A point one unit to the right of the child makes it face right wherever it stands.
    FaceTowards(o, o.transform()->position().x + 1);
    return nullptr;
}

void State_ClockMinigame::ShowPose(CharacterControler& o, Pose pose) {
    // Called on every step, so an unchanged pose must return here or its loop would start over
    // each frame. pose_ begins as None, which lets the first Idle through.
    if (pose == pose_) return;
    pose_ = pose;
    if (!o.animator) return;
    AnimRecord record = pose == Pose::Right  ? FindTagged(o, {"hydrant", "right", "loop"})
                        : pose == Pose::Left ? FindTagged(o, {"hydrant", "left", "loop"})
                                             : FindTagged(o, {"hydrant", "idle"});
    if (record) o.animator->SetAnimation(LoopRequest(std::move(record)));
    ClockMiniGame* clock = game.get();
    if (!clock || pose == Pose::Idle) return;
    // The crank turns the child's way for the girl and the other way for the boy.
    const bool right = (pose == Pose::Right) != o.isBoy();
    // For a stick to the right, the girl gives true != false, so "right"; the boy gives true !=
    // true, so "left". The scale of 1 is provisional: ExecuteState replaces it with the stick's
    // deflection.
    ClockCrank(*clock, {"hydrant", "loop", right ? "right" : "left"}, 1);
}

ChildStatePtr State_ClockMinigame::ExecuteState(CharacterControler& o) {
    ClockMiniGame* clock = game.get();
    if (!clock || !entered_) {
        if (o.myState.isControlled) return std::make_shared<State_FreeMove>();
        return std::make_shared<State_Wait>();
    }
    const GameInputEvent e = GameInputEvent::current();
    const bool controlled = o.myState.isControlled;
    if (e.specialActionDown() && controlled) return std::make_shared<State_FreeMove>();
    const float x = e.leftStick().x;
    // Losing control in the middle of a turn also fails this test, so the other branch posts the
    // stop event and freezes the crank.
    if (std::fabs(x) > kClockStickDeadZone && controlled) {
        if (!wasTurning) PadPost(clock->wwiseOnStartTurning, o.gameObject());
        wasTurning = true;
        ShowPose(o, x > 0 ? Pose::Right : Pose::Left);
        const float step = clock->speed * engine::Time::deltaTime();
        // Rounded away from zero, because a plain cast would drop small steps. A speed of 30 at
        // 0.02 s gives 0.6, which becomes 1 minute to the right or -1 to the left. The deflection
        // affects only the playback and the wheels, not the minutes.
        const int minutes = x > 0 ? static_cast<int>(std::ceil(step)) : static_cast<int>(std::floor(-step));
        engine::Log::Info("-----");
        clock->SetDeltaTime(minutes);
        ClockChildTimeScale(o, std::fabs(x));
        // Has to follow ShowPose, which sets the crank's scale to 1 when the pose changes.
        if (clock->handle) clock->handle->SetAnimationsTimeScale(std::fabs(x));
        if (clock->wheelTurning) clock->wheelTurning->RotateAll(x);
    } else {
        if (wasTurning) PadPost(clock->wwiseOnStopTurning, o.gameObject());
        wasTurning = false;
        ClockChildTimeScale(o, 1);
        ShowPose(o, Pose::Idle);
        if (clock->handle) clock->handle->SetAnimationsTimeScale(0);
    }
    // Asked with the stick at rest too, so a clock that is already set ends the state without a
    // turn.
    if (!clock->isSet()) return nullptr;
    if (clock->actionOnTime) clock->actionOnTime->Action(o.gameObject());
    return std::make_shared<State_FreeMove>();
}

ChildStatePtr State_ClockMinigame::ExitState(CharacterControler& o) {
    ClockMiniGame* clock = game.get();
    if (!clock || !entered_) return nullptr;
    // Leaving in mid-turn skips the resting branch of ExecuteState, so the stop event is posted
    // here to match the start.
    if (wasTurning) PadPost(clock->wwiseOnStopTurning, o.gameObject());
    wasTurning = false;
    if (!clock->isSet()) ClockPrompt(clock->gameObject(), true);
    ClockChildTimeScale(o, 1);
    ClockCrank(*clock, {"hydrant", "idle"}, 0);
    return nullptr;
}

}  // namespace tavlin
