/*
 * Keeps the boom's blocker, the camera head's animations and the lamps in step with one of three
 * states. Awake builds the state machine. Trigger callbacks first update isBoyIn and isGirlIn,
 * then enter and exit raise events that the states subscribe to on entry and drop on exit. Update
 * steps the current state as well, which catches changes that no trigger event reports, such as
 * the girl leaving a chest inside the zone. The flags, animator and blocker live on the barrier,
 * so they carry over from state to state.
 */
#include "game/enemies/creatures/barrier_controler.h"

#include <array>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/debug_gui.h"
#include "game/character_states/state_chest_hide.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/core/state_registry.h"
#include "game/enemies/creatures/barrier_lamp_aim.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

bool BarrierIsChild(const engine::Collider2D* c, const CharacterControler* child) {
    // Compares game objects, so any collider on the child's own object counts, but one on a nested
    // object does not. A missing collider or child gives false.
    return c && child && c->gameObject() == child->gameObject();
}

// A child standing where the boom comes down may walk out through it.
void BarrierLetOut(CharacterControler* child, engine::Collider2D* blocker) {
    if (!child || !blocker) return;
    const engine::Bounds box = blocker->bounds();
    const engine::Vector3 p = child->transform()->position();
    // Tests the child's position point, not its outline, in x and y only, with the edges counted
    // as inside. For a box from x 3 to 5, a child at 5 is let out and one at 5.1 is not.
    if (p.x < box.min().x || p.x > box.max().x || p.y < box.min().y || p.y > box.max().y) return;
    // Replaces the motor's whole ignore list with this one collider.
    if (CharacterMotor* motor = child->GetComponent<CharacterMotor>()) motor->ignoredColliders.assign(1, blocker);
}

// The values after the tags are loop, then changed. Play's initializer_list does not own its tags;
// these constants keep their arrays alive for the whole program, but a copy of a Play would only
// borrow them.
const BarrierControler::Play kCameraSleep{{"Camera", "Sleep"}, true, true};
const BarrierControler::Play kUp{{"Up"}};
const BarrierControler::Play kCameraLook{{"Camera", "Look"}, true};
const BarrierControler::Play kDown{{"Down"}};
const BarrierControler::Play kCameraError{{"Camera", "Error"}, true};

}  // namespace

void RegisterBarrierStates() {
    using R = StateRegistry<BarrierControler>;
    R::Register<Barrier_State_Idle>("Barrier_State_Idle");
    R::Register<Barrier_State_Looking>("Barrier_State_Looking");
    R::Register<Barrier_State_Alarmed>("Barrier_State_Alarmed");
}

// ---- BarrierControler ----

bool BarrierControler::GirlHiding() {
    const CharacterControler* girl = CharacterControler::girl.get();
    const auto* machine = girl ? girl->stateMachine.get() : nullptr;
    return machine && dynamic_cast<const State_ChestHide*>(machine->currentMachineState().get());
}

bool BarrierControler::IsGirl(const engine::Collider2D* c) { return BarrierIsChild(c, CharacterControler::girl.get()); }
bool BarrierControler::IsBoy(const engine::Collider2D* c) { return BarrierIsChild(c, CharacterControler::boy.get()); }

void BarrierControler::SetLamps(bool active, CharacterControler* target) {
    for (const auto& ref : lampAims) {
        BarrierLampAim* lamp = ref.get();
        if (!lamp) continue;
        lamp->active = active;
        // The target matters only when switching on; when switching off it is not passed to the
        // lamps.
        if (active) lamp->targetChange(target);
    }
}

void BarrierControler::SetBlocker(bool active) {
    engine::GameObject* blocker = pathBlocker.get();
    // Asking for the state the blocker already has does nothing, so the log shows only real
    // changes.
    if (!blocker || blocker->activeSelf() == active) return;
    blocker->SetActive(active);
    if (engine::Log::Enabled(engine::LogType::Log))
        engine::Log::Info(gameObject()->name() + (active ? " blocker on" : " blocker off"));
}

AnimationRequest BarrierControler::Request(const Play& play) const {
    const AnimationsContainer* container = animationsContainer.get();
    // No container or no matching record yields null, which PlayAnimations treats as nothing to
    // play on that track.
    AnimRecord record = container ? container->FindByTags(play.tags) : nullptr;
    if (!record) return nullptr;
    auto request = std::make_shared<AnimationParams>(std::move(record));
    request->loop = play.loop;
    request->changed = play.changed;
    return request;
}

void BarrierControler::PlayAnimations(const Play* lead, const Play* parallel) {
    Animations* layer = animator.get();
    if (!layer) return;
    const std::array<AnimationRequest, 1> mix{parallel ? Request(*parallel) : nullptr};
    if (!lead) {
        layer->SetupParallel(mix);
        return;
    }
    AnimationRequest main = Request(*lead);
    // A lead whose tags find no record must not hold back track 1, so the parallel request is
    // still set on its own.
    if (!main) {
        if (parallel) layer->SetupParallel(mix);
        return;
    }
    if (parallel)
        layer->SetAnimationParallel(main, mix);
    else
        layer->SetAnimation(main);
}

std::string BarrierControler::StateLabel() const {
    const auto& current = stateMachine ? stateMachine->currentMachineState() : nullptr;
    return current ? StateRegistry<BarrierControler>::NameOf(*current) : std::string();
}

void BarrierControler::Awake() {
    // Clearing first keeps a repeated Awake from listing the lamps twice; the machine is guarded
    // by its own null check.
    lampAims.clear();
    std::vector<BarrierLampAim*> found;
    gameObject()->GetComponentsInChildren(found, true);
    for (BarrierLampAim* lamp : found) lampAims.emplace_back(lamp);
    if (!stateMachine) {
        stateMachine = std::make_unique<StateMachine<BarrierControler>>(*this, std::make_shared<Barrier_State_Idle>());
        engine::Ref<BarrierControler> self = this;
        stateMachine->OnStateChange.Subscribe([self](const StatePtr<BarrierControler>&) {
            if (self && engine::Log::Enabled(engine::LogType::Log))
                engine::Log::Info(self->gameObject()->name() + " state: " + self->StateLabel());
        });
        // The first idle is left at once, so only one handler stays subscribed.
        stateMachine->SwitchState(std::make_shared<Barrier_State_Idle>());
    }
    // Idle's entry sets only track 1, so the raised boom has to be requested here as the lead.
    PlayAnimations(&kCameraSleep, &kUp);
    engine::Ref<BarrierControler> self = this;
    debugLabel_.Add([self] {
        BarrierControler* b = self.get();
        engine::Camera* camera = engine::Camera::main();
        if (!b || !camera || !engine::Application::isEditor() || !ReadinessGate::gameplayReady()) return;
        engine::Vector3 at = b->transform()->position();
        at.y -= 2;
        const engine::Vector3 screen = camera->WorldToScreenPoint(at);
        // Screen y is flipped for the label: with a height of 1080, a point at y 300 is drawn at
        // 780.
        engine::DebugGui::Label({screen.x, static_cast<float>(engine::Application::screenHeight()) - screen.y, 120, 50},
                                b->StateLabel());
    });
}

void BarrierControler::Update() {
    if (ReadinessGate::gameplayReady() && stateMachine) stateMachine->Update();
}

void BarrierControler::OnDestroy() { debugLabel_.Remove(); }

void BarrierControler::OnTriggerEnter2D(engine::Collider2D* other) {
    if (IsGirl(other)) isGirlIn = true;
    if (IsBoy(other)) isBoyIn = true;
    OnTriggerEntered.Raise(other);
}

// Restores a flag that no enter event set, without raising one; the states notice the girl on
// their next step.
void BarrierControler::OnTriggerStay2D(engine::Collider2D* other) {
    if (IsGirl(other)) isGirlIn = true;
    if (IsBoy(other)) isBoyIn = true;
}

// The flags must drop before the event is raised because the handlers read them. If the boy left
// alone and his flag were still set, Looking would not return to Idle.
void BarrierControler::OnTriggerExit2D(engine::Collider2D* other) {
    if (IsGirl(other)) isGirlIn = false;
    if (IsBoy(other)) isBoyIn = false;
    OnTriggerExited.Raise(other);
}

// ---- the states ----

bool BarrierState::Current() const {
    const BarrierControler* b = owner.get();
    // Keeps a handler from switching the machine on behalf of a state that is no longer current.
    return b && b->stateMachine && b->stateMachine->currentMachineState().get() == this;
}

StatePtr<BarrierControler> Barrier_State_Idle::EnterState(BarrierControler& barrier) {
    owner = &barrier;
    // Passing no lead leaves the boom's track alone, so a rise requested by Alarmed's exit is not
    // replaced.
    barrier.PlayAnimations(nullptr, &kCameraSleep);
    entered_ = barrier.OnTriggerEntered.Subscribe([this](engine::Collider2D* c) { Owner_OnTriggerEntered(c); });
    barrier.SetLamps(false, nullptr);
    return nullptr;
}

void Barrier_State_Idle::Owner_OnTriggerEntered(engine::Collider2D* collider) {
    BarrierControler* barrier = owner.get();
    if (!barrier || !Current()) return;
    const bool girl = BarrierControler::IsGirl(collider) && !BarrierControler::GirlHiding();
    if (girl) barrier->stateMachine->SwitchState(std::make_shared<Barrier_State_Alarmed>());
    if (BarrierControler::IsBoy(collider) || girl) barrier->stateMachine->SwitchState(std::make_shared<Barrier_State_Looking>());
}

StatePtr<BarrierControler> Barrier_State_Idle::ExecuteState(BarrierControler& barrier) {
    // Catches a girl who entered hidden and has since left the chest, since leaving it raises no
    // trigger event.
    if (barrier.isGirlIn && !BarrierControler::GirlHiding())
        barrier.stateMachine->SwitchState(std::make_shared<Barrier_State_Alarmed>());
    return nullptr;
}

StatePtr<BarrierControler> Barrier_State_Idle::ExitState(BarrierControler& barrier) {
    // The handler captures this state's raw pointer, so the subscription must not outlive the
    // state.
    barrier.OnTriggerEntered.Unsubscribe(entered_);
    return nullptr;
}

StatePtr<BarrierControler> Barrier_State_Looking::EnterState(BarrierControler& barrier) {
    owner = &barrier;
    barrier.PlayAnimations(nullptr, &kCameraLook);
    entered_ = barrier.OnTriggerEntered.Subscribe([this](engine::Collider2D* c) { Owner_OnTriggerEntered(c); });
    exited_ = barrier.OnTriggerExited.Subscribe([this](engine::Collider2D* c) { Owner_OnTriggerExited(c); });
    // The target is the boy whatever led here, also after an alarm that ended because the girl
    // hid.
    barrier.SetLamps(true, CharacterControler::boy.get());
    return nullptr;
}

void Barrier_State_Looking::Owner_OnTriggerEntered(engine::Collider2D* collider) {
    BarrierControler* barrier = owner.get();
    if (!barrier || !Current()) return;
    if (BarrierControler::IsGirl(collider) && !BarrierControler::GirlHiding())
        barrier->stateMachine->SwitchState(std::make_shared<Barrier_State_Alarmed>());
}

void Barrier_State_Looking::Owner_OnTriggerExited(engine::Collider2D*) {
    BarrierControler* barrier = owner.get();
    if (!barrier || !Current()) return;
    // Any exit triggers the check, but both flags must be down. If the boy leaves while the girl
    // sits in a chest in the zone, isGirlIn stays true and the camera keeps looking.
    if (!barrier->isBoyIn && !barrier->isGirlIn) barrier->stateMachine->SwitchState(std::make_shared<Barrier_State_Idle>());
}

StatePtr<BarrierControler> Barrier_State_Looking::ExecuteState(BarrierControler& barrier) {
    if (barrier.isGirlIn && !BarrierControler::GirlHiding()) return std::make_shared<Barrier_State_Alarmed>();
    return nullptr;
}

StatePtr<BarrierControler> Barrier_State_Looking::ExitState(BarrierControler& barrier) {
    barrier.OnTriggerEntered.Unsubscribe(entered_);
    barrier.OnTriggerExited.Unsubscribe(exited_);
    return nullptr;
}

StatePtr<BarrierControler> Barrier_State_Alarmed::EnterState(BarrierControler& barrier) {
    owner = &barrier;
    exited_ = barrier.OnTriggerExited.Subscribe([this](engine::Collider2D* c) { Owner_OnTriggerExited(c); });
    // The blocker goes on before its bounds are read below, so they are taken from an active
    // object. Both children are then let out in the same call.
    barrier.SetBlocker(true);
    barrier.PlayAnimations(&kDown, &kCameraError);
    barrier.SetLamps(true, CharacterControler::girl.get());
    engine::GameObject* blocker = barrier.pathBlocker.get();
    if (auto* box = blocker ? blocker->GetComponent<engine::Collider2D>() : nullptr) {
        BarrierLetOut(CharacterControler::girl.get(), box);
        BarrierLetOut(CharacterControler::boy.get(), box);
    }
    return nullptr;
}

void Barrier_State_Alarmed::Owner_OnTriggerExited(engine::Collider2D* collider) {
    BarrierControler* barrier = owner.get();
    // Only the girl's exit ends the alarm; the boy's comings and goings just change isBoyIn, which
    // picks the next state below.
    if (!barrier || !Current() || !BarrierControler::IsGirl(collider)) return;
    // ExitState raises the boom but does not touch the blocker, so it is switched off here before
    // the switch.
    barrier->SetBlocker(false);
    if (barrier->isBoyIn)
        barrier->stateMachine->SwitchState(std::make_shared<Barrier_State_Looking>());
    else
        barrier->stateMachine->SwitchState(std::make_shared<Barrier_State_Idle>());
}

StatePtr<BarrierControler> Barrier_State_Alarmed::ExecuteState(BarrierControler& barrier) {
    // Hiding raises no exit event, so it is polled on each step. The girl's flag stays set, and
    // Looking raises the alarm again once she comes out.
    if (!BarrierControler::GirlHiding()) return nullptr;
    barrier.SetBlocker(false);
    return std::make_shared<Barrier_State_Looking>();
}

StatePtr<BarrierControler> Barrier_State_Alarmed::ExitState(BarrierControler& barrier) {
    // Requested on exit so that leaving for Idle or for Looking raises the boom alike; neither of
    // them sets a lead of its own.
    barrier.PlayAnimations(&kUp, nullptr);
    barrier.OnTriggerExited.Unsubscribe(exited_);
    return nullptr;
}

}  // namespace tavlin
