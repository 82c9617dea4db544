#pragma once
// BreakableGround: a floor that shakes while somebody stands on it and gives way after a time
// weighted by how the standers move (running hastens it, sneaking almost stops it). Children on
// it when it breaks are caught, enemies fall. Leaving it in time quiets it again.
#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "game/core/save_state.h"
#include "game/mechanisms/standing_list.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class Animations;

class BreakableGround : public engine::Behaviour, public ISaveState {
public:
    // Time factors by the standers' gait.
    static constexpr float kRunFactor = 1.8f;
    static constexpr float kSneakFactor = 0.02f;
    static constexpr float kWalkFactor = 1.0f;
    static constexpr float kCaughtTime = 2.0f;  // seconds before the game over of a caught child

    StandingList standingOn;                 // run time: "Player" and "Enemy" objects, each once
    float maxTime = 1.5f;                    // weighted standing seconds before it breaks
    float currentTime = 0;                   // run time: weighted standing seconds so far
    bool startFalling = false;               // run time: the countdown runs
    engine::Ref<Animations> anims;           // tags idle, walkShake, runShake, sneakShake, break, specialBreak
    engine::Ref<GameplayAction> onBreak;     // its own effect runs when the ground breaks
    bool finish = false;                     // the ground has broken
    bool set = false;                        // the shake is not chosen again (only a restore sets it)
    engine::Ref<engine::Collider2D> ground;  // the walkable surface, off once broken
    float multi = 1;                         // the present time factor
    bool doTheKilling = true;                // standers are caught or dropped when it breaks

    template <class V> void Fields(V& v) {
        v("maxTime", maxTime);
        v("anims", anims);
        v("onBreak", onBreak);
        v("finish", finish);
        v("ground", ground);
        v("doTheKilling", doTheKilling);
    }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void Break();
    // Breaks at once whatever stands on it; the caught children take the stone-fall pose.
    void specialBreak();
    void Reset();

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    void BreakWith(const char* animationTag, const char* fallTag);
    void PlayTag(const char* tag, bool loop);
    const char* playing_ = nullptr;  // the looped tag last asked for, so a steady shake asks once
};

}  // namespace tavlin
