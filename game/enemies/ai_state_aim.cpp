/*
 * Holds an enemy in place while it aims and matches its pose to the rifle's angle. Entry prepares
 * the three poses and switches the rifle aim on, each step compares the angle with the pose shown,
 * and exit switches the aim off.
 */
#include "game/enemies/ai_state_aim.h"

#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/enemies/enemy_animations.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/karabin_aim.h"

namespace tavlin {

namespace {
// The order is fixed by `i`, which indexes the poses: 0 ahead, 1 down, 2 up.
constexpr std::array<const char*, 3> kAimPoses{"mierzeniePrzod", "mierzenieDol", "mierzenieGora"};
constexpr float kAimBand = 30;  // degrees either side of level
}  // namespace

StatePtr<EnemyController> AI_State_Aim::EnterState(EnemyController& enemy) {
    for (size_t k = 0; k < poses_.size(); ++k)
        RenewEnemyAnimationRequest(poses_[k], FindEnemyAnimation(enemy, kAimPoses[k]), false, false);
    karabin = enemy.GetComponentInChildren<KarabinAim>(true);
    if (KarabinAim* aim = karabin.get()) {
        aim->SetActive(true);
        // A target already set is kept; the controlled child only fills an empty one.
        if (!aim->target)
            if (CharacterControler* child = CharacterControler::currentlyControlling()) aim->target = child->transform();
    }
    i = 0;
    PlayEnemyAnimation(enemy, poses_[0]);
    return nullptr;
}

StatePtr<EnemyController> AI_State_Aim::ExecuteState(EnemyController& enemy) {
    if (const KarabinAim* aim = karabin.get()) {
        // A pose is played only when it changes. From pose 0 an angle of 45 selects 2 and plays
        // it; at 44 on the next step `i` is already 2, so the animation is not restarted.
        const float hg = aim->hg;
        int pose = i;
        if (-kAimBand < hg && hg < kAimBand && i != 0) pose = 0;
        else if (hg < -kAimBand && i != 1) pose = 1;
        else if (hg > kAimBand && i != 2) pose = 2;
        if (pose != i) {
            i = pose;
            PlayEnemyAnimation(enemy, poses_[i]);
        }
    }
    if (CharacterMotor* motor = enemy.motor.get()) motor->Zero_Speed();
    return nullptr;
}

StatePtr<EnemyController> AI_State_Aim::ExitState(EnemyController&) {
    if (KarabinAim* aim = karabin.get()) aim->SetActive(false);
    return nullptr;
}

}  // namespace tavlin
