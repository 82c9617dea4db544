#pragma once
// Behaviour: a component that the engine steps. Game components derive from it.
#include <functional>

#include "engine/object/component.h"
#include "engine/routine/routine.h"

namespace engine {

class Behaviour : public Component {
public:
    bool isBehaviour() const override { return true; }

    // First run: before the component's first stepped call, once it is active and enabled.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}

    RoutineHandle StartRoutine(Routine routine) { return RoutineScheduler::Start(this, std::move(routine)); }
    void StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Stop(handle); }
    void StopAllRoutines() { RoutineScheduler::StopAll(this); }
    // Every routine but one running now (a routine stopping its own host's others goes on).
    void StopOtherRoutines() { RoutineScheduler::StopAllOthers(this); }
    // Calls fn after the given scaled seconds, unless the object is deactivated or destroyed first.
    RoutineHandle Invoke(float seconds, std::function<void()> fn);

};

// Starts a routine hosted by any behaviour (it dies with that behaviour's object).
inline RoutineHandle StartRoutine(Behaviour* host, Routine routine) {
    return RoutineScheduler::Start(host, std::move(routine));
}

}  // namespace engine
