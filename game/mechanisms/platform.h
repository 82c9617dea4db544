#pragma once
// Platform: a moving platform (a lift, a pan of a balance scale). A trip carries what stands on
// it to a target: the riders become its children, their ground following stops and the
// children may not switch; on arrival everything is given back and the sprites shake before the
// next trip is accepted. While it moves, ground followers do not take their height from it.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/physics/collider_2d.h"
#include "game/core/save_state.h"

namespace tavlin {

class AudioSourceControl;

class Platform : public engine::Behaviour, public ISaveState {
public:
    static constexpr float kArriveDistance = 0.05f;  // closer than this to the target ends a trip
    static constexpr float kShakeHeight = 0.3f;      // the shake's first and last swing
    static constexpr float kShakeStep = 0.1f;        // a sprite's move per frame while shaking
    static constexpr float kShakeReached = 0.01f;

    bool moving = false;  // set while the platform moves
    bool useShaking = true;
    engine::Vector3 target;
    float movingSpeed = 1;
    float pos = 0;  // the trip's accumulating interpolation factor
    // Index-aligned: each rider, its parent before the trip (none: the scene root) and whether
    // its ground following stepped itself.
    std::vector<engine::Ref<engine::GameObject>> objectsInTrigger;
    std::vector<engine::Ref<engine::Transform>> parents;
    std::vector<bool> verticalTransformEnabled;
    bool canMove = true;
    engine::Ref<engine::GameObject> blocker1;
    engine::Ref<engine::GameObject> blocker2;
    engine::Ref<AudioSourceControl> control;
    std::string loop;  // the moving sound's clip
    bool up = false;
    std::vector<engine::Ref<engine::GameObject>> sprites;
    engine::Ref<engine::Collider2D> platformCollider;
    bool boyControl = false;
    bool girlControl = false;
    bool boyCanChange = false;
    bool girlCanChange = false;
    bool boyIsControled = false;
    bool girlIsControled = false;
    bool useWithBoy = true;
    bool useWithGirl = true;
    std::string soundEventOnStart = "Play_lift_start";
    std::string soundEventOnEnd = "Play_lift_stop";
    bool ignoreOtherLayers = false;

    template <class V> void Fields(V& v) {
        v("moving", moving);
        v("useShaking", useShaking);
        v("movingSpeed", movingSpeed);
        v("canMove", canMove);
        v("blocker1", blocker1);
        v("blocker2", blocker2);
        v("control", control);
        v("loop", loop);
        v("sprites", sprites);
        v("platformCollider", platformCollider);
        v("boyControl", boyControl);
        v("girlControl", girlControl);
        v("useWithBoy", useWithBoy);
        v("useWithGirl", useWithGirl);
        v("soundEventOnStart", soundEventOnStart);
        v("soundEventOnEnd", soundEventOnEnd);
        v("ignoreOtherLayers", ignoreOtherLayers);
    }

    // Starts a trip to the world position `to`; ignored until the last trip's shake has ended.
    void Move(engine::Vector3 to);
    // The shake after a trip is under way.
    bool shaking() const { return shakePhase_ != 0; }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Keys as the fields, riders, parents and sprites by reference id.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    void CollectRiders();
    void AddRider(engine::GameObject* rider);
    void HoldRiders();
    bool ChildRides(const engine::Component* child) const;
    void PairIfOneRides();
    void BreakHalfAboardPushes();
    void EndTrip();
    // Another platform on a trip that holds the children's switching flags, or none.
    const Platform* HoldingPlatform() const;
    void ReleaseHold();
    void StartShake();
    void StepShake();
    void SetShakeGoals(float offset);
    void SetBlockers(bool on);

    static inline std::vector<engine::Ref<Platform>> holding_;  // trips holding the children's flags
    int shakePhase_ = 0;  // 0 none, else 1..3
    float shakeDirection_ = 1;
    std::vector<engine::Vector3> shakeGoals_;  // one per sprite, kept between trips
    std::vector<engine::Collider2D*> overlapBuffer_;
};

}  // namespace tavlin
