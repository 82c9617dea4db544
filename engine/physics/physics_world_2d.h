#pragma once
// The world behind Physics2D and the 2D physics components: the Box2D world, the bodies,
// colliders and joints taking part, and the work of each physics step. It registers its frame
// hooks the first time it is used.
//
// A step: transforms that changed reach Box2D, Box2D steps (8 velocity and 3 position
// iterations, the fixed step), bodies write x, y and the z rotation back, joints that broke are
// handled, then the contact calls go out (exits, then enters, then stays).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/b2_world.h>

#include "engine/math/vector2.h"
#include "engine/object/transform_version.h"
#include "engine/physics/collider_geometry.h"
#include "engine/physics/contact_tracker_2d.h"

namespace engine {

class Collider2D;
class GameObject;
class Joint2D;
class Rigidbody2D;
class Transform;

class PhysicsWorld2D {
public:
    static PhysicsWorld2D& Get();
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr Vector2 kDefaultGravity{0, -9.81f};

    b2World& world() { return *world_; }
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    // Registration, from the components' enabled and disabled calls.
    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);
    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    void Add(Joint2D* joint);
    void Remove(Joint2D* joint);

    // Changes the components report.
    void Rebuild(Collider2D* collider);         // shape, offset, material: new fixtures
    void TriggerChanged(Collider2D* collider);
    void BodyTypeChanged(Rigidbody2D* body);
    void SimulatedChanged(Rigidbody2D* body);
    void FreezeRotationChanged(Rigidbody2D* body);
    void RequestMove(Rigidbody2D* body);
    void Rebuild(Joint2D* joint);
    void ForgetIgnores(const Collider2D* collider);
    void ApplyMass(Rigidbody2D* body);

    // Brings Box2D up to date with the transforms; cheap when nothing moved or changed.
    void Sync();
    // Just this body, now (its pose was set directly).
    void SyncNow(Rigidbody2D* body) { SyncBody(body); }
    // One physics step (the PhysicsStep hook).
    void Step();
    void Reset();

    // Layer matrix and ignored pairs.
    bool PairAllowed(const Collider2D* a, const Collider2D* b) const;
    void SetIgnored(const Collider2D* a, const Collider2D* b, bool ignore);
    bool IsIgnored(const Collider2D* a, const Collider2D* b) const;

    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    const std::vector<Collider2D*>& triggers() const { return triggers_; }
    ContactTracker2D& contacts() { return contacts_; }
    // Counts changes made to Box2D from outside a step (poses set, fixtures, bodies, triggers,
    // filtering): while it stands still and every body sleeps, nothing overlaps differently.
    uint64_t changes() const { return changes_; }
    // Whether every body that could move sleeps or is out of the simulation.
    bool AllAsleep() const;
    // Scratch geometry for bounds.
    ColliderGeometry& geometry() { return geometry_; }

    static Collider2D* ColliderOf(const b2Fixture* fixture);

private:
    PhysicsWorld2D();
    class Callbacks;

    void CreateWorld();
    void SyncAll();
    // SyncAll for just what lies below the transforms that moved; false when that is not known.
    bool SyncMoved();
    bool CollectMoved(Transform* t, int& budget);
    void SortBodies();
    void AttachPending();
    void FinishSync();
    void SyncBody(Rigidbody2D* body);
    void SyncCollider(Collider2D* collider);
    void MarkPending(Collider2D* collider);
    void MarkSubtree(GameObject* object);
    void Attach(Collider2D* collider);
    void BuildFixtures(Collider2D* collider);
    void DestroyFixtures(Collider2D* collider);
    void DestroyBody(b2Body* body);
    // A static trigger zone that has not moved shares a static body with its neighbours (Box2D
    // walks every body at every step); one that moves gets a body of its own, so a move stays a
    // pose change. Its pieces go onto a shared body of its cell with room for them.
    b2Body* PlaceShared(Collider2D* collider, int pieces);
    void LeaveShared(Collider2D* collider);
    // Around a whole-scene teardown: Box2D's removals wait for its end, where a world left
    // with nothing of ours in it is dropped in one go.
    void Teardown(bool begin);
    Rigidbody2D* FindBody(const Collider2D* collider) const;
    void DropContacts(Collider2D* collider);
    void AddTrigger(Collider2D* collider);
    void RemoveTrigger(Collider2D* collider);
    // Closes the holes removals left in the body list (its order stays).
    void TidyBodies();
    void BuildJoints();
    void DestroyJoint(Joint2D* joint);
    void JointGone(b2Joint* joint);
    void BeginMoves(float dt);
    void EndMoves();
    void WriteBack();
    // The colliders of bodies awake now or at the last step may have moved: their trigger
    // pairs are looked for again.
    void NoteMovingBodies();
    void NoteMoved(Rigidbody2D* body);
    void CheckJointBreaks(float dt);
    void DeliverJointBreaks();

    std::unique_ptr<Callbacks> callbacks_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;  // the fixed end of joints without a connected body

    std::vector<Rigidbody2D*> bodies_;  // parents before children, then creation order
    size_t bodyHoles_ = 0;              // removed bodies leave null until the next tidy
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> triggers_;
    std::vector<Collider2D*> pending_;  // colliders waiting for (new) fixtures (null: removed)
    std::vector<Joint2D*> joints_;
    std::vector<Joint2D*> broken_, brokenScratch_;
    std::vector<Rigidbody2D*> movers_;
    std::vector<Rigidbody2D*> movedBodies_;      // scratch for SyncMoved
    std::vector<Collider2D*> movedColliders_;
    bool movedKnown_ = false;           // Transform::moved() holds every move since the last sync
    std::vector<uint64_t> ignored_;     // sorted pair keys
    ContactTracker2D contacts_;
    bool tearingDown_ = false;
    std::vector<std::pair<b2Fixture*, Collider2D*>> doomedFixtures_;
    std::vector<b2Body*> doomedBodies_;
    struct SharedStatic {
        b2Body* body;
        int pieces;       // live fixtures on it (doomed ones not counted)
        int colliders;    // colliders on it, with pieces or without
        int nextInCell;   // another shared body of the same cell, or -1
    };
    std::vector<SharedStatic> shared_;
    std::unordered_map<uint64_t, int> sharedCells_;  // cell -> its first shared body
    ColliderGeometry geometry_;
    uint64_t changes_ = 0;
    TransformVersion syncedStamp_ = 0;          // Transform::latestVersion() at the last full sync
    uint32_t syncedLayers_ = 0;         // GameObject::layerVersion() then
    bool massPending_ = false;          // some body's mass waits to be worked out
    bool orderDirty_ = false;
    bool jointsDirty_ = false;
    bool nested_ = false;               // some body sits below another
};

}  // namespace engine
