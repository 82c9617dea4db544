/*
 * Moves an arm and a hand utility bone towards points supplied by a HoldHandsPointer while
 * following is on. Start takes the shared pointer instance and disables the component if it isn't
 * ready. ConstraintUpdate then eases both bones along, while ExecuteSnapUpdate places them at
 * once. FollowCustom changes the bone modes and the flag together, and Follow is its guarded form.
 * A save holds the pointer as a reference id, plus the flag.
 */
#include "game/characters/arm_follower.h"

#include "engine/core/json_parse.h"
#include "engine/core/time.h"
#include "engine/object/transform.h"
#include "game/save/reference_table.h"

namespace tavlin {

namespace {

// Covers a fraction of the remaining distance, so the approach slows near the target: at 0.25 a
// gap of 8 becomes 6, then 4.5.
void MoveUtilityToward(engine::SkeletonUtilityBone& utility, engine::Vector3 target, float fraction) {
    engine::Transform* t = utility.transform();
    t->SetPosition(engine::Vector3::Lerp(t->position(), target, fraction));
}

}  // namespace

void ArmFollower::Start() {
    holdHandsPointer = HoldHandsPointer::instance.get();
    if (!Ready()) {
        SetEnabled(false);
        return;
    }
    armBoneUtility->keepZ = false;
    handBoneUtility->keepZ = false;
}

engine::Vector3 ArmFollower::armTarget() const {
    return useLeadPoint ? holdHandsPointer->leadPoint() : holdHandsPointer->followPoint();
}

void ArmFollower::ConstraintUpdate(engine::Skeleton&) {
    if (!follow_ || !Ready()) return;
    const float fraction = engine::Time::deltaTime() * kApproachRate;
    MoveUtilityToward(*armBoneUtility, armTarget(), fraction);
    MoveUtilityToward(*handBoneUtility, holdHandsPointer->handsPoint, fraction);
}

void ArmFollower::Follow(bool val) {
    // Ignored while this follower holds a pointer other than the shared one, so general calls
    // don't disturb a custom hold.
    if (holdHandsPointer.get() != HoldHandsPointer::instance.get()) return;
    FollowCustom(val);
}

void ArmFollower::FollowCustom(bool val) {
    const auto mode = val ? engine::BoneUtilityMode::Override : engine::BoneUtilityMode::Follow;
    // RestoreFromSave gets here without a Ready check, so each bone is tested on its own.
    if (armBoneUtility) armBoneUtility->mode = mode;
    if (handBoneUtility) handBoneUtility->mode = mode;
    follow_ = val;
}

void ArmFollower::ExecuteSnapUpdate() {
    // The follow flag isn't consulted, so this snaps the bones even while following is off.
    if (!Ready()) return;
    armBoneUtility->transform()->SetPosition(armTarget());
    handBoneUtility->transform()->SetPosition(holdHandsPointer->handsPoint);
}

engine::ordered_json ArmFollower::SaveData::ToJson() const {
    engine::ordered_json j = engine::ordered_json::object();
    j["holdHandsPointer"] = holdHandsPointer;
    j["follow"] = follow;
    return j;
}

bool ArmFollower::SaveData::ReadJson(const engine::ordered_json& j, std::string_view context) {
    bool ok = engine::ReadKey(j, "holdHandsPointer", holdHandsPointer, context);
    // The read stands before `&& ok`, so a failed first key doesn't skip the second.
    return engine::ReadKey(j, "follow", follow, context) && ok;
}

std::string ArmFollower::ProcessSave() {
    SaveData save;
    if (ReferenceTable* table = ReferenceTable::instance())
        save.holdHandsPointer = table->GetIdByReference(holdHandsPointer.get());
    save.follow = follow_;
    return engine::DumpJson(save.ToJson());
}

void ArmFollower::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    const std::string source = "save of arm follower '" + name() + "'";
    auto j = engine::ParseJson(savedData, source);
    if (!j) return;
    SaveData save;
    // Both keys must be read before the component's state is touched, so a bad save leaves pointer
    // and flag as they were.
    if (!save.ReadJson(*j, source)) return;
    ReferenceTable* table = ReferenceTable::instance();
    holdHandsPointer = table ? table->GetReferenceById<HoldHandsPointer>(save.holdHandsPointer) : nullptr;
    // A restored custom hold keeps following its own pointer.
    FollowCustom(save.follow);
}

}  // namespace tavlin
