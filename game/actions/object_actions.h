#pragma once
// Actions that turn, re-parent or hand over a group of objects when their chain reaches them.
//   GA_Rotate_To: turns an object to fixed Euler angles at a speed (its own routine), or by a
//     tween of full turns; its record says whether the turn was running.
//   GA_Object_Moving_Start: hands objects to the stick-steered takeover (Moving_Object).
//   GA_Object_Set_Parent: puts an object under another one, or at the scene root.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/routine/routine.h"
#include "game/mechanisms/moving_object.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class GA_Rotate_To : public GameplayAction {
public:
    // Keys after the base record's: moveIsRunning, active.
    struct SaveData : GameplayActionSaveData {
        bool moveIsRunning = false;
        bool active = false;
        engine::ordered_json ToJson() const override;
        bool ReadJson(const engine::ordered_json& j, std::string_view context) override;
    };

    float speed = 0;                          // degrees per second (seconds with the tween)
    engine::Vector3 rotateTo;                 // Euler angles in degrees; full turns with the tween
    engine::Ref<engine::GameObject> target;
    engine::Vector3 direction{0, 0, 1};       // only z is read: a factor on the step
    engine::Ref<GameplayAction> onEnd;
    bool useTween = false;
    engine::RoutineHandle move;               // the running turn; cleared when it ends

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("speed", speed);
        v("rotateTo", rotateTo);
        v("target", target);
        v("direction", direction);
        v("onEnd", onEnd);
        v("useTween", useTween);
    }

    void PerformedAction() override;
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    static engine::Routine Rotate(engine::Ref<GA_Rotate_To> self);
    void StartRotation();
    bool startCleared_ = false;
    bool starting_ = false;
};

class GA_Object_Moving_Start : public GameplayAction {
public:
    engine::Ref<Moving_Object> movingObject;
    bool moveX = false;
    bool moveY = false;
    std::vector<engine::Ref<engine::Transform>> objects;
    std::vector<engine::Vector3> starting;   // the objects' positions when the action first ran
    engine::Vector3 leftWall, rightWall;
    float movementSpeed = 5;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("movingObject", movingObject);
        v("moveX", moveX);
        v("moveY", moveY);
        v("objects", objects);
        v("leftWall", leftWall);
        v("rightWall", rightWall);
        v("movementSpeed", movementSpeed);
    }

    void Start() override;
    void PerformedAction() override;
};

class GA_Object_Set_Parent : public GameplayAction {
public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> parent;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("parent", parent);
    }

    void PerformedAction() override;
};

}  // namespace tavlin
