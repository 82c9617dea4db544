#pragma once
// EventSystemManager: switches the interface's navigation between the keyboard, Xbox and PS
// modules whenever the device in use changes, keeping the selected element. One lives for the
// whole run; a second destroys its object.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/input/tavlin_input_module.h"

namespace tavlin {

class InputManager;

class EventSystemManager : public engine::Behaviour {
public:
    engine::Ref<TavlinInputModule> xboxInputModule;
    engine::Ref<TavlinInputModule> psInputModule;
    engine::Ref<TavlinInputModule> keyboardInputModule;

    static EventSystemManager* eventSystemManager() { return instance_.get(); }

    // Keyboard path in use: the keyboard module alone. A pad: its family's module instead of
    // the other one (a pad of no family leaves both as they were), and the keyboard module off.
    void RecalculateInput();

    template <class V> void Fields(V& v) {
        v("xboxInputModule", xboxInputModule);
        v("psInputModule", psInputModule);
        v("keyboardInputModule", keyboardInputModule);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForInputManager();
    engine::Routine ReselectAfterSwitch();

    engine::Ref<InputManager> subscribedTo_;
    int subscription_ = 0;

    static inline engine::Ref<EventSystemManager> instance_;
};

}  // namespace tavlin
