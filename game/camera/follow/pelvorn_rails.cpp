/*
 * Turns targets that roam freely into points on a polyline of nodes, so the camera can follow the
 * points instead. Awake indexes the nodes, makes one proxy per target and registers for the
 * camera's pre-move call, in which PreMove projects the targets onto the rail again. CameraTargets
 * and proxies_ run in parallel, entry k of one belonging to entry k of the other, so whatever adds
 * to one must add to the other. DisableTargets and EnableTargets swap which of the two sets the
 * camera holds, and the trigger class calls them when its zone is entered.
 */
#include "game/camera/follow/pelvorn_rails.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/camera/pelvorn.h"

namespace tavlin {
namespace {
// The point of segment a-b nearest p; a segment of no length gives its node.
engine::Vector3 RailsProject(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 ab = b - a;
    const float len2 = engine::Vector3::Dot(ab, ab);
    // Written as a negation so that a NaN length also returns the node instead of reaching the
    // division.
    if (!(len2 > 0)) return a;
    // The clamp keeps the result between the ends. With a = (0, 0), b = (10, 0) and p = (14, 3),
    // 140 / 100 gives 1.4, which becomes 1, so the answer is b.
    const float t = std::clamp(engine::Vector3::Dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}
}  // namespace

void PelvornRails::Awake() {
    BasePelvorn::Awake();
    Pelvorn* camera = pelvorn.get();
    if (!camera) return;
    if (RailNodes.empty()) {
        engine::Log::Warning(gameObject()->name() + ": the rails have no nodes; they are disabled");
        SetEnabled(false);
        return;
    }
    // The tree must be built before the proxies, because MakeProxy already asks NearestPointOnRail
    // for a starting place.
    tree_.Build(RailNodes);
    for (const CameraTarget& target : CameraTargets) MakeProxy(target);
    camera->AddPreMover(this, this);
    if (CameraTargets.empty()) SetEnabled(false);
}

// Appends a proxy even when the target has no transform, which keeps the indexes of proxies_ in
// step with CameraTargets.
void PelvornRails::MakeProxy(const CameraTarget& target) {
    const engine::Transform* t = target.TargetTransform.get();
    engine::GameObject* proxy =
        engine::GameObject::Create((t ? t->gameObject()->name() : std::string("Target")) + "_OnRails");
    if (t) proxy->transform()->SetPosition(NearestPointOnRail(t->position()));
    proxies_.emplace_back(proxy->transform());
    // Influence is 1 on both axes because PreMove has already applied the target's own influence
    // to the proxy's position; passing it here would apply it twice.
    if (pelvorn) pelvorn->AddCameraTarget(proxy->transform(), 1, 1, 0, target.TargetOffset);
}

// Looks only at the segments that touch the nearest node. For nodes (0, 0), (10, 0), (10, 10) and
// p = (8, 3) the nearest node is the middle one; its segments offer (8, 0) at squared distance 4 +
// 5 = 9 and (10, 3) at 4, so (10, 3) is returned. On a tie the earlier segment wins.
engine::Vector3 PelvornRails::NearestPointOnRail(engine::Vector3 p) const {
    const int n = static_cast<int>(RailNodes.size());
    if (n == 0) return p;
    if (n == 1) return RailNodes[0];
    const int i = tree_.FindNearest(p);
    if (i <= 0) return RailsProject(p, RailNodes[0], RailNodes[1]);
    if (i >= n - 1) return RailsProject(p, RailNodes[n - 2], RailNodes[n - 1]);
    const engine::Vector3 before = RailsProject(p, RailNodes[i - 1], RailNodes[i]);
    const engine::Vector3 after = RailsProject(p, RailNodes[i + 1], RailNodes[i]);
    return (before - p).sqrMagnitude() <= (after - p).sqrMagnitude() ? before : after;
}

void PelvornRails::PreMove(float) {
    Pelvorn* camera = pelvorn.get();
    if (!enabled() || !camera || RailNodes.empty()) return;
    const engine::Vector3 local = camera->LocalPosition();
    for (size_t k = 0; k < CameraTargets.size() && k < proxies_.size(); ++k) {
        CameraTarget& target = CameraTargets[k];
        engine::Transform* proxy = proxies_[k].get();
        // When either transform is gone the pair is skipped, and a proxy that still exists stays
        // where it last stood.
        if (!proxy || !target.TargetTransform) continue;
        const engine::Vector3 p = target.TargetPosition();
        // Influence scales the coordinates themselves, before the projection: a target at H 10
        // with influence 0.5 is looked up on the rail as if it stood at 5.
        float h = axis.H(p) * target.TargetInfluenceH, v = axis.V(p) * target.TargetInfluenceV;
        // In a single-axis mode the other coordinate comes from the camera, so the rail is
        // searched level with the camera and the target's movement on that axis has no effect.
        if (followMode == FollowMode::HorizontalAxis) v = axis.V(local);
        if (followMode == FollowMode::VerticalAxis) h = axis.H(local);
        proxy->SetPosition(NearestPointOnRail(axis.VectorHV(h, v)));
    }
}

void PelvornRails::AddRailsTarget(engine::Transform* target, float targetInfluenceH, float targetInfluenceV,
                                  engine::Vector2 targetOffset) {
    CameraTarget t;
    t.TargetTransform = target;
    t.TargetInfluenceH = targetInfluenceH;
    t.TargetInfluenceV = targetInfluenceV;
    t.TargetOffset = targetOffset;
    CameraTargets.push_back(t);
    MakeProxy(t);
}

// The pointer leads into CameraTargets, so a later AddRailsTarget may leave it dangling when the
// vector grows. Use it at once rather than keeping it.
CameraTarget* PelvornRails::GetRailsTarget(const engine::Transform* target) {
    for (CameraTarget& t : CameraTargets)
        if (t.TargetTransform.get() == target) return &t;
    return nullptr;
}

// The flag makes a repeated call do nothing, so entering a zone twice does not add the real
// targets twice. PreMove does not look at the flag: the proxies keep moving along the rail and are
// in place when EnableTargets brings them back.
void PelvornRails::DisableTargets(float transitionDuration) {
    Pelvorn* camera = pelvorn.get();
    if (_disabled || !camera) return;
    _disabled = true;
    for (size_t k = 0; k < CameraTargets.size() && k < proxies_.size(); ++k) {
        const CameraTarget& t = CameraTargets[k];
        camera->RemoveCameraTarget(proxies_[k].get(), transitionDuration);
        // The real targets carry their own influence here, since no projection applies it for
        // them.
        camera->AddCameraTarget(t.TargetTransform.get(), t.TargetInfluenceH, t.TargetInfluenceV, transitionDuration,
                                t.TargetOffset);
    }
}

void PelvornRails::EnableTargets(float transitionDuration) {
    Pelvorn* camera = pelvorn.get();
    if (!_disabled || !camera) return;
    _disabled = false;
    for (size_t k = 0; k < CameraTargets.size() && k < proxies_.size(); ++k) {
        const CameraTarget& t = CameraTargets[k];
        camera->RemoveCameraTarget(t.TargetTransform.get(), transitionDuration);
        camera->AddCameraTarget(proxies_[k].get(), 1, 1, transitionDuration, t.TargetOffset);
    }
}

void PelvornTriggerRails::Start() {
    if (!Rails) Rails = engine::FindObjectOfType<PelvornRails>();
    if (!Rails) engine::Log::Warning("Rails extension couldn't be found on Pelvorn. Please enable it to use this trigger.");
}

void PelvornTriggerRails::EnteredTrigger() {
    BaseTrigger::EnteredTrigger();
    PelvornRails* rails = Rails.get();
    if (!rails) return;
    if (Mode == TriggerRailsMode::Disable) rails->DisableTargets(TransitionDuration);
    else rails->EnableTargets(TransitionDuration);
}

}  // namespace tavlin
