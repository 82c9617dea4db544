#pragma once
// SkrzyneczkaMinigame: a little box with ten doors, nine in a 3 x 3 grid (1 + 3 x row + column
// from the top left) and a wide one below them (0). The player highlights a door and opens it;
// one door is open at a time, opening another shuts the first. The box has no goal of its own:
// what lies behind the doors is scene content. SkrzyneczkaItem is a door's touch trigger.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/routine/routine.h"
#include "game/minigames/pad_user.h"

namespace engine {
class Canvas;
}

namespace tavlin {

class GameInputEvent;

class SkrzyneczkaItem : public engine::Behaviour {
public:
    engine::Event<SkrzyneczkaItem*> OnMouseDownEvent;
    template <class V> void Fields(V&) {}
    void OnMouseDown() override { OnMouseDownEvent.Raise(this); }
};

class SkrzyneczkaMinigame : public engine::Behaviour {
public:
    // Authored, indexed by door number 0 to 9.
    std::vector<engine::Ref<engine::Transform>> highlightButtons;
    std::vector<engine::Ref<engine::Transform>> closedDoors;
    std::vector<engine::Ref<engine::Transform>> openedDoors;
    engine::Ref<engine::Transform> triggersPanel;  // its children carry the doors' touch triggers
    float timeToNext = 0.25f;  // seconds between auto-repeated moves
    std::string wwiseEventOnKeyNavigation = "Play_140_panel_move_clicks";
    std::string wwiseEventOnKeySelected = "Play_140_panel_choose_clicks";

    // Run time.
    int enteredNumber = -1;  // the open door, -1 for none
    int row = 3;
    int column = 1;
    int currentInt = 0;      // the highlighted door
    bool canChange = true;
    float timer = 0;
    bool on = false;
    PadUser user;
    std::vector<engine::Ref<SkrzyneczkaItem>> closedObjectTriggers;

    template <class V> void Fields(V& v) {
        v("highlightButtons", highlightButtons);
        v("closedDoors", closedDoors);
        v("openedDoors", openedDoors);
        v("triggersPanel", triggersPanel);
        v("timeToNext", timeToNext);
        v("wwiseEventOnKeyNavigation", wwiseEventOnKeyNavigation);
        v("wwiseEventOnKeySelected", wwiseEventOnKeySelected);
    }

    void Start() override;
    void Update() override;

    virtual void turnOn();
    void turnOff();
    void sendInt(int i);
    void OnMouseDownEventHandler(SkrzyneczkaItem* item);
    bool IsNumberAvailable(int number) const { return number != enteredNumber; }

private:
    void Step(const GameInputEvent& e);
    void LogDoor(int door, bool open) const;
    engine::Routine SwitchOnLater();
    engine::Ref<engine::Canvas> canvas_;
};

}  // namespace tavlin
