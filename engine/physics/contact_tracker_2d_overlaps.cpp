// Trigger overlaps: the engine's own test, for pairs of one trigger and anything else where at
// least one side is not static. A pair can only change when one of its colliders moved, changed
// its pieces or its standing, so after the first search only those colliders are looked at;
// the whole search runs again when something that bears on every pair changed (layers, the
// collision matrix, ignored pairs) or when so much moved that it is as cheap.
#include <algorithm>

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_tracker_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/scene/build_settings.h"

namespace engine {

class ContactTracker2D::OverlapQuery : public b2QueryCallback {
public:
    OverlapQuery(PhysicsWorld2D& world, std::vector<Pair>& out) : world_(world), out_(out) {}

    // From a trigger: every collider it meets.
    void FromTrigger(Collider2D* trigger, b2Fixture* fixture) {
        self_ = trigger;
        fixture_ = fixture;
        selfIsTrigger_ = true;
        world_.world().QueryAABB(this, fixture->GetAABB(0));
    }
    // From a moved collider: the triggers it meets, and, when it is one, everything else too.
    void FromMoved(Collider2D* collider, b2Fixture* fixture, bool isTrigger) {
        self_ = collider;
        fixture_ = fixture;
        selfIsTrigger_ = isTrigger;
        world_.world().QueryAABB(this, fixture->GetAABB(0));
    }

    bool ReportFixture(b2Fixture* f) override {
        Collider2D* other = PhysicsWorld2D::ColliderOf(f);
        if (!other || other == self_) return true;
        // The pair is tested as the trigger's search would test it, trigger first; two triggers
        // count when either's test finds the overlap.
        if (selfIsTrigger_ && Test(self_, fixture_, other, f)) return true;
        if (other->triggerIndex_ >= 0) Test(other, f, self_, fixture_);
        return true;
    }

private:
    bool Test(Collider2D* trigger, b2Fixture* tf, Collider2D* other, b2Fixture* of) {
        b2Body* tb = tf->GetBody();
        b2Body* ob = of->GetBody();
        if (tb == ob) return false;  // one body's own colliders
        if (tb->GetType() == b2_staticBody && ob->GetType() == b2_staticBody) return false;
        if (!world_.PairAllowed(trigger, other)) return false;
        if (!b2TestOverlap(tf->GetShape(), 0, of->GetShape(), 0, tb->GetTransform(), ob->GetTransform())) return false;
        bool lo = trigger->GetInstanceID() < other->GetInstanceID();
        out_.push_back({Key(trigger, other), lo ? trigger : other, lo ? other : trigger});
        return true;
    }

    PhysicsWorld2D& world_;
    std::vector<Pair>& out_;
    Collider2D* self_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    bool selfIsTrigger_ = false;
};

void ContactTracker2D::Moved(Collider2D* c) {
    if (!c->registered_ || c->searchIndex_ >= 0) return;
    c->searchIndex_ = static_cast<int>(moved_.size());
    moved_.push_back(c);
}

void ContactTracker2D::Forget(Collider2D* c) {
    if (c->searchIndex_ < 0) return;
    moved_[static_cast<size_t>(c->searchIndex_)] = nullptr;
    c->searchIndex_ = -1;
}

void ContactTracker2D::ForgetMoved() {
    for (Collider2D* c : moved_)
        if (c) c->searchIndex_ = -1;
    moved_.clear();
}

void ContactTracker2D::SearchAll(PhysicsWorld2D& world) {
    OverlapQuery query(world, overlapsFound_);
    for (Collider2D* t : world.triggers()) {
        if (!t->body_ || !t->body_->IsEnabled()) continue;
        for (b2Fixture* f : t->fixtures_) query.FromTrigger(t, f);
    }
}

void ContactTracker2D::SearchFrom(PhysicsWorld2D& world, Collider2D* c) {
    // A collider out of the simulation has no place in Box2D's tree: nothing meets it.
    if (!c->registered_ || !c->body_ || !c->body_->IsEnabled()) return;
    OverlapQuery query(world, overlapsFound_);
    const bool trigger = c->triggerIndex_ >= 0;
    for (b2Fixture* f : c->fixtures_) query.FromMoved(c, f, trigger);
}

void ContactTracker2D::FindOverlaps(PhysicsWorld2D& world) {
    const Stamps stamps{filterChanges_, GameObject::layerVersion(), BuildSettings::collisionVersion()};
    size_t moved = 0;
    for (Collider2D* c : moved_) moved += c != nullptr;
    const bool all = !searchedOnce_ || !(stamps == searched_) || moved >= world.triggers().size();
    searchedOnce_ = true;
    searched_ = stamps;
    overlapsFound_.clear();
    if (all) {
        SearchAll(world);
    } else if (moved == 0) {
        overlapsFound_.assign(overlaps_.begin(), overlaps_.end());
    } else {
        // Pairs of two colliders that stood still stand as they were (told by the ids in the key,
        // without a look at the colliders).
        movedIds_.clear();
        for (Collider2D* c : moved_)
            if (c) movedIds_.push_back(static_cast<uint32_t>(c->GetInstanceID()));
        std::sort(movedIds_.begin(), movedIds_.end());
        auto isMoved = [this](uint32_t id) { return std::binary_search(movedIds_.begin(), movedIds_.end(), id); };
        for (const Pair& p : overlaps_)
            if (!isMoved(static_cast<uint32_t>(p.key >> 32)) && !isMoved(static_cast<uint32_t>(p.key)))
                overlapsFound_.push_back(p);
        for (Collider2D* c : moved_)
            if (c) SearchFrom(world, c);
    }
    ForgetMoved();
    auto byKey = [](const Pair& a, const Pair& b) { return a.key < b.key; };
    std::sort(overlapsFound_.begin(), overlapsFound_.end(), byKey);
    overlapsFound_.erase(std::unique(overlapsFound_.begin(), overlapsFound_.end(),
                                     [](const Pair& a, const Pair& b) { return a.key == b.key; }),
                         overlapsFound_.end());
}

}  // namespace engine
