#include "game/scripting/flow_actions.h"
#include "game/scripting/two_way_chooser.h"

#include "engine/core/log.h"
#include "game/core/readiness_gate.h"
#include "game/core/util.h"

namespace tavlin {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

void GA_Multiple_Outputs::PerformedAction() {
    for (size_t i = 0; i < outPuts.size(); ++i)
        if (GameplayAction* a = outPuts[i].get()) a->Action(objectUsing.get());
}

void GA_Multiple_Trigger_Check::PerformedAction() {
    useNext = true;
    // Every target is looked at and logged; there is no early exit.
    for (size_t i = 0; i < targets.size(); ++i) {
        GameplayAction* t = targets[i].get();
        bool passed = t && t->useNext;
        bool ran = t && t->usedAtleastOnce;
        engine::Log::Info(TrueFalse(passed));
        engine::Log::Info(TrueFalse(ran));
        if (!passed || !ran) useNext = false;
    }
    engine::Log::Info(TrueFalse(useNext));
    if (useNext && nextActionOneTimeAfterSuccess) oneTime = true;
}

void GA_WhenPositionMatch::Start() { StartRoutine(AutoActivate()); }

engine::Routine GA_WhenPositionMatch::AutoActivate() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    // Not a use of the action: no count, no hooks, no chain.
    if (autoActivation) PerformedAction();
}

void GA_WhenPositionMatch::OnDisable() {
    GameplayAction::OnDisable();
    // Deactivating the object kills the wait; without clearing the handle the action would
    // never wait again.
    if (!gameObject()->activeInHierarchy()) {
        StopRoutine(routine);
        routine.Clear();
    }
}

bool GA_WhenPositionMatch::Matches() const {
    engine::Transform* t = target.get();
    if (!t) return false;
    engine::Vector3 p = t->position();
    return Util::AlmostSame(engine::Vector2(p.x, p.y), position, 0.01f);
}

void GA_WhenPositionMatch::PerformedAction() {
    if (!target) return;
    if (engine::Transform* goal = targetTransformPosition.get()) {
        engine::Vector3 p = goal->position();
        position = engine::Vector2(p.x, p.y);
    }
    if (routine) return;
    engine::RoutineHandle started = StartRoutine(WaitForMatch());
    // A match inside the first step has already ended the wait.
    if (started.running()) routine = started;
}

engine::Routine GA_WhenPositionMatch::WaitForMatch() {
    while (true) {
        // A destroyed target can never arrive.
        if (!target) {
            routine.Clear();
            co_return;
        }
        if (Matches()) {
            if (GameplayAction* a = onPositionMatch.get()) a->Action(nullptr);
            routine.Clear();
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
}

void GA_Two_Way_Script::PerformedAction() {
    auto* chooser = dynamic_cast<ITwoWayChooser*>(twoWay.get());
    if (!chooser) {
        engine::Log::Error("GA_Two_Way_Script on '" + name() + "' has no lever to hand the controls to");
        return;
    }
    chooser->OnEntry(leftAction.get(), rightAction.get());
}

}  // namespace tavlin
