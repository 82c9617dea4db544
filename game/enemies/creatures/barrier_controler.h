#pragma once
// BarrierControler: the camera barrier, a boom under a watching camera head with lamps. Only
// the boy may pass: the camera looks at him; the girl, not hidden in a chest, raises the alarm,
// and the boom's path blocker stays solid until she leaves the zone or hides. The zone's
// events reach the states at any time; the states step only while the gate is open. The
// barrier arrests nobody and saves nothing.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/characters/animation_params.h"
#include "game/characters/animations_container.h"
#include "game/core/state_machine.h"
#include "game/debug/debug_gui_registration.h"

namespace tavlin {

class Animations;
class BarrierLampAim;
class CharacterControler;

class BarrierControler : public engine::Behaviour {
public:
    bool isBoyIn = false;
    bool isGirlIn = false;
    std::unique_ptr<StateMachine<BarrierControler>> stateMachine;
    engine::Ref<engine::GameObject> pathBlocker;  // solid only while alarmed
    engine::Ref<Animations> animator;
    engine::Ref<AnimationsContainer> animationsContainer;
    engine::Event<engine::Collider2D*> OnTriggerEntered;
    engine::Event<engine::Collider2D*> OnTriggerExited;
    std::vector<engine::Ref<BarrierLampAim>> lampAims;

    template <class V> void Fields(V& v) {
        v("pathBlocker", pathBlocker);
        v("animator", animator);
        v("animationsContainer", animationsContainer);
    }

    // The girl is in a chest (a girl with no state is not).
    static bool GirlHiding();
    static bool IsGirl(const engine::Collider2D* c);
    static bool IsBoy(const engine::Collider2D* c);
    void SetLamps(bool active, CharacterControler* target);
    void SetBlocker(bool active);

    // Plays the lead made from `lead` (none: track 1 only) with track 1 from `parallel`.
    struct Play {
        std::initializer_list<TagRef> tags;
        bool loop = false;
        bool changed = false;
    };
    void PlayAnimations(const Play* lead, const Play* parallel);

    std::string StateLabel() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    AnimationRequest Request(const Play& play) const;
    DebugGuiRegistration debugLabel_;
};

class BarrierState : public State<BarrierControler> {
public:
    engine::Ref<BarrierControler> owner;

protected:
    bool Current() const;
    int entered_ = 0, exited_ = 0;  // subscription tokens
};

class Barrier_State_Idle : public BarrierState {
public:
    StatePtr<BarrierControler> EnterState(BarrierControler& owner) override;
    StatePtr<BarrierControler> ExecuteState(BarrierControler& owner) override;
    StatePtr<BarrierControler> ExitState(BarrierControler& owner) override;
    void Owner_OnTriggerEntered(engine::Collider2D* collider);
};

class Barrier_State_Looking : public BarrierState {
public:
    StatePtr<BarrierControler> EnterState(BarrierControler& owner) override;
    StatePtr<BarrierControler> ExecuteState(BarrierControler& owner) override;
    StatePtr<BarrierControler> ExitState(BarrierControler& owner) override;
    void Owner_OnTriggerEntered(engine::Collider2D* collider);
    void Owner_OnTriggerExited(engine::Collider2D* collider);
};

class Barrier_State_Alarmed : public BarrierState {
public:
    StatePtr<BarrierControler> EnterState(BarrierControler& owner) override;
    StatePtr<BarrierControler> ExecuteState(BarrierControler& owner) override;
    StatePtr<BarrierControler> ExitState(BarrierControler& owner) override;
    void Owner_OnTriggerExited(engine::Collider2D* collider);
};

// Puts the barrier's states in their registry (their names label them; none is saved).
void RegisterBarrierStates();

}  // namespace tavlin
