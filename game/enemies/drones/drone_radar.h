#pragma once
// DroneRadar: a drone's cone of vision, swung back and forth over an arc. It spots the two
// children inside it, not hiding and not behind a blocking collider, raises the spotted and
// lost events (before its list changes; every handler present at the raise is called) and
// runs gameplay actions for both. Angles are degrees: a direction turns the up vector
// counterclockwise (90 left, 180 down, 270 right); a child's angle is atan2 + 270 and is
// compared without wrapping. The cone is authored for a drone facing left and mirrored when
// the drone faces right. On a drone the controller steps it; lamps step it themselves.
#include <vector>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/animation/skeleton_utility_bone.h"
#include "game/core/raycaster_non_alloc.h"
#include "game/enemies/drones/drone_light.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class CharacterControler;
class DroneHelm;
struct OverrideDroneRadarParams;

class DroneRadar : public engine::Behaviour {
public:
    static constexpr int kObstacleHits = 20;

    struct RadarParams {
        float spread = 0;
        float range = 0;
        float direction = 0;
        float frequency = 0;         // carried
        float movementSpread = 0;
        float startoffset = 0;
        float startDirection = 0;    // centre of the sweep arc; the rest direction at creation
        float swipeDirection = 0;    // the arc end the sweep heads for
        float workingDirection = 0;  // where the cone points now
        float searchRotationSpeed = 60;
        bool moveRadar = false;
        bool seekOnlyRed = false;    // carried
        template <class V> void Fields(V& v) {
            v("spread", spread);
            v("range", range);
            v("direction", direction);
            v("frequency", frequency);
            v("movementSpread", movementSpread);
            v("startoffset", startoffset);
            v("startDirection", startDirection);
            v("swipeDirection", swipeDirection);
            v("workingDirection", workingDirection);
            v("searchRotationSpeed", searchRotationSpeed);
            v("moveRadar", moveRadar);
            v("seekOnlyRed", seekOnlyRed);
        }
    };
    using PlayerSpoted = engine::Event<CharacterControler*>;

    RaycasterNonAlloc caster{kObstacleHits};
    RadarParams radarParams;
    RadarParams radarStartParams;
    bool drawGizmosAllTime = true;
    engine::Ref<DroneLight> dronelight;
    std::vector<engine::Ref<GameplayAction>> actionOnPlayerSpotted;
    std::vector<engine::Ref<GameplayAction>> actionsOnPlayerLost;
    std::vector<engine::Ref<CharacterControler>> spottedCharacters;
    engine::Ref<DroneHelm> helm;
    PlayerSpoted onPlayerSpotted;
    PlayerSpoted onPlayerLost;
    engine::Ref<engine::SkeletonUtilityBone> spotterUtility;
    bool autoUpdate = true;

    template <class V> void Fields(V& v) {
        v("radarParams", radarParams);
        v("drawGizmosAllTime", drawGizmosAllTime);
        v("dronelight", dronelight);
        v("actionOnPlayerSpotted", actionOnPlayerSpotted);
        v("actionsOnPlayerLost", actionsOnPlayerLost);
        v("spotterUtility", spotterUtility);
        v("autoUpdate", autoUpdate);
    }

    void UpdateRadar();
    bool CheckPlayerInRange(const CharacterControler& child) const;
    float GetAngleToTransform(const engine::Transform& t, float& dist) const;
    bool CheckForObstacles(const engine::Transform& t);
    void CheckForPlayers(CharacterControler* first, CharacterControler* second);
    void Swipe();
    bool TryToFollow(const CharacterControler& child);
    void ResetParams() { radarParams = radarStartParams; }
    // The flagged fields of an override record replace those in use; the rest become 0.
    void ApplyParameters(const OverrideDroneRadarParams& o);

    float leftAngle() const { return radarParams.workingDirection - radarParams.spread / 2; }
    float rightAngle() const { return radarParams.workingDirection + radarParams.spread / 2; }
    float leftDir() const { return radarParams.startDirection - radarParams.movementSpread / 2; }
    float rightDir() const { return radarParams.startDirection + radarParams.movementSpread / 2; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine StartSequence();
    bool IsSpotted(const CharacterControler* child) const;
    void CheckForPlayer(CharacterControler* child);
};

// The override record of the radar actions: a radar record with a flag per field that
// ApplyParameters takes from it (the override action takes all of it).
struct OverrideDroneRadarParams : DroneRadar::RadarParams {
    bool overrideSpread = false, overrideRange = false, overrideDirection = false, overrideFrequency = false,
         overrideMovementSpread = false, overrideSearchRotationSpeed = false;

    template <class V> void Fields(V& v) {
        DroneRadar::RadarParams::Fields(v);
        v("overrideSpread", overrideSpread);
        v("overrideRange", overrideRange);
        v("overrideDirection", overrideDirection);
        v("overrideFrequency", overrideFrequency);
        v("overrideMovementSpread", overrideMovementSpread);
        v("overrideSearchRotationSpeed", overrideSearchRotationSpeed);
    }
};

}  // namespace tavlin
