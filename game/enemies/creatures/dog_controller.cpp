/*
 * Drives a dog through a state machine and connects it to the dog's senses, save data and ground
 * zones. Awake builds the machine and its subscriptions, Update steps it once gameplay is ready,
 * and OnDestroy releases the senses and the debug label. A sighting switches to the arrest state
 * from outside the frame step. Saving stores the current state's name and JSON, and restoring
 * forces a state rebuilt from them.
 */
#include "game/enemies/creatures/dog_controller.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/debug_gui.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/core/state_registry.h"
#include "game/enemies/creatures/dog_senses.h"
#include "game/enemies/creatures/dog_states.h"
#include "game/enemies/ground_angle.h"
#include "game/save/save_record.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

// The state's JSON is kept as text inside this record, so the name can be read first and choose
// which state type the text is for.
struct DogSaveData {
    std::string stateName;
    std::string stateJson;
    template <class V> void SaveFields(V& v) {
        v("stateName", stateName);
        v("stateJson", stateJson);
    }
};

}  // namespace

void DogController::Awake() {
    senses = GetComponent<DogSenses>();
    if (!animations) animations = GetComponentInChildren<Animations>();
    // A machine that already exists keeps its state and gets no second log subscription.
    if (!stateMachine) {
        stateMachine = std::make_unique<StateMachine<DogController>>(*this, std::make_shared<Dog_State_Idle>());
        engine::Ref<DogController> self = this;
        stateMachine->OnStateChange.Subscribe([self](const StatePtr<DogController>&) {
            // Tested before the text is built, so disabled logging costs no string work.
            if (self && engine::Log::Enabled(engine::LogType::Log))
                engine::Log::Info(self->gameObject()->name() + " state: " + self->StateLabel());
        });
    }
    if (DogSenses* s = senses.get()) {
        engine::Ref<DogController> self = this;
        sensesToken_ = s->OnSensesInteraction.Subscribe([self](engine::Object* sender, const InteractionEventArguments& a) {
            if (self) self->HandleSensesEvents(sender, a);
        });
    }
    engine::Ref<DogController> self = this;
    debugLabel_.Add([self] {
        if (self) self->OnGuiFunction();
    });
}

void DogController::Update() {
    // Only the frame step waits for readiness; a senses event can still switch the state before
    // then.
    if (ReadinessGate::gameplayReady() && stateMachine) stateMachine->Update();
}

void DogController::OnDestroy() {
    debugLabel_.Remove();
    if (DogSenses* s = senses.get()) s->OnSensesInteraction.Unsubscribe(sensesToken_);
}

void DogController::OnGuiFunction() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !stateMachine || !stateMachine->currentMachineState()) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
    // Subtracting from the screen height turns a y counted from the bottom into one counted from
    // the top: 1080 and 1000 give 80.
    engine::DebugGui::Label({screen.x, static_cast<float>(engine::Application::screenHeight()) - screen.y, 120, 50},
                            StateLabel());
}

std::string DogController::StateLabel() const {
    const auto& current = stateMachine ? stateMachine->currentMachineState() : nullptr;
    return current ? StateRegistry<DogController>::NameOf(*current) : std::string();
}

void DogController::PlayTagged(const char* tag) {
    Animations* layer = animations.get();
    const AnimationsContainer* container = layer ? layer->container.get() : nullptr;
    // If the layer, its container or the tagged record is missing, the current animation plays on.
    if (AnimRecord record = container ? container->FindByTag(tag) : nullptr) layer->SetAnimation(record, true, true);
}

void DogController::HandleSensesEvents(engine::Object*, const InteractionEventArguments& args) {
    if (args.type != InteractionEventArguments::EventType::PlayerSpotted || !stateMachine) return;
    // Further sightings during an arrest are ignored, so they neither restart it nor change its
    // target.
    if (dynamic_cast<const Dog_State_Arrest*>(stateMachine->currentMachineState().get())) return;
    CharacterControler* child = args.target ? args.target->GetComponent<CharacterControler>() : nullptr;
    stateMachine->SwitchState(std::make_shared<Dog_State_Arrest>(child));
}

std::string DogController::ProcessSave() {
    const StatePtr<DogController>* current = stateMachine ? &stateMachine->currentMachineState() : nullptr;
    // Empty text stands for no state, and RestoreFromSave leaves the dog as it is when given it.
    if (!current || !*current) return "";
    SerializedState s = SerializeState<DogController>(current->get());
    return RecordText(DogSaveData{s.name, s.json});
}

void DogController::RestoreFromSave(const std::string& savedData) {
    DogSaveData r;
    // Unreadable text also leaves the current state in place.
    if (savedData.empty() || !stateMachine || !ReadRecordText(savedData, r, "save of DogController")) return;
    // Only the dog states are registered for dogs: any other name is logged and makes none.
    stateMachine->ForceState(DeserializeState<DogController>(r.stateName, r.stateJson));
}

void DogController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("GroundAngle")) return;
    const GroundAngle* zone = other->GetComponent<GroundAngle>();
    CharacterMotor* m = motor.get();
    if (!zone || !m) return;
    m->downHill = zone->downHill;
    m->modifier = zone->modifier;
}

void DogController::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("GroundAngle")) return;
    const GroundAngle* zone = other->GetComponent<GroundAngle>();
    CharacterMotor* m = motor.get();
    if (!zone || !m) return;
    // Clears the modifier only if the motor still holds this zone's values. When a dog enters a
    // zone with modifier 3 before leaving one with 2, the motor already holds 3, and the late exit
    // must not wipe it.
    if (m->downHill == zone->downHill && m->modifier == zone->modifier) m->modifier = 0;
}

}  // namespace tavlin
