#pragma once
// The collapsing tunnel: a chain of sections. The first character inside a section starts planks
// raining from its ceiling and its groups of falling objects coming down one after another,
// each with a camera shake; entering the next section brings the rest of this one down at once.
// The collapse runs whatever the readiness gate says.
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "game/core/save_state.h"
#include "game/pools/pool.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

// One group of the tunnel's ceiling: an action, and planks each driven down by an action of
// their own.
class FallingTunelObject : public engine::Behaviour {
public:
    engine::Ref<GameplayAction> action;                   // run when the group comes down
    std::vector<engine::Ref<engine::GameObject>> deski;   // the group's planks

    template <class V> void Fields(V& v) {
        v("action", action);
        v("deski", deski);
    }

    void Fall();
};

class TunelBreakSection : public engine::Behaviour, public ISaveState {
public:
    static constexpr int kMaxPlankDegrees = 258;  // a plank's tilt, whole degrees from 0

    std::vector<engine::Ref<FallingTunelObject>> toFall;  // the groups, in order
    float falltime = 2;                   // seconds between two groups
    bool start = false;                   // run time: the collapse is under way
    engine::Ref<TunelBreakSection> prev;  // the section before this one
    float timer = 0;                      // run time: seconds since the last group
    int current = 0;                      // run time: the next group
    std::vector<engine::Ref<Pool>> deski; // pools of planks
    float timeToFall = 0.5f;              // seconds between two planks
    float currentTime = 0;                // run time: seconds since the last plank

    template <class V> void Fields(V& v) {
        v("toFall", toFall);
        v("falltime", falltime);
        v("prev", prev);
        v("deski", deski);
        v("timeToFall", timeToFall);
    }

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // Brings every remaining group down now; planks keep falling.
    void End();

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    void DropPlank();
    void BringDown(int index);
    static void Shake(int preset, const char* line);
    bool warnedNoPlanks_ = false;
};

}  // namespace tavlin
