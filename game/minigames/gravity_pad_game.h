#pragma once
// The gravity pad: a board the player tilts left or right so that the physics engine's gravity
// rolls a ball through it. On its way the ball presses grey buttons (each press slides a
// blocker to its other place and toggles a line of lamps) and red buttons (each opens a door,
// once); in the exit it wins the game: the board turns back upright, the tile ripple plays and,
// five seconds later, the board reads finished. A win soon enough after the first turn reports
// the board's achievement. The board and every piece keep a checkpoint record of their flags;
// a restore sets the flags only and moves nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/collision_2d.h"
#include "engine/render/sprite.h"
#include "game/core/save_state.h"
#include "game/input/game_key_types.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Rotator;
class SpriteRenderer;
}  // namespace engine

namespace tavlin {

class GravityPadGame;
class bloczekManager;

// Every piece of the board; the board sets `gravityPadGame` when it is created.
class GravityPadGameElement : public engine::Behaviour {
public:
    engine::Ref<GravityPadGame> gravityPadGame;
};

class GravityPadGame : public engine::Behaviour, public ISaveState {
public:
    engine::Ref<engine::GameObject> gameTransform;     // what the player turns
    engine::Vector3 rotationSpeed{0, 0, 100};           // Euler degrees per second
    std::vector<engine::Ref<engine::Rotator>> LeftRotators;   // on while it turns left
    std::vector<engine::Ref<engine::Rotator>> RightRotators;  // on while it turns right
    engine::Ref<bloczekManager> m;                      // the ripple played on the win
    std::string achievementName = "com.brintel.spinner";
    float achievementTime = 60;                         // seconds from the first turn

    // Run time.
    float startTime = -1;  // game time of the first Move; -1 until then
    bool isFinished = false;
    bool blocked = false;

    template <class V> void Fields(V& v) {
        v("gameTransform", gameTransform);
        v("rotationSpeed", rotationSpeed);
        v("LeftRotators", LeftRotators);
        v("RightRotators", RightRotators);
        v("m", m);
        v("achievementName", achievementName);
        v("achievementTime", achievementTime);
    }

    void Awake() override;

    // Left and Right turn the board and switch the side rotators; Up stops them. The first
    // call, whatever its direction, starts the achievement clock.
    void Move(GameKeyTypes dir);
    void Close();
    engine::Routine Win();
    void OnRotationEnd() { blocked = false; }

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    void SetRotators(bool left, bool right);
    // By rotationSpeed times the frame time, one way (1) or the other (-1).
    void Turn(float sign);
};

class GravityPadGame_Ball : public GravityPadGameElement, public ISaveState {
public:
    static constexpr float MIN_BALL_MAGNITUDE = 0.1f;
    static constexpr float MAX_BALL_MAGNITUDE = 20;

    engine::Ref<engine::Rigidbody2D> body;  // taken on its first step
    bool moving = false;
    std::string ballStartRoll = "Play_180_lamiglowka_ball_roll";
    std::string ballStopRoll = "Stop_180_lamiglowka_ball_roll";
    std::string ballCollide = "Play_180_lamiglowka_ball_impact";
    std::string ballRoll = "ball_speed_180";  // the game parameter of its speed
    float timeLastHit = 0;

    template <class V> void Fields(V& v) {
        v("ballStartRoll", ballStartRoll);
        v("ballStopRoll", ballStopRoll);
        v("ballCollide", ballCollide);
        v("ballRoll", ballRoll);
    }

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

class GravityPadGame_Exit : public GravityPadGameElement, public ISaveState {
public:
    bool used = false;

    template <class V> void Fields(V&) {}

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

class GravityPadGame_SlideBlocker : public GravityPadGameElement, public ISaveState {
public:
    engine::Vector3 movement;  // local offset between its two places
    bool inPlace = false;      // at its second place
    std::string wwiseMoveEvent = "Play_180_lamiglowka_ball_move_block";

    template <class V> void Fields(V& v) {
        v("movement", movement);
        v("wwiseMoveEvent", wwiseMoveEvent);
    }

    // To the other place, over a second.
    void Move();

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

class GravityPadGame_GreyButton : public GravityPadGameElement, public ISaveState {
public:
    engine::Ref<GravityPadGame_SlideBlocker> greyBlocker;
    engine::Ref<engine::SpriteRenderer> ren;
    std::shared_ptr<engine::Sprite> black;  // idle
    std::shared_ptr<engine::Sprite> red;    // pressed
    bool used = false;
    float xMin = 0.5f;  // contacts with a normal's |x| above it are side hits
    std::vector<engine::Ref<engine::GameObject>> lineList;  // toggled on each press

    template <class V> void Fields(V& v) {
        v("greyBlocker", greyBlocker);
        v("ren", ren);
        v("black", black);
        v("red", red);
        v("xMin", xMin);
        v("lineList", lineList);
    }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    engine::Routine WaitASec();

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

class GravityPadGame_RedButton : public GravityPadGameElement, public ISaveState {
public:
    static constexpr float kSideLimit = 0.5f;  // contacts with a normal's |x| above it are side hits

    bool used = false;
    engine::Ref<engine::GameObject> door;  // carries a 2D collider
    int doorDesiredRotation = 0;           // degrees about z

    template <class V> void Fields(V& v) {
        v("door", door);
        v("doorDesiredRotation", doorDesiredRotation);
    }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OpenDoor();

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

}  // namespace tavlin
