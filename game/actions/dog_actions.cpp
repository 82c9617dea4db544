/*
 * Turns scripted orders into state changes on a dog's state machine. The three actions fetch the
 * machine through one shared lookup, which logs a warning and returns null when the dog or its
 * machine is missing, and the order is then dropped. Otherwise the action builds a new state and
 * hands it to SwitchState.
 */
#include "game/actions/dog_actions.h"

#include <memory>

#include "engine/core/log.h"
#include "game/characters/character_controler.h"
#include "game/enemies/creatures/dog_controller.h"
#include "game/enemies/creatures/dog_states.h"

namespace tavlin {
namespace {

StateMachine<DogController>* DogActionsMachine(DogController* dog, const GameplayAction& action, const char* kind) {
    if (dog && dog->stateMachine) return dog->stateMachine.get();
    engine::Log::Warning(std::string(kind) + " " + action.gameObject()->name() + " has no dog to order");
    return nullptr;
}

}  // namespace

void GA_Dog_Chase::PerformedAction() {
    auto* machine = DogActionsMachine(dog.get(), *this, "GA_Dog_Chase");
    if (!machine) return;
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    // A machine came back, so the dog is known to be set here.
    const engine::Vector3 at = dog->transform()->position();
    // The boy only when strictly nearer: a tie goes to the girl.
    CharacterControler* chased = girl;
    // With no girl the boy is taken unmeasured. With neither child the chase state receives null.
    if (boy && (!girl || (boy->transform()->position() - at).magnitude() <
                             (girl->transform()->position() - at).magnitude()))
        chased = boy;
    machine->SwitchState(std::make_shared<Dog_State_Chase>(chased));
}

void GA_Dog_Idle::PerformedAction() {
    if (auto* machine = DogActionsMachine(dog.get(), *this, "GA_Dog_Idle"))
        machine->SwitchState(std::make_shared<Dog_State_Idle>());
}

void GA_Dog_Walking::PerformedAction() {
    if (auto* machine = DogActionsMachine(dog.get(), *this, "GA_Dog_Walking"))
        machine->SwitchState(std::make_shared<Dog_State_Walk>(isGoingRight ? 1.f : -1.f));
}

}  // namespace tavlin
