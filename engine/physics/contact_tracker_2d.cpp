/*
 * Turns changes in which colliders overlap or touch into enter, stay and exit calls on components.
 * Contact notices from Box2D gather in began_ and touches_ during a step; Update then compares the
 * pair lists of the last step with the new ones and queues events, and Deliver sends them to both
 * sides. The comparisons and lookups depend on the lists being sorted by pair key. Handlers can
 * change the world while calls go out, so queued events are checked again before sending, and
 * contact points are read lazily or settled early when a contact ends.
 */
#include "engine/physics/contact_tracker_2d.h"

#include <algorithm>

#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/core/call_guard.h"
#include "engine/object/game_object.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/build_settings.h"

namespace engine {
namespace {

enum class Change { Exit, Enter, Stay };

// Walks two key-sorted pair lists together: pairs only before exit, pairs only now enter,
// pairs in both stay.
template <class P, class F>
void Merge(const std::vector<P>& before, const std::vector<P>& now, F&& f) {
    // Both lists must be sorted by key without repeats. With keys 3, 5 before and 5, 9 now, this
    // reports exit 3, stay 5, enter 9.
    size_t i = 0, j = 0;
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && before[i].key < now[j].key))
            f(Change::Exit, before[i++]);
        else if (i == before.size() || now[j].key < before[i].key)
            f(Change::Enter, now[j++]);
        else {
            // The pair from now is passed on, because its first and count index the present
            // touches_; those in before refer to an older list.
            f(Change::Stay, now[j]);
            ++i;
            ++j;
        }
    }
}

Vector2 VelocityOf(const b2Body* body) { return body ? FromB2(body->GetLinearVelocity()) : Vector2{}; }

// Gives the size of the list when the fixture is not in it.
int PieceIndex(const std::vector<b2Fixture*>& fixtures, const b2Fixture* f) {
    return static_cast<int>(std::find(fixtures.begin(), fixtures.end(), f) - fixtures.begin());
}

}  // namespace

// The same for (a, b) and (b, a): the smaller id fills the upper half, so ids 7 and 3 give 3 << 32
// | 7. Sorting by key thus sorts by the smaller id, then by the larger.
uint64_t ContactTracker2D::Key(const Collider2D* a, const Collider2D* b) {
    auto ia = static_cast<uint32_t>(a->GetInstanceID()), ib = static_cast<uint32_t>(b->GetInstanceID());
    if (ia > ib) std::swap(ia, ib);
    return (static_cast<uint64_t>(ia) << 32) | ib;
}

// ------------------------------------------------------------------------------- collisions

bool ContactTracker2D::TouchLess(const Touch& a, const Touch& b) {
    if (a.key != b.key) return a.key < b.key;
    // Pieces of the same two colliders: in the order of their pieces.
    auto order = [](const Touch& t) {
        // Box2D may list the fixtures either way round, so they are swapped until fa is the piece
        // of lo.
        const b2Fixture* fa = t.contact->GetFixtureA();
        const b2Fixture* fb = t.contact->GetFixtureB();
        if (PhysicsWorld2D::ColliderOf(fa) != t.lo) std::swap(fa, fb);
        // Piece 2 of lo with piece 5 of hi ranks 2 * 4096 + 5 = 8197. Ranks stay distinct while hi
        // has at most 4096 pieces.
        return PieceIndex(t.lo->fixtures_, fa) * 4096 + PieceIndex(t.hi->fixtures_, fb);
    };
    return order(a) < order(b);
}

// Only notes the contact; it enters touches_ at the next TakeTouches, so positions held in
// touches_ stay valid until then.
void ContactTracker2D::ContactBegan(b2Contact* c) {
    Collider2D* a = PhysicsWorld2D::ColliderOf(c->GetFixtureA());
    Collider2D* b = PhysicsWorld2D::ColliderOf(c->GetFixtureB());
    if (!a || !b || a == b) return;
    bool aLo = a->GetInstanceID() < b->GetInstanceID();
    // Taken now because the solver can change the velocities later in the step. The difference is
    // B minus A, and is negated below when A is hi, so that impact is hi minus lo either way.
    Vector2 ab = FromB2(c->GetFixtureB()->GetBody()->GetLinearVelocity() - c->GetFixtureA()->GetBody()->GetLinearVelocity());
    began_.push_back({Key(a, b), aLo ? a : b, aLo ? b : a, c, aLo ? ab : -ab});
}

void ContactTracker2D::ContactEnded(b2Contact* c) {
    // While calls go out, a handler may take contacts away: settle the points of the calls
    // still to come first.
    if (delivering_ != SIZE_MAX && !workedOut_) WorkOutAllPoints();
    // A contact not yet taken in is found only in began_, so that list is looked through before
    // touches_.
    for (size_t i = 0; i < began_.size(); ++i)
        if (began_[i].contact == c) {  // began and ended within one step
            // The contact vanishes from the record, so by itself it leads to neither an enter nor
            // an exit.
            began_.erase(began_.begin() + static_cast<long>(i));
            return;
        }
    Collider2D* a = PhysicsWorld2D::ColliderOf(c->GetFixtureA());
    Collider2D* b = PhysicsWorld2D::ColliderOf(c->GetFixtureB());
    if (!a || !b) return;
    uint64_t key = Key(a, b);
    // Several touches can share one key, one for each pair of pieces, so the search finds the
    // first of the run and the loop walks it to the exact contact.
    auto it = std::lower_bound(touches_.begin(), touches_.end(), key,
                               [](const Touch& t, uint64_t k) { return t.key < k; });
    for (; it != touches_.end() && it->key == key; ++it)
        if (it->contact == c) {
            // Erasing here would shift later entries, and pairs and queued events hold positions
            // in touches_.
            it->contact = nullptr;  // the list keeps its order; dropped at the next update
            ++ended_;
            return;
        }
}

void ContactTracker2D::TakeTouches() {
    // Ended touches have to go before the merge below: TouchLess reads the contact of entries with
    // equal keys, and theirs is null.
    if (ended_ > 0) {
        touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return !t.contact; }),
                       touches_.end());
        ended_ = 0;
    }
    if (!began_.empty()) {
        // Just the new touches are sorted; touches_ is already in order, so one linear merge joins
        // the two.
        std::sort(began_.begin(), began_.end(), TouchLess);
        merged_.clear();
        std::merge(touches_.begin(), touches_.end(), began_.begin(), began_.end(), std::back_inserter(merged_),
                   TouchLess);
        touches_.swap(merged_);
        began_.clear();
    }
    // Neighbouring touches with one key fold into one pair. Keys 4, 4, 9 give key 4 with first 0
    // and count 2, then key 9 with first 2 and count 1.
    touchingFound_.clear();
    for (size_t i = 0; i < touches_.size(); ++i) {
        const Touch& t = touches_[i];
        if (!touchingFound_.empty() && touchingFound_.back().key == t.key)
            ++touchingFound_.back().count;
        else
            touchingFound_.push_back({t.key, t.lo, t.hi, static_cast<int>(i), 1});
    }
}

// Reads the Box2D contacts as they are at the time of the call, so it has to run before they are
// destroyed.
ContactTracker2D::Points ContactTracker2D::WorkOutPoints(int first, int count, const Collider2D* lo) const {
    Points p;
    for (int k = first; k < first + count; ++k) {
        b2Contact* c = touches_[static_cast<size_t>(k)].contact;
        // Ended since the pairs were made; its points can no longer be read.
        if (!c) continue;
        const b2Manifold* m = c->GetManifold();
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal runs from fixture A to B; ours from hi to lo.
        b2Vec2 n = PhysicsWorld2D::ColliderOf(c->GetFixtureA()) == lo ? -wm.normal : wm.normal;
        // Points beyond kMaxContacts are left out, earlier pieces having filled the record first.
        for (int i = 0; i < m->pointCount && p.count < Collision2D::kMaxContacts; ++i) {
            ContactPoint2D& cp = p.points[p.count++];
            cp.point = FromB2(wm.points[i]);
            cp.normal = FromB2(n);
            cp.separation = wm.separations[i];
            // Impulses are in the local manifold; the world manifold carries just positions,
            // separations and the normal.
            cp.normalImpulse = m->points[i].normalImpulse;
            cp.tangentImpulse = m->points[i].tangentImpulse;
        }
    }
    return p;
}

// Stores the points of the event being sent and of those after it, while their contacts still
// exist. Setting workedOut_ first keeps ContactEnded from repeating this within one delivery.
void ContactTracker2D::WorkOutAllPoints() {
    workedOut_ = true;
    for (size_t i = delivering_; i < events_.size(); ++i) {
        Event& e = events_[i];
        // Trigger events and exits have no touches, so there is nothing to store for them.
        if (e.count == 0 || e.points >= 0) continue;
        points_.push_back(WorkOutPoints(e.first, e.count, e.lo));
        // An index rather than a pointer, since points_ may reallocate as it grows.
        e.points = static_cast<int>(points_.size()) - 1;
    }
    // A handler may be holding this record with its points unread, so it is filled too.
    if (current_) current_->Fill();
}

void ContactTracker2D::FillPoints(const Collision2D& c) const {
    const Event& e = events_[static_cast<size_t>(c.event_)];
    Points p = e.points >= 0 ? points_[static_cast<size_t>(e.points)] : WorkOutPoints(e.first, e.count, e.lo);
    // Stored normals run from hi to lo, which is from other to self when lo is self. For the hi
    // side they are turned round.
    float sign = c.flip_ ? -1.f : 1.f;
    c.count_ = p.count;
    for (int i = 0; i < p.count; ++i) {
        c.points_[static_cast<size_t>(i)] = p.points[i];
        c.points_[static_cast<size_t>(i)].normal = p.points[i].normal * sign;
    }
    // With no source left, later reads use the stored points and do not come back here.
    c.source_ = nullptr;
}

// ------------------------------------------------------------------------------ the calls

void ContactTracker2D::Queue(std::vector<Event>& into, Call call, const Pair& p) {
    // An exit takes its pair from the previous list, whose first points into a touches_ that has
    // since been rebuilt, so it carries no touches.
    bool touching = call == Call::CollisionEnter || call == Call::CollisionStay;
    // A pair with several touches reports the impact of its first one in piece order.
    Vector2 impact = call == Call::CollisionEnter ? touches_[static_cast<size_t>(p.first)].impact : Vector2{};
    // The registrations are kept so that Live can tell later whether both colliders are still in
    // the same stay in the simulation.
    into.push_back({p.key, call, p.lo, p.hi, p.lo->registration_, p.hi->registration_, touching ? p.first : 0,
                    touching ? p.count : 0, -1, impact});
}

bool ContactTracker2D::Wanted(const Pair& p, uint16_t call) const {
    // Kept per collider: its object and body rarely change what they hear, and looking at both
    // objects for every touching pair each step is most of the cost.
    const uint64_t stamp = ListenerStamp();
    // The cached mask holds until ListenerStamp moves on. It joins the calls of the collider's own
    // object with those of its body's object, the same two that Send addresses.
    auto hears = [stamp](Collider2D* c) {
        if (c->hearsAt_ != stamp) {
            uint16_t calls = c->gameObject()->engineCalls();
            if (c->attached_) calls |= c->attached_->gameObject()->engineCalls();
            c->hears_ = calls;
            c->hearsAt_ = stamp;
        }
        return c->hears_;
    };
    return ((hears(p.lo) | hears(p.hi)) & call) != 0;
}

void ContactTracker2D::Update(PhysicsWorld2D& world) {
    exits_.clear();
    enters_.clear();
    stays_.clear();
    skippedStays_ = 0;
    listenersSeen_ = ListenerStamp();
    // Must come before the merges: Queue reads the colliders of exiting pairs, and dropped ones
    // may be gone.
    PurgeDropped();
    FindOverlaps(world);
    Merge(overlaps_, overlapsFound_, [&](Change ch, const Pair& p) {
        switch (ch) {
            case Change::Exit: Queue(exits_, Call::TriggerExit, p); break;
            case Change::Enter: Queue(enters_, Call::TriggerEnter, p); break;
            case Change::Stay:
                // Left-out stays are counted, so that Deliver knows there is something to restore
                // if a listener appears.
                if (Wanted(p, kCallTriggerStay))
                    Queue(stays_, Call::TriggerStay, p);
                else
                    ++skippedStays_;
                break;
        }
    });
    // From here overlaps_ is the present state and overlapsFound_ the previous one; RequeueStays
    // relies on both. The same goes for touching_ and touchingFound_.
    overlaps_.swap(overlapsFound_);
    // Builds touchingFound_ and the positions that Queue uses, so it has to precede the collision
    // merge.
    TakeTouches();
    Merge(touching_, touchingFound_, [&](Change ch, const Pair& p) {
        switch (ch) {
            case Change::Exit: Queue(exits_, Call::CollisionExit, p); break;
            case Change::Enter: Queue(enters_, Call::CollisionEnter, p); break;
            case Change::Stay:
                if (Wanted(p, kCallCollisionStay))
                    Queue(stays_, Call::CollisionStay, p);
                else
                    ++skippedStays_;
                break;
        }
    });
    touching_.swap(touchingFound_);
    events_.clear();
    events_.insert(events_.end(), exits_.begin(), exits_.end());
    events_.insert(events_.end(), enters_.begin(), enters_.end());
    // Deliver checks for new listeners only from this position on.
    staysStart_ = events_.size();
    events_.insert(events_.end(), stays_.begin(), stays_.end());
}

bool ContactTracker2D::ListenersMayHaveChanged() const {
    return skippedStays_ > 0 && ListenerStamp() != listenersSeen_;
}

void ContactTracker2D::RequeueStays(size_t at) {
    // Also makes this run at most once per delivery, since ListenersMayHaveChanged needs a count
    // above zero.
    skippedStays_ = 0;
    // Pairs of colliders dropped since the update lapsed; the rest kept their registrations.
    PurgeDropped();
    stays_.clear();
    // After the swap in Update the Found list is the older one. It may still name dropped
    // colliders, but their pairs come out as exits here and are passed over without reading the
    // colliders.
    Merge(overlapsFound_, overlaps_, [&](Change ch, const Pair& p) {
        if (ch == Change::Stay) Queue(stays_, Call::TriggerStay, p);
    });
    Merge(touchingFound_, touching_, [&](Change ch, const Pair& p) {
        if (ch == Change::Stay) Queue(stays_, Call::CollisionStay, p);
    });
    // Stays go triggers first, each kind by key: carry on after the last one sent.
    auto rank = [](const Event& e) { return std::pair(e.call == Call::TriggerStay ? 0 : 1, e.key); };
    size_t from = 0;
    // If the last stay handled was a trigger with key 7 and the new list has triggers 3, 7, 9,
    // sending resumes at 9. When no stay has gone out yet, it starts from the first.
    if (at > staysStart_) {
        auto last = rank(events_[at - 1]);
        while (from < stays_.size() && !(last < rank(stays_[from]))) ++from;
    }
    events_.resize(at);
    events_.insert(events_.end(), stays_.begin() + static_cast<long>(from), stays_.end());
}

// The number is compared as well as the flag, so a collider that left and rejoined under a new
// registration does not receive old events.
bool ContactTracker2D::Live(const Event& e) const {
    return e.lo->registered_ && e.lo->registration_ == e.loRegistration && e.hi->registered_ &&
           e.hi->registration_ == e.hiRegistration;
}

void ContactTracker2D::Deliver() {
    workedOut_ = false;
    for (delivering_ = 0;; ++delivering_) {
        // Checked before the end test because it can add events: if all stays were left out, the
        // list ends at staysStart_, yet an enter handler may have added a listener.
        if (delivering_ >= staysStart_ && ListenersMayHaveChanged()) RequeueStays(delivering_);
        if (delivering_ >= events_.size()) break;
        Send(static_cast<int>(delivering_), true);
        Send(static_cast<int>(delivering_), false);
    }
    delivering_ = SIZE_MAX;
    events_.clear();
    staysStart_ = skippedStays_ = 0;
    points_.clear();
}

void ContactTracker2D::Send(int index, bool loSide) {
    // A copy, so the event stays whole while handlers run.
    const Event e = events_[static_cast<size_t>(index)];
    // Checked for each side, so a handler on the lo side that removes a collider also stops the
    // call to the hi side.
    if (!Live(e)) return;
    Collider2D* self = loSide ? e.lo : e.hi;
    Collider2D* other = loSide ? e.hi : e.lo;
    GameObject* own = self->gameObject();
    GameObject* body = self->attached_ ? self->attached_->gameObject() : nullptr;
    // Relies on the trigger calls standing before CollisionEnter in Call.
    if (e.call < Call::CollisionEnter) {
        SendTo(own, e, other, nullptr);
        // When the body sits on the collider's own object, that object would otherwise hear the
        // call twice.
        if (body != own) SendTo(body, e, other, nullptr);
        return;
    }
    Collision2D collision;
    collision.collider = other;
    collision.otherCollider = self;
    collision.rigidbody = other->attached_;
    collision.otherRigidbody = self->attached_;
    // Velocity of other minus self. If lo moves at 2 and hi at -3 along x, impact is -5: lo's side
    // gets -5 and hi's side 5. Stays and exits use the present velocities.
    collision.relativeVelocity = e.call == Call::CollisionEnter ? (loSide ? e.impact : -e.impact)
                                                                : VelocityOf(other->body_) - VelocityOf(self->body_);
    // Only the way to the points is stored; they are worked out when a handler first asks, which
    // saves the work if none does.
    if (e.count > 0) {
        collision.source_ = this;
        collision.event_ = index;
        collision.flip_ = !loSide;
    }
    current_ = &collision;
    SendTo(own, e, other, &collision);
    if (body != own) SendTo(body, e, other, &collision);
    // The record is local to this call, so the pointer must not outlast it.
    current_ = nullptr;
}

void ContactTracker2D::SendTo(GameObject* object, const Event& e, Collider2D* other, const Collision2D* collision) {
    // Indexed by the value of Call, so the entries must keep the order of that enum.
    static constexpr uint16_t kBit[] = {kCallTriggerEnter, kCallTriggerStay, kCallTriggerExit,
                                        kCallCollisionEnter, kCallCollisionStay, kCallCollisionExit};
    const uint16_t bit = kBit[static_cast<int>(e.call)];
    if (!object || !(object->engineCalls() & bit)) return;
    // The object's components as they stand now (a handler may add or remove some), only those
    // whose class has this call; the transform, always first, hears nothing.
    receivers_.clear();
    const auto& components = object->components();
    for (size_t i = 1; i < components.size(); ++i)
        if (components[i]->engineCalls() & bit) receivers_.push_back(components[i].get());
    // A separate list, because handlers may change the object's components during the loop. It
    // holds plain pointers, and a component destroyed on the way is still asked IsDestroyed, so
    // its memory has to last until the loop ends.
    for (Component* c : receivers_) {
        if (!Live(e)) return;  // a handler switched one side off: its contacts are gone
        if (c->IsDestroyed()) continue;
        switch (e.call) {
            case Call::TriggerEnter: GuardedCall([&] { c->OnTriggerEnter2D(other); }); break;
            case Call::TriggerStay: GuardedCall([&] { c->OnTriggerStay2D(other); }); break;
            case Call::TriggerExit: GuardedCall([&] { c->OnTriggerExit2D(other); }); break;
            case Call::CollisionEnter: GuardedCall([&] { c->OnCollisionEnter2D(*collision); }); break;
            case Call::CollisionStay: GuardedCall([&] { c->OnCollisionStay2D(*collision); }); break;
            case Call::CollisionExit: GuardedCall([&] { c->OnCollisionExit2D(*collision); }); break;
        }
    }
}

// ------------------------------------------------------------------------------- the state

void ContactTracker2D::Drop(const Collider2D* c) { dropped_.push_back(static_cast<uint32_t>(c->GetInstanceID())); }

// Const, with mutable lists, so that the queries below can run it before they read. The ids are
// sorted once, and both halves of a pair's key are then looked up among them.
void ContactTracker2D::PurgeDropped() const {
    if (dropped_.empty()) return;
    std::sort(dropped_.begin(), dropped_.end());
    auto involves = [this](const Pair& p) {
        return std::binary_search(dropped_.begin(), dropped_.end(), static_cast<uint32_t>(p.key >> 32)) ||
               std::binary_search(dropped_.begin(), dropped_.end(), static_cast<uint32_t>(p.key));
    };
    // remove_if keeps the order of what remains, so the lists stay fit for binary search.
    overlaps_.erase(std::remove_if(overlaps_.begin(), overlaps_.end(), involves), overlaps_.end());
    touching_.erase(std::remove_if(touching_.begin(), touching_.end(), involves), touching_.end());
    dropped_.clear();
}

bool ContactTracker2D::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a == b || !a->registered_ || !b->registered_) return false;
    PurgeDropped();
    uint64_t key = Key(a, b);
    auto less = [](const Pair& p, uint64_t k) { return p.key < k; };
    // These lists hold the state of the last Update, so a contact begun since then does not show
    // yet.
    for (const auto* list : {&overlaps_, &touching_}) {
        auto it = std::lower_bound(list->begin(), list->end(), key, less);
        if (it != list->end() && it->key == key) return true;
    }
    return false;
}

bool ContactTracker2D::IsTouchingLayers(const Collider2D* c, uint32_t mask) const {
    if (!c || !c->registered_) return false;
    PurgeDropped();
    for (const auto* list : {&overlaps_, &touching_})
        for (const Pair& p : *list) {
            // The collider may be on either side of a pair, so the key order is no help and the
            // lists are read through.
            const Collider2D* other = p.lo == c ? p.hi : (p.hi == c ? p.lo : nullptr);
            // The layer is cut to 0 to 31 to keep the shift in range: layer 2 tests the bit of
            // value 4 in mask.
            if (other && (mask >> (other->gameObject()->layer() & 31) & 1u)) return true;
        }
    return false;
}

void ContactTracker2D::ForgetContacts() {
    // These entries hold pointers to contacts that went with the world. The pair lists are left to
    // PurgeDropped.
    touches_.clear();
    began_.clear();
    merged_.clear();
    ended_ = 0;
}

void ContactTracker2D::Clear() {
    // Makes the next update search every trigger. With the pair lists empty too, what it finds
    // comes out as enters, and no exits are sent. The change counters keep running, so masks
    // cached in colliders under older stamps do not become valid again.
    searchedOnce_ = false;
    moved_.clear();  // the world forgot the colliders' marks
    overlaps_.clear();
    overlapsFound_.clear();
    dropped_.clear();
    touching_.clear();
    touchingFound_.clear();
    touches_.clear();
    began_.clear();
    merged_.clear();
    ended_ = 0;
    points_.clear();
    exits_.clear();
    enters_.clear();
    stays_.clear();
    events_.clear();
    staysStart_ = skippedStays_ = 0;
    receivers_.clear();
    delivering_ = SIZE_MAX;
    current_ = nullptr;
}

// ------------------------------------------------------------------------ Collision2D

Collision2D::Collision2D(const Collision2D& o)
    : collider(o.collider),
      otherCollider(o.otherCollider),
      rigidbody(o.rigidbody),
      otherRigidbody(o.otherRigidbody),
      relativeVelocity(o.relativeVelocity) {
    // The points are settled in the original first, so the copy can outlive the delivery and the
    // Box2D contacts.
    o.Fill();
    count_ = o.count_;
    points_ = o.points_;
}

Collision2D& Collision2D::operator=(const Collision2D& o) {
    if (this == &o) return *this;
    collider = o.collider;
    otherCollider = o.otherCollider;
    rigidbody = o.rigidbody;
    otherRigidbody = o.otherRigidbody;
    relativeVelocity = o.relativeVelocity;
    o.Fill();
    // Otherwise a later read would fill this record from its former event, over the points copied
    // below.
    source_ = nullptr;
    count_ = o.count_;
    points_ = o.points_;
    return *this;
}

// Does nothing once the points are in, because FillPoints clears source_.
void Collision2D::Fill() const {
    if (source_) source_->FillPoints(*this);
}

int Collision2D::contactCount() const {
    Fill();
    return count_;
}

// The span looks into this record and is valid only as long as it; copy the record to keep the
// points.
std::span<const ContactPoint2D> Collision2D::contacts() const {
    Fill();
    return {points_.data(), static_cast<size_t>(count_)};
}

}  // namespace engine
