#pragma once
// The apple basket: apples on a shelf can be knocked down by slingshot stones. Each apple keeps
// the stone that last touched it; the basket counts a run of apples of one stone and grants its
// achievement when the run reaches `maxNumApples`, and again for every later run that does.
#include <string>

#include "engine/object/behaviour.h"
#include "engine/physics/collider_2d.h"
#include "game/core/save_state.h"

namespace tavlin {

// On an apple with a trigger collider.
class Apple : public engine::Behaviour {
public:
    int guidOfBullet = 0;  // the id of the last stone whose collider entered it; 0: none yet

    template <class V> void Fields(V& v) { v("guidOfBullet", guidOfBullet); }

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// On the basket's trigger.
class AppleBasket : public engine::Behaviour, public ISaveState {
public:
    int maxNumApples = 3;                          // apples of one stone that grant the achievement
    std::string acziName = "com.brintel.wilhelmtell";
    int numApples = 0;                             // run time: the present run's length
    int currentguid = 0;                           // run time: the present run's stone

    template <class V> void Fields(V& v) {
        v("maxNumApples", maxNumApples);
        v("acziName", acziName);
    }

    // An apple knocked down by the stone `stoneId` (0: by none) fell in.
    void AddApple(int stoneId);

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // A placeholder record; a restore starts a new run.
    std::string ProcessSave() override { return "a"; }
    void RestoreFromSave(const std::string& savedData) override;
};

}  // namespace tavlin
