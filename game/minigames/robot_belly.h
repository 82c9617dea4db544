#pragma once
// RobotBelly: the lock in a robot's belly, a grid of keys each of a type. Pressing keys of the
// types in `combination`, in order, opens it: a right key plays its right light-up and stays
// lit, a wrong one its wrong light-up; `failsBeforeReset` wrong presses in total reset the lock.
// The whole combination plays the lock's "Win" animation, whose end runs the solved action.
// BellyKey is one key; State_SolveBelly drives the lock from the child.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace tavlin {

class CharacterControler;
class GA_Start_Belly;
class RobotBelly;

class BellyKey : public engine::Behaviour {
public:
    std::string keyType;  // compared with the combination
    bool solved = false;
    engine::Ref<engine::SpriteRenderer> selection;  // the selection ring
    engine::Ref<engine::Animator> animator;         // triggers "LightupRight", "LightupWrong", "Reset"
    engine::Event<BellyKey*> onLightupRight;
    engine::Event<BellyKey*> onLightupWrong;
    engine::Ref<RobotBelly> belly;

    template <class V> void Fields(V& v) {
        v("keyType", keyType);
        v("solved", solved);
        v("selection", selection);
        v("animator", animator);
    }

    void OnMouseDown() override;

    void Select();
    void Deselect();
    void LightupRight();
    void LightupWrong();
    void Reset();
    // Ends of the light-up animations.
    void LightupRightEnd();
    void LightupWrongEnd();
};

class RobotBelly : public engine::Behaviour {
public:
    // Authored.
    int rows = 1;
    int columns = 1;
    std::vector<engine::Ref<BellyKey>> keys;  // row by row, row 0 at the top
    std::vector<std::string> combination;
    int failsBeforeReset = 3;  // wrong presses in total before the lock resets
    float switchingDeltaTime = 0.2f;  // seconds after a selection during which the lock is blocked
    engine::Ref<engine::GameObject> mainCanvas;
    engine::Ref<engine::Animator> animator;  // trigger "Win"
    std::string wwiseOnSelect, wwiseOnOpenOneLock, wwiseOnWrongSelection, wwiseOnDoorHalfOpen;

    // Run time.
    engine::Event<> OnClosedEvent;
    float timeLastAction = 0;
    int currentFails = 0;
    int currentRow = 0;
    int currentColumn = 0;
    int currentlySelectedID = 0;
    int numberOfSolvedKeys = 0;
    engine::Ref<CharacterControler> owner;
    engine::Ref<GA_Start_Belly> ga;
    bool _blocked = false;
    bool solved = false;

    template <class V> void Fields(V& v) {
        v("rows", rows);
        v("columns", columns);
        v("keys", keys);
        v("combination", combination);
        v("failsBeforeReset", failsBeforeReset);
        v("switchingDeltaTime", switchingDeltaTime);
        v("mainCanvas", mainCanvas);
        v("animator", animator);
        v("wwiseOnSelect", wwiseOnSelect);
        v("wwiseOnOpenOneLock", wwiseOnOpenOneLock);
        v("wwiseOnWrongSelection", wwiseOnWrongSelection);
        v("wwiseOnDoorHalfOpen", wwiseOnDoorHalfOpen);
    }

    bool blocked() const;

    void Awake() override;
    void Init(CharacterControler* owner, GA_Start_Belly* ga);
    void Reset();
    void Stop();
    void Select(engine::Vector2 dir);
    void Select(BellyKey* bellyKey);
    void Turn();
    void OnKeyLightupRight(BellyKey* key);
    void OnKeyLightupWrong(BellyKey* key);
    void Win();
    void Loose() { Reset(); }
    void OnWinAnimationEnd();
    void CloseGameHandler(float value);

private:
    BellyKey* KeyAt(int id) const;
    void ChangeSelection(int id);
};

}  // namespace tavlin
