#pragma once
// ArmFollower: one arm of a child that can hold a grip. While following, the arm bone moves
// toward the pointer's lead or follow point and the hand bone toward its hands point, by the
// fraction 15 × frame time in each skeleton update; otherwise both are left to the animation.
// The hand-holding states switch the shared pointer's grip on and off (Follow); custom holds
// (levers, lifts) hand it a pointer of their own first (FollowCustom).
#include <string>

#include "engine/animation/skeleton_utility_bone.h"
#include "engine/io/json.h"
#include "engine/object/ref.h"
#include "game/characters/bone_follow_constraint.h"
#include "game/characters/hold_hands_pointer.h"
#include "game/core/save_state.h"
#include "game/save/string_touple.h"

namespace tavlin {

class ArmFollower : public BoneConstraint, public ISaveState {
public:
    enum class Direction : int { Left = 0, Right = 1 };
    static constexpr float kApproachRate = 15;  // fraction of the way per second of frame time

    struct SaveData {
        StringTouple holdHandsPointer;  // the pointer's reference-table id
        bool follow = false;

        engine::ordered_json ToJson() const;
        bool ReadJson(const engine::ordered_json& j, std::string_view context);
    };

    engine::Ref<HoldHandsPointer> holdHandsPointer;  // the shared one at first; custom holds replace it
    engine::Ref<engine::SkeletonUtilityBone> armBoneUtility;
    engine::Ref<engine::SkeletonUtilityBone> handBoneUtility;
    bool useLeadPoint = false;  // the lead point, else the follow point
    Direction side = Direction::Left;  // which arm; states pick a follower by it

    template <class V>
    void Fields(V& v) {
        v("armBoneUtility", armBoneUtility);
        v("handBoneUtility", handBoneUtility);
        v("useLeadPoint", useLeadPoint);
        v("follow", follow_);
        v("side", side);
    }

    bool follow() const { return follow_; }
    void follow(bool value) { follow_ = value; }

    // Only while the pointer is the shared one: on puts the bones under the follower, off gives
    // them back to the animation.
    void Follow(bool val);
    // The same for whatever pointer is set.
    void FollowCustom(bool val);
    // Puts the bones on their points at once (after a jump in position).
    void ExecuteSnapUpdate();

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    void Start() override;

protected:
    void ConstraintUpdate(engine::Skeleton& skeleton) override;

private:
    bool Ready() const { return armBoneUtility && handBoneUtility && holdHandsPointer; }
    engine::Vector3 armTarget() const;
    bool follow_ = false;
};

// Marker components the scenes carry; they do nothing themselves.
class HandFollower : public engine::Behaviour {};
class upperBody : public engine::Behaviour {};

}  // namespace tavlin
