#pragma once
// GetOnPlatform: the lever-operated lift, a lower ledge edge whose top rides on the lift. The
// riding state works its two levers (up and down, sideways) and plays its height animation,
// found by the tag that is the height's number.
#include <string>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/character_states/ledges.h"

namespace tavlin {

class Animations;
class ArmFollower;
class WajchaHoldHandsPointer;

class GetOnPlatform : public DownLedge {
public:
    static constexpr int kTopPosition = 2;

    engine::Ref<ArmFollower> leftArmFollower;  // the rider's arms on the two levers
    engine::Ref<ArmFollower> rightArmFollower;
    engine::Ref<WajchaHoldHandsPointer> leftHoldHandsPointer;
    engine::Ref<WajchaHoldHandsPointer> rightHoldHandsPointer;
    engine::Ref<Animations> leftLever;   // up and down: "Forward", "Backward", "Idle"
    engine::Ref<Animations> rightLever;  // sideways, the same three
    engine::Ref<Animations> platform;    // the height animations, tagged "0", "1", "2"
    std::string soundPlatformMoveStart = "Play_060_platform_move";
    std::string soundPlatformMoveStop = "Stop_060_platform_move";
    std::string soundPlatformUpDownStart = "Play_060_platform_updown";
    std::string soundPlatformUpDownStop = "Stop_060_platform_updown";

    template <class V> void Fields(V& v) {
        DownLedge::Fields(v);
        v("leftArmFollower", leftArmFollower);
        v("rightArmFollower", rightArmFollower);
        v("leftHoldHandsPointer", leftHoldHandsPointer);
        v("rightHoldHandsPointer", rightHoldHandsPointer);
        v("leftLever", leftLever);
        v("rightLever", rightLever);
        v("platform", platform);
        v("soundPlatformMoveStart", soundPlatformMoveStart);
        v("soundPlatformMoveStop", soundPlatformMoveStop);
        v("soundPlatformUpDownStart", soundPlatformUpDownStart);
        v("soundPlatformUpDownStop", soundPlatformUpDownStop);
    }

    // The lift's height, 0 to 2.
    int position() const { return position_; }
    void SetPosition(int p) { position_ = p; }

    // Up: onto the lift (its upper ledge plus the climb end); otherwise beside it (the lift's
    // position plus the landing spot). Both at z 0.
    engine::Vector3 GetLandingSpot(bool up) const {
        engine::Vector3 at = up && target ? target->GetPlayerPositionAfterClimbing() : DownLedge::GetLandingSpot();
        at.z = 0;
        return at;
    }

    // The stick up at the lift's prompt boards it; the action key does nothing here.
    ChildStatePtr ResolveDownLedge(CharacterControler* owner, bool wasSpecialButtonUsed) override;

private:
    int position_ = 0;
};

}  // namespace tavlin
