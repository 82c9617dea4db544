#pragma once
// Tlok: the piston between two floor buttons. The piston command raises it; at the top it runs
// its done action once and frees both buttons, its dial makes one turn while it stays up, and
// then it sinks back (running its down action) and rests at its start until the next start. The
// plunger moves along at its own pace. It steps every frame, ready or not.
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/actions/ga_player_2player_button.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class Tlok : public engine::Behaviour {
public:
    static constexpr float kRiseSpeed = 5;     // units per second
    static constexpr float kSinkSpeed = 7;     // units per second
    static constexpr float kPlungerSpeed = 1;  // units per second, either way
    static constexpr float kTopReached = 0.1f; // this close to the top counts as there

    engine::Vector3 up{0, 25, 0};                  // the rise from the start position
    float timeToGoDown = 5;                        // seconds at the top
    engine::Ref<engine::GameObject> rotator;       // the dial
    engine::Ref<engine::GameObject> tloczek;       // the plunger
    engine::Vector3 downTloczek;                   // the plunger's travel
    engine::Ref<GameplayAction> onDone;            // at the top, once per start
    engine::Ref<GameplayAction> onDown;            // when the descent begins
    engine::Ref<GA_Player_2Player_Button> oneButton;
    engine::Ref<GA_Player_2Player_Button> twoButton;
    // Computed when it first runs.
    engine::Vector3 normal;                        // the start position
    engine::Vector3 upEnd;                         // normal + up
    engine::Vector3 downTloczekStart;              // the plunger's rest point
    // Run time.
    bool goUp = false;
    bool goDown = false;
    bool returned = true;                          // the top not reached since the last start
    float timer = 0;                               // seconds at the top
    engine::Ref<engine::GameObject> objectUsing;   // who started it

    template <class V> void Fields(V& v) {
        v("up", up);
        v("timeToGoDown", timeToGoDown);
        v("rotator", rotator);
        v("tloczek", tloczek);
        v("downTloczek", downTloczek);
        v("onDone", onDone);
        v("onDown", onDown);
        v("oneButton", oneButton);
        v("twoButton", twoButton);
    }

    // Starts a rise for the object that asked, which may be none; while sinking it turns round,
    // while rising or at the top the stay starts again.
    void GoUp(engine::GameObject* user);
    void GoUp() {}

    // One frame of dt seconds.
    void Step(float dt);

    void Start() override;
    void Update() override;

private:
    void ReleaseButtons();
};

}  // namespace tavlin
