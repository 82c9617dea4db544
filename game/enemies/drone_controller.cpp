/*
 * Runs a drone from its start point through the states its path points call for. Awake builds the
 * state machine and finds the parts, and the start sequence waits for readiness and the skeleton
 * before it activates the drone and enters the first state. Each Update then steps the state
 * machine, the radar, the helm and the sound, in that order. The synch object holds a group of
 * drones until all of them are waiting, then runs their stored callbacks.
 */
#include "game/enemies/drone_controller.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/sound/sound_engine.h"
#include "engine/ui/debug_gui.h"
#include "game/camera/pelvorn.h"
#include "game/characters/animations.h"
#include "game/core/state_registry.h"
#include "game/enemies/ai_path_point.h"
#include "game/enemies/drones/drone_animation.h"
#include "game/enemies/drones/drone_attack_states.h"
#include "game/enemies/drones/drone_patrol_states.h"
#include "game/enemies/drones/drone_points.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

// ---- Drone_SynchAtPoints ----

void Drone_SynchAtPoints::Awake() {
    // The entries are rebuilt with nobody waiting, and each drone gets a link back to this object.
    synchs.clear();
    for (const engine::Ref<DroneController>& d : drones) {
        synchs.push_back({d, false, {}});
        if (DroneController* drone = d.get()) drone->SetToSynch(this);
    }
}

void Drone_SynchAtPoints::SetWait(const DroneController* drone, std::function<void()> callback) {
    for (DroneSynch& s : synchs) {
        if (s.drone.get() != drone) continue;
        s.waiting = true;
        s.callback = std::move(callback);
        break;
    }
    // One drone not yet waiting holds the whole group: with three drones, the first two calls
    // return here and the third releases all.
    for (const DroneSynch& s : synchs)
        if (!s.waiting) return;
    Release();
}

void Drone_SynchAtPoints::Release() {
    for (DroneSynch& s : synchs) {
        s.waiting = false;
        // The callback stays stored after the release, and the drone's next SetWait replaces it.
        if (s.callback) s.callback();
    }
}

void Drone_SynchAtPoints::ResetWait(const DroneController* drone) {
    for (DroneSynch& s : synchs) {
        if (s.drone.get() != drone) continue;
        // Takes back one drone's wait, so the group stays held until that drone calls SetWait
        // again.
        s.waiting = false;
        return;
    }
}

// ---- DroneController ----

void DroneController::Setup() {
    stateMachine = std::make_unique<StateMachine<DroneController>>(*this, nullptr);
    engine::Ref<DroneController> self = this;
    // Logged like the guards' changes, so runs and tests can follow a drone.
    stateMachine->OnStateChange.Subscribe([self](const StatePtr<DroneController>&) {
        // Tested first so that no text is built while logging is off.
        if (!self || !engine::Log::Enabled(engine::LogType::Log)) return;
        std::string& line = self->logLine_;
        line.assign(self->gameObject()->name()).append(" state: ");
        if (self->stateMachine && self->stateMachine->currentMachineState())
            line.append(StateRegistry<DroneController>::NameOf(*self->stateMachine->currentMachineState()));
        engine::Log::Info(line);
    });
    // An animator that is already set wins over the search.
    if (!animator) animator = GetComponentInChildren<Animations>();
    helm = GetComponent<DroneHelm>();
    radar = GetComponent<DroneRadar>();
    // Update calls UpdateRadar itself, after the state machine has had its turn.
    if (radar) radar->autoUpdate = false;
}

void DroneController::Awake() { Setup(); }

void DroneController::OnEnable() {
    // Only a machine without a state gets the start state, so enabling the drone again later does
    // not throw it back to its start point.
    if (stateMachine && !stateMachine->currentMachineState() && startPoint)
        stateMachine->SwitchState(PickStateForPoint(startPoint.get()));
}

void DroneController::Start() { StartRoutine(StartSequence()); }

engine::Routine DroneController::StartSequence() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    while (animator && !animator->spineAnimationState()) co_await engine::WaitForNextFrame{};
    startPassed = true;
    ActivateDrone(!startInactive);
    // OnEnable may have entered a state for this point already. Switching again here lets the
    // state begin with the skeleton ready and the drone activated.
    if (startPoint) stateMachine->SwitchState(PickStateForPoint(startPoint.get()));
    engine::Ref<DroneController> self = this;
    debugLabel_.Add([self] {
        if (self) self->OnGuiFunction();
    });
}

void DroneController::ActivateDrone(bool val) {
    // A call before the start sequence gets this far is also remembered: ActivateDrone(false)
    // stores startInactive as true, and the sequence then passes false again instead of waking the
    // drone.
    if (!startPassed) startInactive = !val;
    SetBaseAnimation();
    if (helm) helm->SetEnabled(val);
    if (radar) radar->SetEnabled(val);
    SetEnabled(val);
}

void DroneController::SetBaseAnimation() {
    if (Animations* layer = animator.get())
        if (AnimRecord r = FindDroneAnimation(*this, {"Move", "Patrol"})) layer->SetAnimation(r, true);
}

void DroneController::SetToSynch(Drone_SynchAtPoints* s) {
    synch = s;
    synchDrone = true;
}

StatePtr<DroneController> DroneController::PickStateForPoint(DronePoint* point) {
    if (!point) return states.Take<DroneState_Idle>(this);
    // Picking a state also changes the helm: an override on the point either restores the start
    // values or replaces the parameters. A point without one leaves the present parameters in
    // force, including those set by an earlier point.
    if (auto* o = point->GetComponent<DroneOverride_Helm>(); o && helm) {
        if (o->resetToStartValues)
            helm->RestoreParams();
        else
            helm->helmParameters = o->helmParameters;
    }
    if (auto* w = dynamic_cast<DronePoint_Wait*>(point)) return states.Take<DroneState_Wait>(point, w);
    if (dynamic_cast<DronePoint_Arrival*>(point)) return std::make_shared<DroneState_Arrival>(point->PathPoint());
    if (auto* e = dynamic_cast<DronePoint_Exit*>(point)) return std::make_shared<DroneState_Exit>(e);
    // Any point that is not a wait, an arrival or an exit is patrolled.
    return states.Take<DroneState_Patrol>(point, point);
}

std::string DroneController::StateLabel() const {
    if (!stateMachine || !stateMachine->currentMachineState()) return {};
    return StateRegistry<DroneController>::NameOf(*stateMachine->currentMachineState());
}

void DroneController::OnGuiFunction() {
    engine::Camera* camera = engine::Camera::main();
    if (!stateMachine || !stateMachine->currentMachineState() || !camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
    // Screen height minus y turns a height counted from the bottom into one counted from the top:
    // on a screen 1080 high, 200 becomes 880.
    engine::DebugGui::Label({screen.x, static_cast<float>(engine::Application::screenHeight()) - screen.y, 120, 50},
                            StateLabel());
}

void DroneController::Update() {
    if (!ReadinessGate::gameplayReady()) return;
    // A state or the radar may destroy the drone during its step, so the reference is tested again
    // before further members are touched.
    engine::Ref<DroneController> self = this;
    stateMachine->Update();
    if (!self) return;
    if (radar) radar->UpdateRadar();
    if (!self) return;
    if (helm) helm->HelmUpdate();
    UpdateSound();
}

void DroneController::UpdateSound() {
    if (!shouldPlaySound_) return;
    const Pelvorn* camera = Pelvorn::currentCamera.get();
    // Without a camera the sound stays as it is, playing or not.
    if (!camera) return;
    const float reach = kSoundScreenShare * camera->ScreenSizeInWorldCoordinates().x;
    const float d = engine::Vector3::Distance(transform()->position(), camera->transform()->position());
    // The flag limits events to crossings of the edge: with a reach of 12, a drone coming to 11.9
    // posts the start once, and one at exactly 12 posts the end once.
    if (reach > d && !isPlayingSound) {
        engine::SoundEngine::PostEvent(startSoundEvent, gameObject());
        isPlayingSound = true;
    } else if (reach <= d && isPlayingSound) {
        engine::SoundEngine::PostEvent(endSoundEvent, gameObject());
        isPlayingSound = false;
    }
}

void DroneController::OnDestroy() { debugLabel_.Remove(); }

void DroneController::OnTriggerEnter2D(engine::Collider2D* other) {
    // A drone that cannot be destroyed leaves the bullet alone.
    if (!canBeDestroyed || !other || !other->CompareTag("Bullet")) return;
    // A drone already in its destroyed state does not enter it afresh, yet the bullet is still
    // removed below.
    if (stateMachine && !dynamic_cast<DroneState_Destroyed*>(stateMachine->currentMachineState().get()))
        stateMachine->ForceState(std::make_shared<DroneState_Destroyed>());
    engine::Destroy(other->gameObject());
}

}  // namespace tavlin
