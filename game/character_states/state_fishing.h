#pragma once
// State_Fishing: a child wielding a fishing rod aims a cast with the stick while a dotted arc
// shows the flight, casts with the action key, reels the hook in with the action key once it
// lies on the ground, and brings home what the hook caught. The hook and its line are the
// rod's RopeScript. Leaving the state any way takes the hook, the line and the dots away. Not
// saved: a restore puts the child back into free movement.
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/core/overlap_non_alloc.h"
#include "game/mechanisms/aim_speeds.h"

namespace tavlin {

class FishingRod;
class RopeScript;

class State_Fishing : public ChildState {
public:
    static constexpr float kHomeDistance = 2;       // the hook counts as back within this
    static constexpr float kOutOfWorld = -10000;    // a hook below this is lost
    static constexpr int kReelNode = 4;             // the node the reeling pulls toward
    static constexpr float kDotRadius = 0.2f;
    static constexpr float kDotSpacing = 0.05f;     // seconds of flight between two dots
    static constexpr float kGravityScale = 5;       // the hook's body falls this much faster

    State_Fishing() = default;
    explicit State_Fishing(FishingRod* rod);

    engine::Ref<engine::GameObject> rod;  // the cast hook
    engine::Ref<engine::GameObject> trajectoryPointPrefeb;
    engine::Ref<FishingRod> currentFishingRod;
    std::vector<engine::Ref<engine::GameObject>> trajectoryPoints;
    bool set = false;  // the hook has been cast
    int numOfTrajectoryPoints = 30;
    float shootingVelocityY = 20, shootingVelocityX = 20;
    float movingSpeedY = 7, movingSpeedX = 9;
    float startingShootingX = 20, startingShootingY = 20;
    float maxCurrentX = 40, maxCurrentY = 60;
    engine::Vector3 shootingPoint{0, 2, 0};
    bool reel = false;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    // Lays the dots along the flight from the cast origin; `mass` is not used.
    void UpdateTrajectory(CharacterControler& owner, engine::Vector3 initialPosition, engine::Vector3 initialVelocity,
                          float mass, engine::Vector3 gravity);
    // One aiming frame: the stick changes the speeds, the arc is laid.
    void DrawShootingLine(CharacterControler& owner);
    // The speeds back to their start, the dots hidden.
    void StopShooting();
    void ShootBullet(CharacterControler& owner);

private:
    float Facing(const CharacterControler& owner) const;
    engine::Vector3 CastOrigin(const CharacterControler& owner) const;
    bool DotHits(engine::Vector3 at);
    // The hook is back: the caught item to the child, the line away.
    void BringHome(CharacterControler& owner);
    void DestroyLine();

    engine::Ref<RopeScript> line_;  // the hook's line
    engine::Ref<engine::GameObject> carrier_, nodes_;  // its flying body and its nodes' parent
    OverlapNonAlloc caster_{16};
    bool wentOut_ = false;  // the hook has been beyond the home distance since the cast
};

}  // namespace tavlin
