#pragma once
// DroneHelm: moves a drone. States steer a main position with a simple acceleration law (world
// mode) or a position in the space of a moving transform the drone is parented to (local
// mode, the attack runs); the helm adds a slow vertical hover, faces the drone along its
// horizontal motion (the art faces left) and tells the sound engine how fast it flies. The
// controller calls HelmUpdate once per frame after the states.
#include <optional>
#include <string>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "game/core/raycaster_non_alloc.h"
#include "game/core/save_state.h"
#include "game/enemies/drones/helm_parameters.h"

namespace tavlin {

class AI_Path_Point;

class DroneHelm : public engine::Behaviour, public ISaveState {
public:
    static constexpr int kGroundHits = 20;
    static constexpr float kGroundCastLength = 25;

    engine::Vector3 mainPosition;
    engine::Vector3 velocity;
    engine::Vector3 localMainPosition;
    HelmParameters helmParameters;               // the tuning in use; authored
    std::optional<HelmParameters> startParams;   // a copy of the authored tuning, made at creation
    engine::Vector3 currentOffset;
    int offsetDirection = 1;
    float lastVeloDir = 0;
    bool isUsingLocalPosition = false;
    RaycasterNonAlloc caster{kGroundHits};

    template <class V> void Fields(V& v) { v("helmParameters", helmParameters); }

    void HelmUpdate();
    bool SteerOnPoint(engine::Vector3 goTo, float time);
    bool SteerOnPathPoint(AI_Path_Point* point, float time);
    bool SteerOnTargetLocaly(engine::Transform* target, float velocity, float height, float time, bool useAboveground,
                             bool stopAtPoint);
    float GetPositionAboveGround(float height, engine::Vector3 localPosition);
    void CheckFlip(engine::Vector2 v);
    bool Flipped() const;
    void Flip();
    static bool compareSigns(engine::Vector3 a, engine::Vector3 b);
    engine::Vector3 CalculateOffsetPosition();
    void SetMainPosition(engine::Vector3 position);
    void RestoreParams();
    // The value sent as "dron_speed": 0 while the drone all but stands still.
    float SpeedParameter() const;

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace tavlin
