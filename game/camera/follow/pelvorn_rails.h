#pragma once
// PelvornRails: keeps what the camera follows on a rail. Each of its targets gets a proxy
// ("<name>_OnRails") that the camera follows instead and that stands, every update, on the
// rail point nearest the target. A rails zone hands the camera back and forth between the
// proxies and the real targets.
#include <memory>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/camera/follow/base_pelvorn.h"
#include "game/camera/follow/base_trigger.h"
#include "game/camera/follow/camera_hooks.h"
#include "game/camera/follow/camera_target.h"
#include "game/camera/follow/kd_tree.h"

namespace tavlin {

enum class FollowMode { BothAxis = 0, HorizontalAxis = 1, VerticalAxis = 2 };
enum class TriggerRailsMode { Disable = 0, Enable = 1 };

class PelvornRails : public BasePelvorn, public IPreMover {
public:
    static constexpr const char* ExtensionName = "Rails";

    std::vector<engine::Vector3> RailNodes;
    FollowMode followMode = FollowMode::BothAxis;
    std::vector<CameraTarget> CameraTargets;  // its own, followed through their proxies

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("RailNodes", RailNodes);
        v("FollowMode", followMode);
        v("CameraTargets", CameraTargets);
    }

    void Awake() override;
    void PreMove(float deltaTime) override;
    int PrMOrder() const override { return 1000; }

    void AddRailsTarget(engine::Transform* target, float targetInfluenceH = 1, float targetInfluenceV = 1,
                        engine::Vector2 targetOffset = {});
    CameraTarget* GetRailsTarget(const engine::Transform* target);
    void DisableTargets(float transitionDuration);
    void EnableTargets(float transitionDuration);
    // The rail point nearest to p: on the segments beside the nearest node.
    engine::Vector3 NearestPointOnRail(engine::Vector3 p) const;
    engine::Transform* proxyOf(size_t i) const { return i < proxies_.size() ? proxies_[i].get() : nullptr; }
    bool targetsDisabled() const { return _disabled; }

private:
    void MakeProxy(const CameraTarget& target);
    KDTree tree_;
    std::vector<engine::Ref<engine::Transform>> proxies_;
    bool _disabled = false;
};

class PelvornTriggerRails : public BaseTrigger {
public:
    static constexpr const char* TriggerName = "Rails Trigger";

    engine::Ref<PelvornRails> Rails;  // found in the scene when not set
    TriggerRailsMode Mode = TriggerRailsMode::Disable;
    float TransitionDuration = 1;      // seconds

    template <class V> void Fields(V& v) {
        BaseTrigger::Fields(v);
        v("PelvornRails", Rails);
        v("Mode", Mode);
        v("TransitionDuration", TransitionDuration);
    }

    void Start() override;
    void EnteredTrigger() override;
};

}  // namespace tavlin
