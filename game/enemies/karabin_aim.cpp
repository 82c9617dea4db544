/*
 * Turns a soldier toward a target and rotates the rifle bone to point at it, and carries that aim
 * through a save. The active flag drives it: SetActive switches the flag and both bones together,
 * and ConstraintUpdate reads the flag on each run before it does anything else. The target is held
 * by reference while playing and as an id in the record.
 */
#include "game/enemies/karabin_aim.h"

#include "engine/math/mathf.h"
#include "game/enemies/enemy_controller.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

struct KarabinAimSaveRecord {
    bool active = false;
    StringTouple targetID = StringTouple::Empty;
    float hg = 0;
    engine::Quaternion savedHG;
    template <class V> void SaveFields(V& v) {
        v("active", active);
        v("targetID", targetID);
        v("hg", hg);
        v("savedHG", savedHG);
    }
};

}  // namespace

void KarabinAim::SetActive(bool value) {
    if (engine::SkeletonUtilityBone* bone = myBone.get()) bone->SetEnabled(value);
    if (engine::SkeletonUtilityBone* bone = utilBone.get()) bone->SetEnabled(value);
    active = value;
}

// Facing right, a target straight ahead is d = (1, 0): theta is 90 and the result 0. Facing left,
// (-1, 0) gives theta -90 and again 0. Straight up gives theta 0 and 90 on both facings.
float KarabinAim::AimAngle(engine::Vector2 d, bool facingRight) {
    // From straight up, positive toward the right.
    const float theta = engine::Mathf::Atan2(d.x, d.y) * engine::Mathf::Rad2Deg;
    return facingRight ? -theta + 90 : theta + 90;
}

void KarabinAim::ConstraintUpdate(engine::Skeleton&) {
    if (!active) {
        if (engine::SkeletonUtilityBone* bone = myBone.get()) bone->SetEnabled(false);
        return;
    }
    if (engine::SkeletonUtilityBone* bone = myBone.get()) bone->SetEnabled(true);
    engine::Transform* aimAt = target.get();
    if (!aimAt) return;
    if (EnemyController* enemy = owner.get()) {
        const float behind = enemy->transform()->position().x - aimAt->position().x;
        // A target at exactly the enemy's x passes neither test, so the enemy keeps its facing
        // when the target is directly overhead.
        if ((enemy->isGoingRight() && behind > 0) || (!enemy->isGoingRight() && behind < 0)) enemy->Flip();
    }
    const engine::Vector3 toward = aimAt->position() - transform()->position();
    const engine::Vector2 d = toward.xy().normalized();
    // Read after the possible flip, so the angle is worked out for the side the enemy faces now.
    // Without an owner the aim counts as facing right.
    const bool right = owner ? owner->isGoingRight() : true;
    hg = AimAngle(d, right);
    if (engine::SkeletonUtilityBone* bone = utilBone.get()) bone->transform()->SetRotation(engine::Quaternion::Euler(0, 0, hg));
}

std::string KarabinAim::ProcessSave() {
    return RecordText(KarabinAimSaveRecord{active, IdOf(target.get()), hg, savedHG});
}

void KarabinAim::RestoreFromSave(const std::string& savedData) {
    KarabinAimSaveRecord r{active, IdOf(target.get()), hg, savedHG};
    // Empty text or a failed read leaves before a member is touched, so the present aim stays
    // whole.
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of KarabinAim")) return;
    active = r.active;
    target = r.targetID.IsNull() ? nullptr : Resolve<engine::Transform>(r.targetID);
    hg = r.hg;
    savedHG = r.savedHG;
}

}  // namespace tavlin
