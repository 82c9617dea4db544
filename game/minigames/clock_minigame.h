#pragma once
// The clock set from a crank: ClockMiniGame holds the clock's time and hands (minutes 0 to
// 720, both ends twelve o'clock), ClockWheelTurning the gear train that turns with the crank,
// clockArrow a face that shows the device's own time. State_ClockMinigame turns the crank.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class Animations;
class GameplayAction;

class ClockWheelTurning : public engine::Behaviour {
public:
    struct WheelParams {
        engine::Ref<engine::GameObject> wheelsTransform;
        float maxSpeedInDeg = 0;  // degrees per second at full stick
        template <class V> void Fields(V& v) {
            v("wheelsTransform", wheelsTransform);
            v("maxSpeedInDeg", maxSpeedInDeg);
        }
    };
    std::vector<WheelParams> wheelsParams;

    template <class V> void Fields(V& v) { v("wheelsParams", wheelsParams); }

    // Turns each wheel about z by its top speed times `stick` for this frame.
    void RotateAll(float stick);
};

class ClockMiniGame : public engine::Behaviour {
public:
    static constexpr int kFullTurn = 720;  // minutes on the face

    engine::Ref<engine::GameObject> arrowM, arrowH;  // the minute and hour hands
    int hourToSet = 0, minutToSet = 0;
    int time = 0;       // the present time in minutes
    float speed = 10;   // minutes per second at full stick
    engine::Ref<GameplayAction> actionOnTime;
    engine::Ref<Animations> handle;  // the crank
    engine::Vector3 pointToStand;    // from the clock's position
    std::string wwiseOnStartTurning, wwiseOnStopTurning;
    engine::Ref<ClockWheelTurning> wheelTurning;  // found on the clock's object

    template <class V> void Fields(V& v) {
        v("arrowM", arrowM);
        v("arrowH", arrowH);
        v("hourToSet", hourToSet);
        v("minutToSet", minutToSet);
        v("time", time);
        v("speed", speed);
        v("actionOnTime", actionOnTime);
        v("handle", handle);
        v("pointToStand", pointToStand);
        v("wwiseOnStartTurning", wwiseOnStartTurning);
        v("wwiseOnStopTurning", wwiseOnStopTurning);
    }

    void Awake() override;
    void Start() override;

    int timeToSet() const { return minutToSet + 60 * hourToSet; }
    bool isSet() const { return time == timeToSet(); }
    void MoveArrowsTo(int t);
    // Adds the minutes; past 720 the clock goes round, below 0 it shows 720.
    void SetDeltaTime(int minutes);
};

// A face showing the device's local time, `offset` minutes ahead.
class clockArrow : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> arrow1, arrow2;  // the minute and hour hands
    float offset = 0;

    template <class V> void Fields(V& v) {
        v("arrow1", arrow1);
        v("arrow2", arrow2);
        v("offset", offset);
    }

    void Update() override;
};

}  // namespace tavlin
