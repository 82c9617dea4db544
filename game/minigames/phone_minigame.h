#pragma once
// PhoneMinigame: a rotary dial shown close up. The player picks a finger hole and turns the
// dial clockwise until the hole reaches the finger stop; once the dial has run back to rest the
// hole's digit is dialled and lit, and a digit is dialled only once per number. When as many
// digits are in as the first known number has, the number is compared with every known
// number one second later: a match runs that entry's action and ends the game, a miss clears
// the dial. Pad: the stick picks a hole, the held action key turns the dial. Touch: a hole is
// pressed and dragged around the dial's centre.
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/routine/routine.h"
#include "game/scripting/gameplay_action.h"

namespace engine {
class Camera;
class Collider2D;
class Collider3D;
class SpriteRenderer;
}  // namespace engine

namespace tavlin {

class CharacterControler;
class GA_Start_Phone;

struct PhoneParameters {
    std::string number;  // one character per digit
    engine::Ref<GameplayAction> onRightNumber;
    engine::Ref<GameplayAction> onWrongNumber;

    template <class V> void Fields(V& v) {
        v("number", number);
        v("onRightNumber", onRightNumber);
        v("onWrongNumber", onWrongNumber);
    }
};

class PhoneMinigame : public engine::Behaviour {
public:
    // Authored.
    std::vector<engine::Ref<engine::SpriteRenderer>> selections;  // each hole's ring; its object's collider takes touch rays
    std::vector<engine::Ref<engine::SpriteRenderer>> litFields;
    std::vector<engine::Ref<engine::SpriteRenderer>> litNumbers;
    engine::Ref<engine::GameObject> rotatingPart;  // the dial, turned about z; rest is the identity
    engine::Ref<engine::GameObject> metalPart;     // the finger stop
    engine::Ref<engine::Collider2D> rotationDestination;  // a hole whose centre lies inside is at the stop
    engine::Ref<engine::Collider3D> rotateCollider;
    engine::Ref<engine::GameObject> mainCanvas;
    engine::Ref<GameplayAction> onExitWithoutSuccess;
    float switchingDeltaTime = 0.5f;  // seconds after a stick selection during which the phone is blocked
    float rotationSpeed = 360;        // the dial's top speed, degrees per second
    float deacceleration = 360;       // its speed change, degrees per second squared
    std::string wwiseNumberSelect, wwiseStartTurning, wwiseStopTurning, wwiseMetalThingHit, wwiseStartPointReached;

    // Run time.
    std::vector<engine::Ref<engine::Transform>> selectionsTransforms;
    std::vector<engine::Ref<engine::Collider3D>> colliders;
    std::vector<PhoneParameters> currentParameters;
    engine::Ref<CharacterControler> owner;
    engine::Ref<engine::Camera> _camera;
    int currentlySelectedID = 0;
    std::string phoneNumber;
    float timeLastAction = 0;
    bool _blocked = false;
    bool rotatedToTarget = false;
    float currentSpeed = 0;  // degrees per second; negative turns clockwise
    engine::Ref<engine::Collider3D> currentNumberCollider;
    bool isMove = false;
    engine::Vector3 mousePosition;
    engine::Vector2 startDir, currentDir, maxDir;
    float currentRotateAngle = 0;
    float maxRotateAngle = 0;
    float oldRotateAngle = 0;
    float zWhileEnteringCollider = 0;

    template <class V> void Fields(V& v) {
        v("selections", selections);
        v("litFields", litFields);
        v("litNumbers", litNumbers);
        v("rotatingPart", rotatingPart);
        v("metalPart", metalPart);
        v("rotationDestination", rotationDestination);
        v("rotateCollider", rotateCollider);
        v("mainCanvas", mainCanvas);
        v("onExitWithoutSuccess", onExitWithoutSuccess);
        v("switchingDeltaTime", switchingDeltaTime);
        v("rotationSpeed", rotationSpeed);
        v("deacceleration", deacceleration);
        v("wwiseNumberSelect", wwiseNumberSelect);
        v("wwiseStartTurning", wwiseStartTurning);
        v("wwiseStopTurning", wwiseStopTurning);
        v("wwiseMetalThingHit", wwiseMetalThingHit);
        v("wwiseStartPointReached", wwiseStartPointReached);
    }

    bool blocked() const;

    void Awake() override;
    void Init(CharacterControler* owner, GA_Start_Phone* ga);
    void Stop();
    void Reset();
    void DoUpdate(bool touch);
    void AddSpeed();
    void RemoveSpeed();
    void Select(engine::Vector2 dir);
    void Select(int id);
    void UnSelect(int id);
    bool IsUsed(int id) const;
    void AddNumber(int id);
    void ChangeCollidersState(bool state, int currentId, bool isAll);
    void ReturnToStartPosition();
    static float AngleBetweenVector2(engine::Vector2 vec1, engine::Vector2 vec2);

    // The dial's z angle, 0 to 360.
    float DialAngle() const;
    void Post(const std::string& eventName);

private:
    void JoystickInput();
    void MoblieInput();
    bool SelectedAtStop() const;
    void SetDialAngle(float z);
    void SetStopAngle(float z);
    engine::Vector2 DialCentre() const;
    engine::Routine Verify();
    engine::Routine DelayedStop();

    engine::RoutineHandle delayedStop_;
};

}  // namespace tavlin
