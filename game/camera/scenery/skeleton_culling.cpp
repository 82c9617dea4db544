/*
 * Turns skeleton animation on and off from the engine's visibility notices. A lone skeleton
 * switches itself; once a manager has set itself as its parent, the skeleton only records its
 * visibility and raises events, and the manager decides for the whole group. Awake switches
 * skeletons off after making sure their renderers have bounds, so animation waits for the first
 * visible notice. The manager gathers its pieces first, then subscribes to each, and undoes both
 * in OnDestroy.
 */
#include "game/camera/scenery/skeleton_culling.h"

#include <algorithm>

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace tavlin {

namespace {

constexpr float kCullingBoundsMargin = 0.5f;  // world units around the outermost bones

// Accepts null, since a piece may have no skeleton, and skips the call when the component is
// already in the wanted state.
void CullingSetSkeleton(engine::SkeletonAnimation* skeleton, bool on) {
    if (skeleton && skeleton->enabled() != on) skeleton->SetEnabled(on);
}

void CullingLog(const engine::Component& c, const char* what) {
    if (engine::Log::Enabled(engine::LogType::Log)) engine::Log::Info("Skeleton " + c.gameObject()->name() + " " + what);
}

}  // namespace

void KeepSetupPoseBounds(engine::SkeletonAnimation& skeleton) {
    auto* renderer = skeleton.GetComponent<engine::MeshRenderer>();
    // Only a box of exactly zero size is replaced; bounds that were already set are kept.
    if (!renderer || !(renderer->localBounds().size() == engine::Vector3{})) return;
    skeleton.Initialize(false);
    engine::Skeleton* pose = skeleton.skeleton();
    if (!pose || pose->bones().empty()) return;
    const auto& first = pose->bones().front();
    // Starts as a point at the first bone rather than at the origin, which would otherwise be
    // drawn into the box even when no bone is near it.
    engine::Bounds box({first.worldX, first.worldY, 0}, {});
    for (const auto& bone : pose->bones()) box.Encapsulate({bone.worldX, bone.worldY, 0});
    // Extents are half sizes, so the margin is added on each side: bones from x = 0 to 2 give an
    // extent of 1 + 0.5 and a box from -0.5 to 2.5.
    box.extents = box.extents + engine::Vector3{kCullingBoundsMargin, kCullingBoundsMargin, 0};
    renderer->SetLocalBounds(box);
}

// ---- a reporting piece ----

void OutOfCameraPart::parentSkeleton(OutOfCameraSeparatedSkeletonAnimationDisable* parent) { parent_ = parent; }

void OutOfCameraPart::OnBecameVisible() {
    visible_ = true;
    onBecameVisible.Raise();
}

void OutOfCameraPart::OnBecameInvisible() {
    // Must change before the event is raised: the manager's handler asks each piece for visible(),
    // and a piece still reporting true would keep the whole group animating.
    visible_ = false;
    onBecameInvisible.Raise();
}

// ---- one skeleton ----

void OutOfCameraSkeletonAnimationDisable::parentSkeleton(OutOfCameraSeparatedSkeletonAnimationDisable* parent) {
    parent_ = parent;
}

void OutOfCameraSkeletonAnimationDisable::Awake() {
    skeleton_ = GetComponent<engine::SkeletonAnimation>();
    if (engine::SkeletonAnimation* s = skeleton_.get()) {
        KeepSetupPoseBounds(*s);
        s->SetEnabled(false);
    }
}

void OutOfCameraSkeletonAnimationDisable::OnBecameVisible() {
    // With a parent set, the skeleton leaves its own animation alone, because another piece of the
    // character may still be in view when this one leaves.
    if (!parent_) {
        CullingSetSkeleton(skeleton_.get(), true);
        CullingLog(*this, "animates: in view");
    }
    visible_ = true;
    onBecameVisible.Raise();
}

void OutOfCameraSkeletonAnimationDisable::OnBecameInvisible() {
    if (!parent_) {
        CullingSetSkeleton(skeleton_.get(), false);
        CullingLog(*this, "stops: out of view");
    }
    visible_ = false;
    onBecameInvisible.Raise();
}

// ---- a character in pieces ----

void OutOfCameraSeparatedSkeletonAnimationDisable::Awake() {
    // IOutOfCameraPart is not a component type, so every component below is fetched and tested
    // with a cast.
    for (engine::Component* c : gameObject()->GetComponentsInChildren<engine::Component>(true))
        if (auto* part = dynamic_cast<IOutOfCameraPart*>(c)) Gather(part);
    // The two lists add pieces that the hierarchy search does not reach; one that appears in both
    // is dropped by Gather.
    for (auto& s : otherSkeletons)
        if (s) Gather(s.get());
    for (auto& p : otherOutOfCameraParts)
        if (p) Gather(p.get());
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    if (engine::SkeletonAnimation* s = skeletonAnimation.get()) {
        KeepSetupPoseBounds(*s);
        s->SetEnabled(false);
    }
    engine::Ref<OutOfCameraSeparatedSkeletonAnimationDisable> self = this;
    for (Subscription& sub : subscriptions_) {
        // Setting the parent stops the piece from switching its own skeleton, so from here the
        // manager alone does it.
        sub.part->parentSkeleton(this);
        sub.invisible = sub.part->onBecameInvisible.Subscribe([self] {
            if (self) self->PartBecameInvisible();
        });
        sub.visible = sub.part->onBecameVisible.Subscribe([self] {
            if (self) self->PartBecameVisible();
        });
    }
}

void OutOfCameraSeparatedSkeletonAnimationDisable::Gather(IOutOfCameraPart* part) {
    auto* component = dynamic_cast<engine::Component*>(part);
    if (!component) return;
    // A piece gathered twice would be subscribed twice and handled twice on each notice.
    if (std::any_of(subscriptions_.begin(), subscriptions_.end(), [part](const Subscription& s) { return s.part == part; }))
        return;
    // Stored both as a reference, which tells whether the piece is still alive, and as the raw
    // interface pointer, which may be used only after that check.
    subscriptions_.push_back({component, part, 0, 0});
    parts.push_back(part);
}

void OutOfCameraSeparatedSkeletonAnimationDisable::OnDestroy() {
    for (Subscription& sub : subscriptions_) {
        if (!sub.piece) continue;
        sub.part->onBecameVisible.Unsubscribe(sub.visible);
        sub.part->onBecameInvisible.Unsubscribe(sub.invisible);
        // Cleared only if it still points here, so a piece that has since been given another
        // manager keeps it.
        if (sub.part->parentSkeleton() == this) sub.part->parentSkeleton(nullptr);
    }
    subscriptions_.clear();
    parts.clear();
}

void OutOfCameraSeparatedSkeletonAnimationDisable::SetAll(bool on) {
    CullingSetSkeleton(skeletonAnimation.get(), on);
    for (const Subscription& sub : subscriptions_)
        if (sub.piece) CullingSetSkeleton(sub.part->skeletonAnimation(), on);
}

void OutOfCameraSeparatedSkeletonAnimationDisable::PartBecameVisible() { SetAll(true); }

void OutOfCameraSeparatedSkeletonAnimationDisable::PartBecameInvisible() {
    // One visible piece is enough to keep all of them running: of three pieces, the first two to
    // leave change nothing and the third stops the group.
    for (const Subscription& sub : subscriptions_)
        if (sub.piece && sub.part->visible()) return;
    SetAll(false);
}

}  // namespace tavlin
