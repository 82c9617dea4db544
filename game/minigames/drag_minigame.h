#pragma once
// The drag puzzle: pieces on a canvas to be dragged onto their places with the stick. The
// pieces are chained in a selection order; stick up and down select, the action key picks the
// selected piece up, the stick moves it and releasing the key drops it. A piece dropped near its
// place snaps there and leaves the chain; the puzzle ends with the last piece placed, or earlier
// with the special action. The scene opens it (a clip event names the action to run at the end);
// both children wait meanwhile, and the puzzle steps whether gameplay is ready or not.
#include <memory>
#include <string>

#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprite.h"

namespace tavlin {

class CharacterControler;
class GameInputEvent;
class GameplayAction;

// On a piece's image.
class DragElement : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;    // the piece's place
    engine::Ref<engine::GameObject> next;      // the following piece in the chain, or none
    engine::Ref<engine::GameObject> previous;  // the preceding piece, or none
    std::shared_ptr<engine::Sprite> highlighted;  // the selected look
    std::shared_ptr<engine::Sprite> normal;       // the unselected look

    template <class V> void Fields(V& v) {
        v("target", target);
        v("next", next);
        v("previous", previous);
        v("highlighted", highlighted);
        v("normal", normal);
    }

    // Shows the selected or the unselected look on the piece's image.
    void Show(bool selected) const;
};

class DragMinigame : public engine::Behaviour {
public:
    static constexpr float kSelectThreshold = 0.5f;  // stick y that moves the selection
    static constexpr float kDragThreshold = 0.3f;    // stick value that moves a dragged piece
    static constexpr float kSnapDistance = 1.5f;     // a drop closer than this to the place snaps

    engine::Ref<engine::GameObject> active;   // the selected piece; authored: the first
    float maxTime = 0.2f;                     // seconds of pause after a selection move
    float speed = 10;                         // drag speed, units per second
    // Run time.
    bool activated = false;
    bool mustWait = false;                    // the selection pause runs
    bool startDrag = false;                   // a piece is being dragged
    float timer = 0;
    engine::Vector3 startPosition;            // where the dragged piece was picked up
    engine::Ref<CharacterControler> myChar;   // the playing child
    bool oldCanChangeTo = true;               // the other child's switch permission
    engine::Ref<GameplayAction> next;         // run at the end

    template <class V> void Fields(V& v) {
        v("active", active);
        v("maxTime", maxTime);
        v("speed", speed);
    }

    // Opens the puzzle with the action to run at its end (none allowed). Ignored while it runs:
    // the other child's permission kept at the first start must survive.
    void DragActivate(GameplayAction* nextAction);
    // The clip-event form: the end action is looked up by the name of its object.
    void DragActivateNamed(const std::string& nextActionObject);
    // Ends the puzzle, solved or left.
    void DragDisactivate();

    // One frame of dt seconds with that input.
    void Step(float dt, const GameInputEvent& input);
    void Update() override;

private:
    void SelectionStep(const GameInputEvent& input);
    void DragStep(float dt, const GameInputEvent& input);
    void Drop();
    DragElement* Active() const;
};

}  // namespace tavlin
