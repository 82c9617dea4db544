/*
 * Keeps a Box2D world in step with the engine's transforms and writes the simulated poses back.
 * Bodies are created as they register, while attaching colliders, computing masses and building
 * joints are marked as due and done before the next simulation. The pose and version last
 * exchanged are kept on the component, which is how a transform moved by the game is told from one
 * written here. A collider belongs to the nearest body at or above it, or else stands on a static
 * body. Calls into game code come at the end of a step, once poses are written.
 */
#include "engine/physics/physics_world_2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/core/log.h"
#include "engine/core/prefetch.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/core/call_guard.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/build_settings.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318531f;

struct Pose {
    float x, y, angle;  // radians
};

// The 2D pose of a transform: x, y and the turn of its x axis about z.
Pose PoseOf(const Transform* t) {
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    float angle;
    // A pure turn about z holds sin(a/2) in z and cos(a/2) in w, so the angle can be read
    // directly: z = w = 0.707 gives 2 * 45 = 90 degrees. A tilted rotation has no such reading,
    // and its x axis is projected onto the plane instead.
    if (q.x == 0 && q.y == 0) {
        angle = 2.f * std::atan2(q.z, q.w);
    } else {
        Vector3 right = q * Vector3::right();
        // An x axis pointing straight along z has no direction in the plane, so the angle is taken
        // as 0.
        angle = (right.x == 0 && right.y == 0) ? 0.f : std::atan2(right.y, right.x);
    }
    return {p.x, p.y, angle};
}

// A pose Box2D can take; another is logged (naming the object) and not handed over.
bool UsablePose(const Pose& p, const char* kind, const Component* c, const char* kept) {
    if (InPhysicsRange(p.x) && InPhysicsRange(p.y) && std::isfinite(p.angle)) return true;
    Log::Error(std::string(kind) + " on '" + c->name() +
               "': its position or rotation is not a number or out of range; " + kept);
    return false;
}

// The same angle as `angle`, within half a turn of `near` (Box2D keeps counting past a turn;
// joints read the difference).
float Unwrap(float angle, float near) { return near + std::remainder(angle - near, kTwoPi); }

// The number of ancestors, 0 for a root. SortBodies orders by it so that parents come before their
// children.
int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

TransformVersion ChainVersion(const Transform* t) { return t->parent() ? t->chainVersion() : t->version(); }

// The turn about z as a quaternion, from Box2D's sine and cosine: half angles without sincos.
Quaternion TurnAboutZ(const b2Rot& r) {
    // The two branches keep the divisor away from zero. With cosine 0 or more, w is at least
    // 0.707; below that, z is at least 0.707 in size. A quarter turn (c = 0, s = 1) gives w =
    // 0.707 and z = 1 / 1.414 = 0.707; a half turn would divide by zero in the first branch.
    if (r.c >= 0) {
        float w = std::sqrt(0.5f * (1 + r.c));
        return {0, 0, r.s / (2 * w), w};
    }
    // Giving z the sign of the sine keeps w from going negative.
    float z = std::copysign(std::sqrt(0.5f * (1 - r.c)), r.s);
    return {0, 0, z, r.s / (2 * z)};
}

// Highest version from t up to, not including, `stop`.
TransformVersion VersionBelow(const Transform* t, const Transform* stop) {
    // Leaving `stop` out lets a collider's place relative to its body be watched: moving the body
    // itself does not change this value. It is 0 when t is `stop`.
    TransformVersion v = 0;
    for (; t && t != stop; t = t->parent()) v = std::max(v, t->version());
    return v;
}

// Shared static bodies stand at the corner of a square cell of this side; colliders are placed on
// the body of the cell they stand in, so their pieces keep small coordinates (and their digits).
constexpr float kSharedCell = 64.f;
// Pieces and colliders one shared body takes: Box2D looks through a body's fixtures and
// contacts when one of them goes, and through its contacts for every new pair.
constexpr int kSharedPieces = 64;

int32_t SharedCellOf(float v) {
    // Floor, not truncation, so cells do not double up around zero: 130 is in cell 2, -10 in cell
    // -1. The clamp comes before the cast because converting a value outside the integer's range
    // is undefined.
    double c = std::floor(static_cast<double>(v) / kSharedCell);
    return static_cast<int32_t>(std::clamp(c, -2147483648.0, 2147483647.0));
}

b2Vec2 SharedCorner(float x, float y) {
    // Multiplied in double, since a cell index times 64 can exceed 32 bits. With the cells above,
    // 130 has its corner at 128 and -10 at -64.
    return {static_cast<float>(SharedCellOf(x) * static_cast<double>(kSharedCell)),
            static_cast<float>(SharedCellOf(y) * static_cast<double>(kSharedCell))};
}

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

// Keeps the order of what remains, at the cost of a linear search; a value that is not in the list
// is ignored.
template <class T>
void EraseValue(std::vector<T>& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// Box2D's callbacks: our layer filter (its own filter bits are 16 wide), contacts starting and
// stopping to touch, and joints going with their bodies.
class PhysicsWorld2D::Callbacks : public b2ContactFilter, public b2ContactListener, public b2DestructionListener {
public:
    explicit Callbacks(PhysicsWorld2D& world) : world_(world) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider2D* ca = ColliderOf(a);
        Collider2D* cb = ColliderOf(b);
        if (!ca || !cb || ca->isTrigger() || cb->isTrigger()) return false;  // triggers are ours
        return world_.PairAllowed(ca, cb);
    }
    void BeginContact(b2Contact* contact) override { world_.contacts_.ContactBegan(contact); }
    void EndContact(b2Contact* contact) override { world_.contacts_.ContactEnded(contact); }
    // Box2D calls this for joints it frees along with a body, not for those passed to its
    // DestroyJoint, so DestroyJoint here clears the pointer itself.
    void SayGoodbye(b2Joint* joint) override { world_.JointGone(joint); }
    void SayGoodbye(b2Fixture*) override {}

private:
    PhysicsWorld2D& world_;
};

PhysicsWorld2D& PhysicsWorld2D::Get() {
    // Never destroyed: components freed at program exit must not find it gone.
    static PhysicsWorld2D* world = [] {
        auto* w = new PhysicsWorld2D();
        // The hooks look the world up through Get() when they run, not now: the static pointer is
        // still being initialised here.
        Engine::AddHook(Phase::PhysicsStep, "physics2d", [] { Get().Step(); });
        Engine::AddResetHook("physics2d", [] { Get().Reset(); });
        World::Get().AddTeardownListener([](bool begin) { Get().Teardown(begin); });
        return w;
    }();
    return *world;
}

PhysicsWorld2D::PhysicsWorld2D() : callbacks_(std::make_unique<Callbacks>(*this)) {
    bodies_.reserve(256);
    colliders_.reserve(256);
    CreateWorld();
}

void PhysicsWorld2D::CreateWorld() {
    // The callbacks object belongs to this class, not to the Box2D world, so a replacement world
    // is given the same one.
    world_ = std::make_unique<b2World>(ToB2(kDefaultGravity));
    world_->SetContactFilter(callbacks_.get());
    world_->SetContactListener(callbacks_.get());
    world_->SetDestructionListener(callbacks_.get());
    b2BodyDef def;
    def.type = b2_staticBody;
    // An empty static body at the origin. Joints without a connected body use it as their other
    // end, and Teardown counts it as the one body that is expected to remain.
    ground_ = world_->CreateBody(&def);
    // These hold bodies of the previous world, which are gone with it.
    shared_.clear();
    sharedCells_.clear();
}

// A fixture whose user data is 0 gives null here. DestroyFixtures relies on that to hide fixtures
// that are waiting for the end of a teardown.
Collider2D* PhysicsWorld2D::ColliderOf(const b2Fixture* fixture) {
    return fixture ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer) : nullptr;
}

Vector2 PhysicsWorld2D::gravity() const { return FromB2(world_->GetGravity()); }
void PhysicsWorld2D::SetGravity(Vector2 g) {
    if (!IsFinite(g)) return;
    world_->SetGravity(ToB2(g));
    // Closes the gaps left by removed bodies first, as the loop below reads through the entries
    // without a null check.
    TidyBodies();
    for (Rigidbody2D* b : bodies_)
        if (b->body_) b->body_->SetAwake(true);
}

// ---------------------------------------------------------------------------------- bodies

void PhysicsWorld2D::Add(Rigidbody2D* b) {
    if (b->body_) return;
    ++changes_;
    Transform* t = b->transform_ = b->transform();
    Pose p = PoseOf(t);
    if (!UsablePose(p, "Rigidbody2D", b, "the body starts at the origin")) p = {0, 0, 0};
    b->CheckAuthoredValues();
    b2BodyDef def;
    def.type = ToB2(b->bodyType_);
    def.position.Set(p.x, p.y);
    def.angle = p.angle;
    def.linearVelocity = ToB2(b->velocity_);
    def.angularVelocity = b->angularVelocity_ * kRadiansPerDegree;
    def.linearDamping = b->drag_;
    def.angularDamping = b->angularDrag_;
    def.gravityScale = b->gravityScale_;
    def.fixedRotation = b->freezeRotation_;
    def.bullet = b->collisionDetection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = b->simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(b);
    b->body_ = world_->CreateBody(&def);
    // What was handed to Box2D is recorded as synced, so the next SyncBody does not take the
    // starting pose for a move.
    b->syncedVersion_ = t->chainVersion();
    b->syncedScale_ = t->lossyScale();
    b->syncedX_ = p.x;
    b->syncedY_ = p.y;
    b->syncedAngle_ = p.angle;
    b->depth_ = Depth(t);
    // The mass waits for FinishSync, because the colliders that make it up are not attached yet.
    b->massDirty_ = true;
    massPending_ = true;
    b->listIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(b);
    orderDirty_ = true;
    jointsDirty_ = true;
    // Colliders here and below now belong to it (unless a nearer body holds them).
    MarkSubtree(b->gameObject());
}

void PhysicsWorld2D::Remove(Rigidbody2D* b) {
    if (!b->body_) return;
    ++changes_;
    b2Body* body = b->body_;
    // Add starts a body from these fields, so one that leaves and comes back goes on at the speed
    // it had.
    b->velocity_ = FromB2(body->GetLinearVelocity());
    b->angularVelocity_ = body->GetAngularVelocity() * kDegreesPerRadian;
    // Joints go before the body and by hand: during a teardown the body itself is destroyed later,
    // and its joints must not hold on to it until then.
    for (Joint2D* j : joints_)
        if (j->joint_ && (j->joint_->GetBodyA() == body || j->joint_->GetBodyB() == body)) DestroyJoint(j);
    jointsDirty_ = true;
    // The released colliders are queued to find a new home. By the time Attach runs, body_ is null
    // here, so FindBody passes over this body to the next one above, or the collider becomes
    // static.
    for (Collider2D* c : b->colliders_) {
        DestroyFixtures(c);
        c->attached_ = nullptr;
        c->body_ = nullptr;
        MarkPending(c);
    }
    b->colliders_.clear();
    DestroyBody(body);
    b->body_ = nullptr;
    if (b->listIndex_ >= 0 && static_cast<size_t>(b->listIndex_) < bodies_.size() &&
        bodies_[static_cast<size_t>(b->listIndex_)] == b) {
        // The entry becomes a hole, not a swap with the last one, because the list is kept with
        // parents before children. TidyBodies closes the holes later without changing that order.
        bodies_[static_cast<size_t>(b->listIndex_)] = nullptr;
        ++bodyHoles_;
    }
    b->listIndex_ = -1;
    if (b->moving_) {
        EraseValue(movers_, b);
        b->moving_ = b->movePosition_ = b->moveRotation_ = false;
    }
}

void PhysicsWorld2D::BodyTypeChanged(Rigidbody2D* b) {
    if (!b->body_) return;
    ++changes_;
    b->body_->SetType(ToB2(b->bodyType_));
    // Placing it again has Box2D look for its pairs at the start of the next step, not after it.
    b->body_->SetTransform(b->body_->GetPosition(), b->body_->GetAngle());
    b->body_->SetAwake(true);
    // Box2D recomputes the mass from the shapes when the type changes, so an authored mass has to
    // be applied again.
    b->massDirty_ = true;
    ApplyMass(b);
    NoteMoved(b);
}

void PhysicsWorld2D::SimulatedChanged(Rigidbody2D* b) {
    if (!b->body_ || b->body_->IsEnabled() == b->simulated_) return;
    ++changes_;
    if (!b->simulated_)
        for (Collider2D* c : b->colliders_) DropContacts(c);
    b->body_->SetEnabled(b->simulated_);
    NoteMoved(b);
    if (b->simulated_) {
        // An all-ones version does not match the transform's, which gets SyncBody past its early
        // return even if the transform has not changed.
        b->syncedVersion_ = ~TransformVersion{0};  // back where the transform is now
        SyncBody(b);
    }
}

void PhysicsWorld2D::FreezeRotationChanged(Rigidbody2D* b) {
    if (!b->body_) return;
    b->body_->SetFixedRotation(b->freezeRotation_);  // resets the mass: put ours back
    b->massDirty_ = true;
    ApplyMass(b);
}

void PhysicsWorld2D::RequestMove(Rigidbody2D* b) {
    // One entry per body, however often a move is asked for. A second entry would make BeginMoves
    // save the sweep speed as the body's own velocity, and EndMoves would then leave it flying.
    if (!b->body_ || b->moving_) return;
    b->moving_ = true;
    movers_.push_back(b);
}

void PhysicsWorld2D::ApplyMass(Rigidbody2D* b) {
    if (!b->body_) return;
    b->massDirty_ = false;
    // Box2D gives mass to dynamic bodies alone.
    if (b->bodyType_ != RigidbodyType2D::Dynamic) return;
    b2Body* body = b->body_;
    body->ResetMassData();
    if (b->useAutoMass_) return;
    // The authored mass, with the shapes' centre and their inertia scaled to it.
    b2MassData md;
    body->GetMassData(&md);
    // Box2D turns a mass of zero or less into 1, so a tiny positive one is used as the floor.
    float mass = std::max(b->mass_, 1e-4f);
    float c2 = b2Dot(md.center, md.center);
    // Box2D reports inertia about the body's origin. Taking off mass * c2 moves it to the centre
    // of mass, where it scales with the mass. Shapes of mass 2, inertia 10 and c2 = 1 have 8 about
    // the centre; an authored mass of 4 makes that 16. Without any shape mass there is nothing to
    // scale.
    float inertia = md.mass > 0 ? (md.I - md.mass * c2) * (mass / md.mass) : 0.f;
    b2MassData out;
    out.mass = mass;
    out.center = md.center;
    // SetMassData expects inertia about the origin again, so mass * c2 goes back on: 16 + 4 = 20
    // in the example above. Box2D asserts that what remains about the centre is positive, so a
    // vanishing inertia is passed as 0, which stands for a body that does not turn.
    out.I = inertia > 1e-9f ? inertia + mass * c2 : 0.f;
    body->SetMassData(&out);
}

void PhysicsWorld2D::SyncBody(Rigidbody2D* b) {
    Transform* t = b->transform_;
    TransformVersion v = ChainVersion(t);
    if (v == b->syncedVersion_) return;
    // Stored before the pose is checked, so an unusable pose is logged once per change and not on
    // every sync.
    b->syncedVersion_ = v;
    Pose p = PoseOf(t);
    if (!UsablePose(p, "Rigidbody2D", b, "the body keeps its last pose")) return;
    // Brings the transform's angle next to the last synced one. With 6.2 radians synced, a
    // transform reading -0.083 is the same direction and comes out as 6.2 again, so no turn is
    // seen.
    float angle = Unwrap(p.angle, b->syncedAngle_);
    if (p.x != b->syncedX_ || p.y != b->syncedY_ || std::fabs(angle - b->syncedAngle_) > 1e-6f) {
        b->body_->SetTransform(b2Vec2(p.x, p.y), angle);
        ++changes_;
        NoteMoved(b);
        if (b->bodyType_ != RigidbodyType2D::Static) b->body_->SetAwake(true);
        b->syncedX_ = p.x;
        b->syncedY_ = p.y;
        b->syncedAngle_ = angle;
    }
    Vector3 s = t->lossyScale();
    // Scale is baked into the fixtures' geometry, so a new one means building the body's colliders
    // again; a new pose does not.
    if (!(s == b->syncedScale_)) {
        b->syncedScale_ = s;
        ++changes_;
        for (Collider2D* c : b->colliders_) MarkPending(c);
    }
    // A changed depth means the object or an ancestor was given another parent, so the
    // parents-first order may no longer hold.
    int d = Depth(t);
    if (d != b->depth_) {
        b->depth_ = d;
        orderDirty_ = true;
    }
}

// ------------------------------------------------------------------------------- colliders

void PhysicsWorld2D::Add(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    ++changes_;
    c->transform_ = c->transform();
    // A new number per registration, so that calls queued under an earlier one can be told apart
    // and lapse.
    ++c->registration_;
    c->listIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    if (c->isTrigger_) AddTrigger(c);
    c->syncedLayer_ = c->gameObject()->layer();
    MarkPending(c);
}

void PhysicsWorld2D::Remove(Collider2D* c) {
    if (!c->registered_) return;
    ++changes_;
    // Drop comes before the fixtures are destroyed and Forget after, because DestroyFixtures still
    // reaches the tracker with this collider, through Moved and through Box2D's end-of-contact
    // calls.
    contacts_.Drop(c);
    DestroyFixtures(c);
    contacts_.Forget(c);
    if (c->ownStatic_) {
        DestroyBody(c->ownStatic_);
        c->ownStatic_ = nullptr;
    }
    if (c->attached_) {
        EraseValue(c->attached_->colliders_, c);
        // The body has lost a part of its shape, so its mass is computed again at the next sync.
        c->attached_->massDirty_ = true;
        massPending_ = true;
        c->attached_ = nullptr;
    }
    c->body_ = nullptr;
    size_t i = static_cast<size_t>(c->listIndex_);
    colliders_[i] = colliders_.back();
    colliders_[i]->listIndex_ = static_cast<int>(i);
    colliders_.pop_back();
    c->listIndex_ = -1;
    RemoveTrigger(c);
    // The slot is emptied, not erased: other colliders hold their own indices into this list.
    // AttachPending skips empty slots.
    if (c->pendingIndex_ >= 0) pending_[static_cast<size_t>(c->pendingIndex_)] = nullptr;
    c->pendingIndex_ = -1;
    c->attachPending_ = false;
    c->registered_ = false;
}

void PhysicsWorld2D::Rebuild(Collider2D* c) {
    if (c->registered_) MarkPending(c);
}

void PhysicsWorld2D::TriggerChanged(Collider2D* c) {
    if (!c->registered_) return;
    ++changes_;
    if (c->isTrigger_)
        AddTrigger(c);
    else
        RemoveTrigger(c);
    // Refiltering makes Box2D ask ShouldCollide again. Triggers are refused there, so a collider
    // that becomes one loses its contacts and one that turns solid can gain them.
    for (b2Fixture* f : c->fixtures_) {
        f->SetSensor(c->isTrigger_);
        f->Refilter();
    }
    if (!c->isTrigger_ && c->shared_ >= 0) MarkPending(c);  // solid now: onto a body of its own
    contacts_.Moved(c);
}

void PhysicsWorld2D::MarkPending(Collider2D* c) {
    // The flag keeps a collider to one entry however many changes ask for a rebuild; Attach clears
    // it.
    if (!c->registered_ || c->attachPending_) return;
    c->attachPending_ = true;
    c->pendingIndex_ = static_cast<int>(pending_.size());
    pending_.push_back(c);
}

// The order of triggers does not matter (their pairs are sorted by key): swap and pop.
void PhysicsWorld2D::AddTrigger(Collider2D* c) {
    if (c->triggerIndex_ >= 0) return;
    c->triggerIndex_ = static_cast<int>(triggers_.size());
    triggers_.push_back(c);
}

void PhysicsWorld2D::RemoveTrigger(Collider2D* c) {
    if (c->triggerIndex_ < 0) return;
    size_t i = static_cast<size_t>(c->triggerIndex_);
    triggers_[i] = triggers_.back();
    triggers_[i]->triggerIndex_ = static_cast<int>(i);
    triggers_.pop_back();
    c->triggerIndex_ = -1;
}

void PhysicsWorld2D::TidyBodies() {
    if (bodyHoles_ == 0) return;
    // Removal keeps the order of the remaining bodies, and their stored indices are then numbered
    // afresh to match.
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->listIndex_ = static_cast<int>(i);
    bodyHoles_ = 0;
}

void PhysicsWorld2D::MarkSubtree(GameObject* o) {
    // The object's bit mask tells whether it has a 2D collider at all, which spares a look through
    // the components of objects that have none.
    if (o->moveKinds() & (1u << kMovesCollider2D))
        for (auto& comp : o->components())
            if (comp->moveKind() == kMovesCollider2D) MarkPending(static_cast<Collider2D*>(comp.get()));
    for (Transform* child : o->transform()->children()) MarkSubtree(child->gameObject());
}

// Walks from the collider's own object towards the root and takes the first body that is in the
// world. One without a Box2D body, such as a removed one, is passed over in favour of the next
// above. Null means the collider is static.
Rigidbody2D* PhysicsWorld2D::FindBody(const Collider2D* c) const {
    for (const Transform* t = c->transform_; t; t = t->parent()) {
        const GameObject* o = t->gameObject();
        if (!(o->moveKinds() & (1u << kMovesRigidbody2D))) continue;
        for (auto& comp : o->components())
            if (comp->moveKind() == kMovesRigidbody2D)
                if (auto* b = static_cast<Rigidbody2D*>(comp.get()); b->body_) return b;
    }
    return nullptr;
}

void PhysicsWorld2D::Attach(Collider2D* c) {
    ++changes_;
    c->attachPending_ = false;
    c->pendingIndex_ = -1;
    if (!c->registered_) return;
    Rigidbody2D* b = FindBody(c);
    Transform* t = c->transform_;
    // Read before DestroyFixtures, which takes the collider off its shared body and resets shared_
    // to -1.
    const bool wasShared = c->shared_ >= 0;
    // The old fixtures go while body_ still names the body that holds them; the branches below
    // replace it.
    DestroyFixtures(c);
    if (b != c->attached_) {
        if (c->attached_) {
            EraseValue(c->attached_->colliders_, c);
            c->attached_->massDirty_ = true;
        }
        if (b) b->colliders_.push_back(c);
        c->attached_ = b;
        contacts_.ReceiversChanged();
    }
    if (b) {
        if (c->ownStatic_) {
            DestroyBody(c->ownStatic_);
            c->ownStatic_ = nullptr;
        }
        c->body_ = b->body_;
        // Versions are taken below the body, so the body's own movement does not cause a rebuild.
        // SyncCollider compares with the same measure.
        c->syncedVersion_ = VersionBelow(t, b->transform_);
        b->massDirty_ = true;
    } else if (c->isTrigger_ && !c->movesAlone_) {
        // A static zone that has not moved: a shared body takes it when its pieces are built.
        // (Solid geometry keeps a body of its own: what rests on it settles exactly as it did.)
        Pose p = PoseOf(t);
        if (!UsablePose(p, c->kindName(), c, wasShared ? "it keeps its last pose" : "it is placed at the origin"))
            p = wasShared ? Pose{c->sharedX_, c->sharedY_, c->sharedAngle_} : Pose{0, 0, 0};
        // The collider's own pose is kept here because the shared body cannot give it back: that
        // body stands at the cell's corner, without rotation.
        c->sharedX_ = p.x;
        c->sharedY_ = p.y;
        c->sharedAngle_ = p.angle;
        // Null tells BuildFixtures to find a shared body once the number of pieces is known.
        c->body_ = nullptr;
        c->syncedVersion_ = t->chainVersion();
    } else {
        // Static geometry: a static body of its own, so moving it is a pose change, not a rebuild.
        Pose p = PoseOf(t);
        if (!UsablePose(p, c->kindName(), c, c->ownStatic_ ? "it keeps its last pose" : "it is placed at the origin"))
            p = c->ownStatic_ ? Pose{c->ownStatic_->GetPosition().x, c->ownStatic_->GetPosition().y,
                                     c->ownStatic_->GetAngle()}
                              : Pose{0, 0, 0};
        if (!c->ownStatic_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(p.x, p.y);
            def.angle = p.angle;
            c->ownStatic_ = world_->CreateBody(&def);
        } else {
            // An existing body of its own is moved and used again, with fresh fixtures to follow.
            c->ownStatic_->SetTransform(b2Vec2(p.x, p.y), p.angle);
        }
        c->body_ = c->ownStatic_;
        c->syncedVersion_ = t->chainVersion();
    }
    c->syncedScale_ = t->lossyScale();
    c->syncedLayer_ = c->gameObject()->layer();
    BuildFixtures(c);
}

void PhysicsWorld2D::BuildFixtures(Collider2D* c) {
    const bool shared = !c->body_;
    // No shared body has been chosen yet, but whichever PlaceShared picks stands unrotated at this
    // corner, so the pieces can already be laid out relative to it.
    geometry_.Begin(shared ? b2Transform(SharedCorner(c->sharedX_, c->sharedY_), b2Rot(0)) : c->body_->GetTransform());
    c->reporting_ = true;
    c->problem_ = false;
    c->BuildGeometry(geometry_);
    // The collider's own density counts when the body computes its mass from its shapes. Otherwise
    // 1 is used, so that the shapes weigh in by area, and ApplyMass scales the result to the
    // authored mass.
    float density = (c->attached_ && c->attached_->useAutoMass_) ? std::max(c->density_, 0.f) : 1.f;
    if (c->attached_ && !geometry_.InertiaHolds(density)) {
        c->Report("is too small for its distance from its body, or too heavy; it is left out", true);
        // Begun again without BuildGeometry, the geometry has no pieces of this collider, and the
        // loop below adds no fixtures.
        geometry_.Begin(c->body_->GetTransform());
    }
    c->reporting_ = false;
    if (!c->problem_) c->reported_ = false;
    b2Body* body = shared ? PlaceShared(c, static_cast<int>(geometry_.pieces().size())) : c->body_;

    b2FixtureDef fd;
    PhysicsMaterial2D material = c->MaterialWith(c->attached_);
    fd.friction = material.friction;
    fd.restitution = material.bounciness;
    fd.density = density;
    fd.isSensor = c->isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    const auto& verts = geometry_.vertices();
    for (const GeometryPiece& piece : geometry_.pieces()) {
        // Shapes can live on the stack, as CreateFixture makes its own copy of the one it is
        // given.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        switch (piece.kind) {
            case GeometryPiece::Kind::Circle:
                circle.m_p = piece.center;
                circle.m_radius = piece.radius;
                fd.shape = &circle;
                break;
            case GeometryPiece::Kind::Polygon:
                polygon.Set(&verts[static_cast<size_t>(piece.first)], piece.count);
                fd.shape = &polygon;
                break;
            case GeometryPiece::Kind::Edge:
                edge.SetTwoSided(verts[static_cast<size_t>(piece.first)], verts[static_cast<size_t>(piece.first) + 1]);
                fd.shape = &edge;
                break;
        }
        if (b2Fixture* f = body->CreateFixture(&fd)) c->fixtures_.push_back(f);
    }
    // Counts the fixtures really made, since LeaveShared later subtracts that same list's size.
    if (shared) shared_[static_cast<size_t>(c->shared_)].pieces += static_cast<int>(c->fixtures_.size());
    contacts_.Moved(c);
}

b2Body* PhysicsWorld2D::PlaceShared(Collider2D* c, int pieces) {
    // The cell's x goes in the upper 32 bits and y in the lower. Casting through uint32_t stops a
    // negative y from spreading its sign into the x half: cell (1, -1) becomes 0x00000001FFFFFFFF.
    const uint64_t cell = (static_cast<uint64_t>(static_cast<uint32_t>(SharedCellOf(c->sharedX_))) << 32) |
                          static_cast<uint32_t>(SharedCellOf(c->sharedY_));
    // The map gives the cell's first shared body, and nextInCell leads on to further ones; -1 ends
    // the chain. Holding a pointer to the link itself lets a new body be hung on the end, whether
    // that is the map's entry or a body's.
    int* link = &sharedCells_.try_emplace(cell, -1).first->second;
    while (*link >= 0) {
        SharedStatic& s = shared_[static_cast<size_t>(*link)];
        // An empty body takes a collider of whatever size, so one with 100 pieces still finds a
        // place. Otherwise both limits apply: a body with 60 pieces refuses 5 more, as 65 is over
        // 64.
        if (s.colliders == 0 || (s.pieces + pieces <= kSharedPieces && s.colliders < kSharedPieces)) break;
        link = &s.nextInCell;
    }
    int index = *link;
    if (index < 0) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = SharedCorner(c->sharedX_, c->sharedY_);
        index = *link = static_cast<int>(shared_.size());  // before the list grows: `link` may point into it
        shared_.push_back({world_->CreateBody(&def), 0, 0, -1});
    }
    c->shared_ = index;
    SharedStatic& s = shared_[static_cast<size_t>(c->shared_)];
    ++s.colliders;
    c->body_ = s.body;
    return s.body;
}

void PhysicsWorld2D::LeaveShared(Collider2D* c) {
    if (c->shared_ < 0) return;
    SharedStatic& s = shared_[static_cast<size_t>(c->shared_)];
    // Must run before fixtures_ is cleared, since its size is what is given back. The body stays
    // in the chain even when empty and is filled again by later colliders of the cell.
    s.pieces -= static_cast<int>(c->fixtures_.size());
    --s.colliders;
    c->shared_ = -1;
}

// Takes the collider's pieces out of the world and off its shared body, leaving body_ itself to
// the caller. During a teardown the fixtures are put on a list with their collider, so that
// Teardown can drop them together with the whole world or restore the link and destroy them one by
// one.
void PhysicsWorld2D::DestroyFixtures(Collider2D* c) {
    ++changes_;
    if (!c->fixtures_.empty()) contacts_.Moved(c);
    if (c->body_)
        for (b2Fixture* f : c->fixtures_) {
            if (tearingDown_) {
                // Invisible to queries until it goes at the end of the teardown.
                doomedFixtures_.emplace_back(f, c);
                f->GetUserData().pointer = 0;
            } else {
                c->body_->DestroyFixture(f);
            }
        }
    LeaveShared(c);
    c->fixtures_.clear();
}

void PhysicsWorld2D::DestroyBody(b2Body* body) {
    if (tearingDown_) {
        doomedBodies_.push_back(body);  // its colliders' pieces are among the doomed fixtures
    } else {
        world_->DestroyBody(body);
    }
}

void PhysicsWorld2D::Teardown(bool begin) {
    if (begin) {
        // Not from inside a step or while contact calls go out: those hold Box2D's contacts.
        tearingDown_ = !world_->IsLocked() && !contacts_.delivering();
        return;
    }
    // False when the deferral was refused at the start; fixtures and bodies were then destroyed on
    // the spot.
    if (!tearingDown_) return;
    tearingDown_ = false;
    bool sharedEmpty = true;
    for (const SharedStatic& s : shared_) sharedEmpty = sharedEmpty && s.colliders == 0;
    // The bodies that may still exist are the doomed ones, the ground and the shared ones: with 10
    // doomed and 3 shared, a count of 14 means that no other body is alive. Throwing the world
    // away then replaces destroying its contents piece by piece.
    bool empty = world_->GetBodyCount() == static_cast<int>(doomedBodies_.size() + 1 + shared_.size()) &&
                 world_->GetJointCount() == 0 && !ground_->GetFixtureList() && sharedEmpty;
    if (empty) {
        // Nothing of ours is left in it: its contacts go with it, without Box2D's end calls
        // (every collider they involved has left and takes its pairs along).
        contacts_.ForgetContacts();
        world_.reset();
        CreateWorld();
    } else {
        // Box2D's end-of-contact calls need the colliders: give them back first.
        for (auto& [f, c] : doomedFixtures_) f->GetUserData().pointer = reinterpret_cast<uintptr_t>(c);
        // Fixtures first, while their bodies exist: some stand on doomed bodies, others on shared
        // bodies that stay.
        for (auto& [f, c] : doomedFixtures_) f->GetBody()->DestroyFixture(f);
        for (b2Body* body : doomedBodies_) world_->DestroyBody(body);
    }
    doomedFixtures_.clear();
    doomedBodies_.clear();
}

void PhysicsWorld2D::SyncCollider(Collider2D* c) {
    // A pending collider is brought up to date by Attach, and one without a body has nothing to
    // move.
    if (c->attachPending_ || !c->body_) return;
    Transform* t = c->transform_;
    if (c->attached_) {
        const Transform* bt = c->attached_->transform_;
        // A collider on the body's own object cannot move relative to it. One on a child can, and
        // its pieces are then built again in their new place on the body.
        if (t != bt && VersionBelow(t, bt) != c->syncedVersion_) Attach(c);
    } else {
        TransformVersion v = ChainVersion(t);
        if (v != c->syncedVersion_) {
            // Being given a new parent shows up here as a changed version, so a body is looked for
            // before the change is treated as a plain move.
            if (FindBody(c)) {
                Attach(c);  // moved under a body
            } else {
                c->syncedVersion_ = v;
                Pose p = PoseOf(t);
                // The version changed but the pose did not, as when the scale alone was set. The
                // collider can stay on its shared body, and the scale is checked below.
                if (c->shared_ >= 0 && p.x == c->sharedX_ && p.y == c->sharedY_ && p.angle == c->sharedAngle_) {
                    contacts_.Moved(c);
                } else if (UsablePose(p, c->kindName(), c, "it keeps its last pose")) {
                    if (c->shared_ >= 0) {
                        // Its first move: from now on it stands on a static body of its own.
                        c->movesAlone_ = true;
                        Attach(c);
                    } else {
                        c->ownStatic_->SetTransform(b2Vec2(p.x, p.y), p.angle);
                        contacts_.Moved(c);
                    }
                }
                // Attach stores the scale it built with, so a collider already attached again
                // above is not built a second time here.
                if (!(t->lossyScale() == c->syncedScale_)) Attach(c);
            }
        }
    }
    int layer = c->gameObject()->layer();
    if (layer != c->syncedLayer_) {
        c->syncedLayer_ = layer;
        // The layers decide which pairs may collide, and Box2D does not ask again unless told to.
        for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
}

void PhysicsWorld2D::DropContacts(Collider2D* c) {
    ++changes_;
    contacts_.Drop(c);
    contacts_.Moved(c);  // found again when back in the simulation
    ++c->registration_;  // calls already queued for it lapse too
}

// ----------------------------------------------------------------------------------- joints

void PhysicsWorld2D::Add(Joint2D* j) {
    if (j->registered_) return;
    j->registered_ = true;
    // A joint that broke gets built again when it is added anew.
    j->broken_ = false;
    joints_.push_back(j);
    jointsDirty_ = true;
}

void PhysicsWorld2D::Remove(Joint2D* j) {
    if (!j->registered_) return;
    DestroyJoint(j);
    EraseValue(joints_, j);
    EraseValue(broken_, j);
    j->registered_ = false;
}

void PhysicsWorld2D::Rebuild(Joint2D* j) {
    if (!j->registered_) return;
    DestroyJoint(j);
    jointsDirty_ = true;
}

void PhysicsWorld2D::JointGone(b2Joint* joint) {
    // The Box2D joint is being freed by its caller, so just the pointer is dropped. BuildJoints
    // then gets a chance to make a new one.
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
        j->joint_ = nullptr;
        jointsDirty_ = true;
    }
}

void PhysicsWorld2D::DestroyJoint(Joint2D* j) {
    if (!j->joint_) return;
    world_->DestroyJoint(j->joint_);
    j->joint_ = nullptr;
}

void PhysicsWorld2D::BuildJoints() {
    if (!jointsDirty_) return;
    // Cleared before the loop, because a joint whose body is out of the world sets it again to be
    // retried at the next step.
    jointsDirty_ = false;
    for (Joint2D* j : joints_) {
        if (j->joint_ || j->broken_) continue;
        Rigidbody2D* owner = j->attachedRigidbody();
        Rigidbody2D* other = j->connectedBody_.get();  // a destroyed one leaves the world as the other end
        // Unusable joints are skipped with one warning, which reported_ keeps from repeating.
        if (!owner || (owner == other)) {
            if (!j->reported_)
                Log::Warning(std::string(j->kindName()) + " on '" + j->name() + "' " +
                             (owner ? "is connected to its own body; it does nothing"
                                    : "needs a Rigidbody2D on its object; it does nothing"));
            j->reported_ = true;
            continue;
        }
        if (!owner->body_ || (other && !other->body_)) {
            jointsDirty_ = true;  // a body is out of the world for now
            continue;
        }
        // The connected body, or the ground without one, is passed first and the joint's own body
        // second.
        j->joint_ = j->CreateJoint(*world_, other ? other->body_ : ground_, owner->body_);
        if (j->joint_) j->joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
    }
}

void PhysicsWorld2D::CheckJointBreaks(float dt) {
    // Box2D keeps impulses, and the inverse time step turns them into forces: an impulse of 0.2
    // over 0.02 s is 0.2 * 50 = 10. Step has already ruled out a dt of zero.
    float invDt = 1.f / dt;
    for (Joint2D* j : joints_) {
        if (!j->joint_ || j->breakAction_ == JointBreakAction2D::Ignore) continue;
        // A limit of 1e30 or more, infinity included, counts as no limit.
        bool forceLimited = j->breakForce_ < 1e30f, torqueLimited = j->breakTorque_ < 1e30f;
        if (!forceLimited && !torqueLimited) continue;
        float force = j->joint_->GetReactionForce(invDt).Length();
        float torque = std::fabs(j->joint_->GetReactionTorque(invDt));
        if (!(forceLimited && force > j->breakForce_) && !(torqueLimited && torque > j->breakTorque_)) continue;
        if (j->breakAction_ != JointBreakAction2D::CallbackOnly) {
            DestroyJoint(j);
            j->broken_ = true;
        }
        // Game code is called later, from DeliverJointBreaks. With CallbackOnly the joint stays
        // whole, so it is queued again at each step in which it is overloaded.
        broken_.push_back(j);
    }
}

void PhysicsWorld2D::DeliverJointBreaks() {
    if (broken_.empty()) return;
    // Swapped out first, so that callbacks adding or removing joints can change broken_ without
    // disturbing the list being walked.
    brokenScratch_.swap(broken_);
    for (Joint2D* j : brokenScratch_) {
        if (j->IsDestroyed()) continue;
        if (j->breakAction_ == JointBreakAction2D::Disable) j->SetEnabled(false);
        if (j->breakAction_ == JointBreakAction2D::Destroy) engine::Destroy(j);
        GuardedCall([j] { j->jointBroken.Raise(j); });
        GameObject* o = j->gameObject();
        // Walked by index with the size read anew, since a receiver may add or remove components
        // on this object.
        for (size_t i = 0; i < o->components().size(); ++i)
            if (auto* r = dynamic_cast<JointBreakReceiver2D*>(o->components()[i].get()))
                GuardedCall([r, j] { r->OnJointBreak2D(j); });
    }
    brokenScratch_.clear();
}

// ------------------------------------------------------------------------------------ moves

void PhysicsWorld2D::BeginMoves(float dt) {
    for (Rigidbody2D* b : movers_) {
        b2Body* body = b->body_;
        if (b->bodyType_ == RigidbodyType2D::Static) {
            // Static bodies do not sweep: they are placed.
            if (b->movePosition_) b->SetPosition(b->moveTarget_);
            if (b->moveRotation_) b->SetRotation(b->moveAngle_ * kDegreesPerRadian);
            continue;
        }
        b->savedVelocity_ = FromB2(body->GetLinearVelocity());
        b->savedAngularVelocity_ = body->GetAngularVelocity();
        // A far target over a short step could be a speed beyond what Box2D takes.
        b2Vec2 sweep = (1.f / dt) * (ToB2(b->moveTarget_) - body->GetPosition());
        if (b->movePosition_ && InPhysicsRange(sweep)) body->SetLinearVelocity(sweep);
        // The remainder picks the short way round: from 170 to -170 degrees is a turn of +20, not
        // -340.
        if (b->moveRotation_)
            body->SetAngularVelocity(std::remainder(b->moveAngle_ - body->GetAngle(), kTwoPi) / dt);
        body->SetAwake(true);
    }
}

void PhysicsWorld2D::EndMoves() {
    for (Rigidbody2D* b : movers_) {
        if (b->body_ && b->bodyType_ != RigidbodyType2D::Static) {
            // Only what the move overwrote is restored, so a body moved by position alone keeps
            // the spin it got from the step.
            if (b->movePosition_) b->body_->SetLinearVelocity(ToB2(b->savedVelocity_));
            if (b->moveRotation_) b->body_->SetAngularVelocity(b->savedAngularVelocity_);
        }
        b->moving_ = b->movePosition_ = b->moveRotation_ = false;
    }
    movers_.clear();
}

// ------------------------------------------------------------------------------- the step

bool PhysicsWorld2D::PairAllowed(const Collider2D* a, const Collider2D* b) const {
    // The layer table is asked first, and the list of ignored pairs is searched only when it has
    // entries.
    if (!BuildSettings::LayersCollide(a->gameObject()->layer(), b->gameObject()->layer())) return false;
    return ignored_.empty() || !IsIgnored(a, b);
}

void PhysicsWorld2D::SetIgnored(const Collider2D* a, const Collider2D* b, bool ignore) {
    uint64_t key = ContactTracker2D::Key(a, b);
    // ignored_ is kept sorted by inserting at the lower bound, which the binary search in
    // IsIgnored depends on.
    auto it = std::lower_bound(ignored_.begin(), ignored_.end(), key);
    bool present = it != ignored_.end() && *it == key;
    if (ignore == present) return;
    ++changes_;
    if (ignore)
        ignored_.insert(it, key);
    else
        ignored_.erase(it);
    contacts_.FilterChanged();
    // Box2D filters pairs when they meet: have it look at theirs again.
    for (const Collider2D* c : {a, b})
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

bool PhysicsWorld2D::IsIgnored(const Collider2D* a, const Collider2D* b) const {
    return std::binary_search(ignored_.begin(), ignored_.end(), ContactTracker2D::Key(a, b));
}

void PhysicsWorld2D::ForgetIgnores(const Collider2D* c) {
    if (ignored_.empty()) return;
    ++changes_;
    // A key holds two instance IDs, one in each half. The cast to 32 bits keeps a negative ID from
    // filling the upper half, where it would match neither.
    uint64_t id = static_cast<uint32_t>(c->GetInstanceID());
    ignored_.erase(std::remove_if(ignored_.begin(), ignored_.end(),
                                  [id](uint64_t k) { return (k >> 32) == id || (k & 0xFFFFFFFFu) == id; }),
                   ignored_.end());
    contacts_.FilterChanged();
}

void PhysicsWorld2D::Sync() {
    // With nothing queued and both the transform and layer stamps unchanged since the last sync,
    // there is nothing to bring over, which makes repeated calls cheap.
    if (pending_.empty() && !massPending_ && !orderDirty_ && Transform::latestVersion() == syncedStamp_ &&
        GameObject::layerVersion() == syncedLayers_)
        return;
    if (!SyncMoved()) SyncAll();
}

void PhysicsWorld2D::SyncAll() {
    ++changes_;  // whatever it finds to do, in one
    TidyBodies();
    // Bodies are placed before colliders are attached, because the geometry of an attached
    // collider is built relative to its body's current pose.
    for (Rigidbody2D* b : bodies_) SyncBody(b);
    SortBodies();
    AttachPending();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        // The collider is fetched further ahead than its transform, since the transform's address
        // has to be read out of the collider.
        if (i + 4 < colliders_.size()) Prefetch(colliders_[i + 4], sizeof(Collider2D));
        if (i + 2 < colliders_.size()) Prefetch(colliders_[i + 2]->transform_, sizeof(Transform));
        SyncCollider(colliders_[i]);
    }
    FinishSync();
}

// Only the bodies and colliders at or below a moved transform can have anything to bring
// over, so the rest are skipped; they are taken in list order, as SyncAll takes them.
bool PhysicsWorld2D::SyncMoved() {
    // Returning false hands the work to SyncAll, and up to the last such return nothing in the
    // world has been changed. The list of moved transforms is no use before a first full sync or
    // after it overflowed, and a change of layer does not appear in it.
    if (!movedKnown_ || Transform::movedOverflow() || massPending_ || GameObject::layerVersion() != syncedLayers_)
        return false;
    movedBodies_.clear();
    movedColliders_.clear();
    int budget = 256;  // a big subtree moved: the whole walk is as cheap
    for (Transform* t : Transform::moved())
        if (!CollectMoved(t, budget)) return false;
    ++changes_;
    TidyBodies();
    auto byIndex = [](const auto* a, const auto* b) { return a->listIndex_ < b->listIndex_; };
    std::sort(movedBodies_.begin(), movedBodies_.end(), byIndex);
    // A transform and its moved parent both lead to the same component. Sorting by list index puts
    // such repeats side by side, where unique can drop them.
    movedBodies_.erase(std::unique(movedBodies_.begin(), movedBodies_.end()), movedBodies_.end());
    std::sort(movedColliders_.begin(), movedColliders_.end(), byIndex);
    movedColliders_.erase(std::unique(movedColliders_.begin(), movedColliders_.end()), movedColliders_.end());
    for (Rigidbody2D* b : movedBodies_) SyncBody(b);
    SortBodies();
    AttachPending();
    for (Collider2D* c : movedColliders_) SyncCollider(c);
    FinishSync();
    return true;
}

bool PhysicsWorld2D::CollectMoved(Transform* t, int& budget) {
    // The budget is shared by all the moved subtrees together: the 257th transform visited gives
    // up the search.
    if (--budget < 0) return false;
    if (t->gameObject()->moveKinds() != 0)
        for (auto& comp : t->gameObject()->components()) {
            if (comp->moveKind() == kMovesCollider2D) {
                auto* c = static_cast<Collider2D*>(comp.get());
                if (c->registered_ && c->listIndex_ >= 0) movedColliders_.push_back(c);
            } else if (comp->moveKind() == kMovesRigidbody2D) {
                auto* b = static_cast<Rigidbody2D*>(comp.get());
                if (b->body_ && b->listIndex_ >= 0) movedBodies_.push_back(b);
            }
        }
    for (Transform* child : t->children())
        if (!CollectMoved(child, budget)) return false;
    return true;
}

void PhysicsWorld2D::SortBodies() {
    if (!orderDirty_) return;
    std::stable_sort(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* a, const Rigidbody2D* b) {
        // Parents must come first in WriteBack: a child written before its parent would be dragged
        // along when the parent is placed. Instance IDs settle ties, so the order does not depend
        // on when bodies were enabled.
        return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->GetInstanceID() < b->GetInstanceID();
    });
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->listIndex_ = static_cast<int>(i);
    nested_ = false;
    // True as soon as a body's object has a parent, whether or not that parent has a body.
    for (const Rigidbody2D* b : bodies_) nested_ = nested_ || b->depth_ > 0;
    orderDirty_ = false;
}

void PhysicsWorld2D::AttachPending() {
    for (size_t i = 0; i < pending_.size(); ++i) {
        // A new stage's colliders, cold: their objects are read next (the body search).
        if (i + 4 < pending_.size() && pending_[i + 4]) Prefetch(pending_[i + 4], sizeof(Collider2D));
        if (i + 2 < pending_.size() && pending_[i + 2]) {
            Prefetch(pending_[i + 2]->transform_, sizeof(Transform));
            Prefetch(pending_[i + 2]->gameObject(), sizeof(GameObject));
        }
        // Empty slots belong to colliders that were removed while they waited.
        if (pending_[i] && pending_[i]->attachPending_) Attach(pending_[i]);
    }
    pending_.clear();
}

void PhysicsWorld2D::FinishSync() {
    // Masses come after the attaching, so a body that gains several colliders in one sync is
    // computed once.
    for (Rigidbody2D* b : bodies_)
        if (b->massDirty_) ApplyMass(b);
    massPending_ = false;
    syncedStamp_ = Transform::latestVersion();
    syncedLayers_ = GameObject::layerVersion();
    Transform::ForgetMoved();
    movedKnown_ = true;
}

void PhysicsWorld2D::NoteMoved(Rigidbody2D* b) {
    for (Collider2D* c : b->colliders_) contacts_.Moved(c);
}

void PhysicsWorld2D::NoteMovingBodies() {
    for (Rigidbody2D* b : bodies_) {
        // Bodies removed since the last tidy leave null entries here.
        if (!b || !b->body_) continue;
        const b2Body* body = b->body_;
        // One that fell asleep in this step still moved in it.
        bool awake = body->GetType() != b2_staticBody && body->IsAwake() && body->IsEnabled();
        if (awake || b->awakeAtSearch_) NoteMoved(b);
        b->awakeAtSearch_ = awake;
    }
}

bool PhysicsWorld2D::AllAsleep() const {
    for (const Rigidbody2D* b : bodies_)
        if (b && b->body_ && b->body_->GetType() != b2_staticBody && b->body_->IsAwake() && b->body_->IsEnabled())
            return false;
    return true;
}

void PhysicsWorld2D::WriteBack() {
    TidyBodies();
    for (Rigidbody2D* b : bodies_) {
        b2Body* body = b->body_;
        // Static bodies are not moved by the simulation, and disabled ones take no part in it.
        if (b->bodyType_ == RigidbodyType2D::Static || !body->IsEnabled()) continue;
        const b2Transform& xf = body->GetTransform();
        float a = body->GetAngle();
        // Unmoved bodies are skipped so that their transforms do not count as changed.
        if (xf.p.x == b->syncedX_ && xf.p.y == b->syncedY_ && a == b->syncedAngle_) continue;
        Transform* t = b->transform_;
        bool root = !t->parent();
        // The simulation has no z, so the transform's own is kept. For a root, local and world
        // values are the same and the local setters will do.
        if (root)
            t->SetLocalPosition({xf.p.x, xf.p.y, t->localPosition().z});
        else
            t->SetPosition({xf.p.x, xf.p.y, t->position().z});
        if (a != b->syncedAngle_) {
            Quaternion q = root ? t->localRotation() : t->rotation();
            if (q.x == 0 && q.y == 0) {
                Quaternion turn = TurnAboutZ(xf.q);
                if (root)
                    t->SetLocalRotation(turn);
                else
                    t->SetRotation(turn);
            } else {
                // A rotation tilted out of the plane is turned by the difference alone, which
                // preserves the tilt: a body that went from 10 to 15 degrees has 5 degrees about
                // world z put in front of its rotation.
                t->SetRotation(Quaternion::AngleAxis((a - b->syncedAngle_) * kDegreesPerRadian, Vector3::forward()) * q);
            }
        }
        b->syncedX_ = xf.p.x;
        b->syncedY_ = xf.p.y;
        b->syncedAngle_ = a;
        // Taken after the writes above, so that SyncBody does not read them back as a move made by
        // the game.
        b->syncedVersion_ = ChainVersion(t);
    }
    // A body below a moved one has moved with it: let the next query bring it along.
    if (!nested_) {
        // What hangs below a body is attached to it and moves with it inside Box2D, so without
        // nested bodies these writes leave nothing to sync.
        syncedStamp_ = Transform::latestVersion();
        Transform::ForgetMoved();
    }
}

void PhysicsWorld2D::Step() {
    float dt = Time::fixedDeltaTime();
    // Moves and joint forces divide by dt.
    if (dt <= 0) return;
    // Transforms come in first, as joints need bodies that are in place. Game code is called at
    // the end, by DeliverJointBreaks and Deliver, when the poses are written and the contacts
    // updated.
    Sync();
    BuildJoints();
    BeginMoves(dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    EndMoves();
    WriteBack();
    CheckJointBreaks(dt);
    NoteMovingBodies();
    contacts_.Update(*this);
    DeliverJointBreaks();
    contacts_.Deliver();
}

void PhysicsWorld2D::Reset() {
    // The objects went first; forget whatever is left and start a fresh world.
    for (Collider2D* c : colliders_) {
        // Pointers are simply dropped, not destroyed one by one: the old world frees its bodies,
        // fixtures and joints itself further down.
        c->fixtures_.clear();
        c->body_ = c->ownStatic_ = nullptr;
        c->shared_ = -1;
        c->attached_ = nullptr;
        c->registered_ = c->attachPending_ = false;
        c->listIndex_ = c->triggerIndex_ = c->pendingIndex_ = c->searchIndex_ = -1;
    }
    TidyBodies();
    for (Rigidbody2D* b : bodies_) {
        b->listIndex_ = -1;
        b->body_ = nullptr;
        b->colliders_.clear();
        b->moving_ = false;
    }
    for (Joint2D* j : joints_) {
        j->joint_ = nullptr;
        j->registered_ = false;
    }
    bodies_.clear();
    colliders_.clear();
    triggers_.clear();
    pending_.clear();
    joints_.clear();
    broken_.clear();
    movers_.clear();
    ignored_.clear();
    // The tracker lets go of its contacts while the world that owns them still exists.
    contacts_.Clear();
    ++changes_;
    world_.reset();
    CreateWorld();
    syncedStamp_ = 0;
    // Makes the first sync of the fresh world a full walk, as the moved list says nothing about
    // what it has yet to see.
    movedKnown_ = false;
    syncedLayers_ = GameObject::layerVersion();
    massPending_ = false;
    orderDirty_ = jointsDirty_ = nested_ = false;
}

}  // namespace engine
