#pragma once
// Contacts between physics steps: which collider pairs overlap (triggers, worked out here each
// step, so a static zone sees kinematic bodies too) and which touch (collisions, kept up to date
// from Box2D's contact listener), the calls that follow from the change since the last step, and
// their delivery. Pairs are kept in creation order of their colliders; buffers are reused from
// step to step.
#include <cstdint>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/physics/collision_2d.h"

class b2Contact;

namespace engine {

class Collider2D;
class Component;
class GameObject;
class PhysicsWorld2D;

class ContactTracker2D {
public:
    // Box2D's listener: a contact started or stopped touching (stops also come when fixtures
    // or bodies go, outside the step).
    void ContactBegan(b2Contact* contact);
    void ContactEnded(b2Contact* contact);
    // After a step: finds this step's overlaps, takes in the touches, and queues the calls.
    void Update(PhysicsWorld2D& world);
    // Sends the queued calls: exits, then enters, then stays; triggers before collisions.
    void Deliver();
    // A collider left the simulation: its pairs go without exit calls. O(1): the pairs are
    // taken out together before the lists are next read.
    void Drop(const Collider2D* collider);
    // The Box2D world went in one go, its contacts with it (their colliders were all dropped).
    void ForgetContacts();
    // A collider's place, pieces or standing changed in Box2D (or its body stepped): its trigger
    // pairs are looked for again at the next update; pairs of colliders nothing moved near keep.
    void Moved(Collider2D* collider);
    // It left the world (after Drop).
    void Forget(Collider2D* collider);
    // Changes outside the colliders themselves that can change any pair (ignored pairs).
    void FilterChanged() { ++filterChanges_; }
    // A collider joined another body, whose object may hear its contacts.
    void ReceiversChanged() { ++receiverChanges_; }
    bool delivering() const { return delivering_ != SIZE_MAX; }
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    bool IsTouchingLayers(const Collider2D* collider, uint32_t layerMask) const;
    void Clear();

    // Fills a collision record's points (Collision2D asks when its points are first read).
    void FillPoints(const Collision2D& collision) const;

    static uint64_t Key(const Collider2D* a, const Collider2D* b);

private:
    struct Pair {
        uint64_t key;
        Collider2D* lo;  // the earlier-made collider
        Collider2D* hi;
        int first = 0;   // its touches in touches_ (this step's pairs only)
        int count = 0;
    };
    // A touching Box2D contact; a collider pair has one per pair of pieces.
    struct Touch {
        uint64_t key;
        Collider2D* lo;
        Collider2D* hi;
        b2Contact* contact;  // null once it ended (dropped at the next update)
        Vector2 impact;      // hi's velocity minus lo's when it began
    };
    struct Points {
        int count = 0;
        ContactPoint2D points[Collision2D::kMaxContacts];  // normals from hi towards lo
    };
    enum class Call : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
    struct Event {
        uint64_t key;
        Call call;
        Collider2D* lo;
        Collider2D* hi;
        uint32_t loRegistration;
        uint32_t hiRegistration;
        int first, count;  // touches with points
        int points;        // into points_ once worked out ahead (-1 until then)
        Vector2 impact;
    };

    class OverlapQuery;
    void FindOverlaps(PhysicsWorld2D& world);
    // Every trigger against the broadphase.
    void SearchAll(PhysicsWorld2D& world);
    // The pairs of one moved collider: with any collider if it is a trigger, else with triggers.
    void SearchFrom(PhysicsWorld2D& world, Collider2D* collider);
    void ForgetMoved();
    // Takes the pairs of dropped colliders out (by instance id: the colliders may be gone).
    void PurgeDropped() const;
    void TakeTouches();
    static bool TouchLess(const Touch& a, const Touch& b);
    void Queue(std::vector<Event>& into, Call call, const Pair& pair);
    Points WorkOutPoints(int first, int count, const Collider2D* lo) const;
    void WorkOutAllPoints();
    bool Live(const Event& e) const;
    // Some component on either side's object, or its body's, has this call.
    bool Wanted(const Pair& pair, uint16_t call) const;
    // Moves on whenever a collider's listeners may have grown.
    uint64_t ListenerStamp() const { return GameObject::callsVersion() + receiverChanges_; }
    // Stays were left out for pairs nobody listened to, and since then someone may: the stays
    // still to come are made again from the pairs, as they would have been without leaving out.
    bool ListenersMayHaveChanged() const;
    void RequeueStays(size_t at);
    void Send(int event, bool loSide);
    void SendTo(GameObject* object, const Event& e, Collider2D* other, const Collision2D* collision);

    mutable std::vector<Pair> overlaps_;           // triggers: state after the last step
    std::vector<Pair> overlapsFound_;              // this step
    mutable std::vector<Pair> touching_;           // collisions, likewise
    std::vector<Pair> touchingFound_;
    mutable std::vector<uint32_t> dropped_;        // instance ids of colliders dropped since
    std::vector<Touch> touches_, began_, merged_;  // touching Box2D contacts, by key
    int ended_ = 0;                                // touches_ entries that ended
    std::vector<Points> points_;
    std::vector<Event> exits_, enters_, stays_, events_;
    size_t staysStart_ = 0;                        // where the stays begin in events_
    size_t skippedStays_ = 0;                      // stays nobody listened to at the update
    uint64_t receiverChanges_ = 0;
    uint64_t listenersSeen_ = 0;                   // ListenerStamp() at the update
    std::vector<Component*> receivers_;
    size_t delivering_ = SIZE_MAX;                 // the event being sent, while sending
    const Collision2D* current_ = nullptr;         // the record in a handler's hands
    bool workedOut_ = false;
    // What the last trigger search saw: while these stand, only moved colliders are looked at.
    struct Stamps {
        uint64_t filter = 0;
        uint32_t layers = 0;
        uint32_t matrix = 0;
        bool operator==(const Stamps&) const = default;
    };
    Stamps searched_;
    bool searchedOnce_ = false;
    uint64_t filterChanges_ = 0;
    std::vector<Collider2D*> moved_;  // since the last search (null: left the world)
    std::vector<uint32_t> movedIds_;  // their instance ids, sorted, while searching
};

}  // namespace engine
