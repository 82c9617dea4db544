#pragma once
// DogController: a four-legged guard. Its own state machine holds one of the four dog states;
// the level script moves it between idle, walk and chase, and a sighting by its senses sends it
// into the arrest at any time. Its record is its present state: class name and own record.
#include <memory>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"
#include "game/debug/debug_gui_registration.h"
#include "game/enemies/interaction_event_arguments.h"

namespace tavlin {

class Animations;
class CharacterMotor;
class DogSenses;

class DogController : public engine::Behaviour, public ISaveState {
public:
    engine::Ref<CharacterMotor> motor;
    engine::Ref<Animations> animations;  // authored, else the first one on the object or below
    std::unique_ptr<StateMachine<DogController>> stateMachine;
    engine::Ref<DogSenses> senses;

    template <class V> void Fields(V& v) {
        v("motor", motor);
        v("animations", animations);
    }

    void HandleSensesEvents(engine::Object* sender, const InteractionEventArguments& args);
    // Plays the animation of that tag looping as the lead; the request, or none without one.
    void PlayTagged(const char* tag);
    std::string StateLabel() const;

    // Keys: stateName, stateJson.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void OnGuiFunction();
    DebugGuiRegistration debugLabel_;
    int sensesToken_ = 0;
};

}  // namespace tavlin
