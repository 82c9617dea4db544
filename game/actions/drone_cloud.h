#pragma once
// The drone-cloud set piece: a large animated cloud that attacks in timed series, launching
// attack drones through a spawner, or sweeps across the stage and ends the attempt unless the
// Zeta trigger has disarmed it before.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class AttackDronesSpawner;

class GA_Start_Drone_Cloud : public GameplayAction {
public:
    engine::Ref<engine::GameObject> droneCloud;  // carries the cloud's animations
    int withWave = 1;                             // 1, 2: an attack series; else the departure sweep
    std::vector<engine::Ref<engine::GameObject>> spawned;  // destroyed when this is switched off
    engine::Ref<GA_Start_Drone_Cloud> prev;       // the action whose series the sweep ends
    engine::Ref<engine::GameObject> influence;    // slid into place by the sweep
    engine::Ref<AttackDronesSpawner> attackSpawner;
    std::string soundOnGameOver = "Stop_hulajnoga_jazda_loop";
    engine::Ref<GameplayAction> GAMEOVER;
    bool doGO = true;                             // the sweep ends the attempt; cleared by the Zeta trigger
    engine::Ref<GameplayAction> falseButton;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("droneCloud", droneCloud);
        v("withWave", withWave);
        v("spawned", spawned);
        v("prev", prev);
        v("influence", influence);
        v("attackSpawner", attackSpawner);
        v("soundOnGameOver", soundOnGameOver);
        v("GAMEOVER", GAMEOVER);
        v("doGO", doGO);
        v("falseButton", falseButton);
    }
    void PerformedAction() override;
    void OnDisable() override;

    // One step of an attack series: the attack entries launched after the face attack, then
    // the wait in seconds.
    struct SeriesStep {
        std::vector<int> entries;
        float wait = 0;
    };
    // The opening wait and the steps of series 1 or 2.
    static float SeriesOpening(int wave);
    static const std::vector<SeriesStep>& SeriesSteps(int wave);

private:
    engine::Routine AttackSeries(int wave);
    engine::Routine FaceAttack();
    engine::Routine Departure();
    engine::Routine CameraSlide();
    void Play(const char* animation, bool loop, std::function<void()> onFinish = nullptr);
};

// Disarms the sweep when a drone part tagged "ZetaProtocol" enters, sending that part off the
// skeleton.
class GA_Dron_Activate_Zeta_Protocol : public engine::Behaviour {
public:
    engine::Ref<GA_Start_Drone_Cloud> go;

    template <class V> void Fields(V& v) { v("go", go); }
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace tavlin
