#pragma once
// The record a collision call carries, seen from the receiving side: `otherCollider` is the
// receiver's own collider, `collider` the one it touches. Normals point from the other collider
// towards the receiver (up, for a crate landing on the ground, in the crate's call). Pointers are
// valid for the duration of the call; keep a Ref to hold on to an object. A copy holds its own
// contact points and may be kept.
#include <array>
#include <span>

#include "engine/math/vector2.h"

namespace engine {

class Collider2D;
class ContactTracker2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;              // world position of the contact
    Vector2 normal;             // unit, from the other collider towards this one
    float separation = 0;       // negative when the shapes overlap
    float normalImpulse = 0;    // impulse the solver applied along the normal this step (N·s)
    float tangentImpulse = 0;   // friction impulse this step (N·s)
};

struct Collision2D {
    static constexpr int kMaxContacts = 4;

    Collider2D* collider = nullptr;        // the other collider
    Collider2D* otherCollider = nullptr;   // the receiver's collider
    Rigidbody2D* rigidbody = nullptr;      // the other collider's body (null when it has none)
    Rigidbody2D* otherRigidbody = nullptr; // the receiver's body
    Vector2 relativeVelocity;              // velocity of the other body minus the receiver's (m/s);
                                           // on enter, as it was when they met

    Collision2D() = default;
    Collision2D(const Collision2D& other);
    Collision2D& operator=(const Collision2D& other);

    // Contact points (none on exit).
    int contactCount() const;
    std::span<const ContactPoint2D> contacts() const;
    const ContactPoint2D& GetContact(int i) const { return contacts()[static_cast<size_t>(i)]; }
    // The other collider's object and transform.
    GameObject* gameObject() const;
    Transform* transform() const;

private:
    friend class ContactTracker2D;
    // Points come from Box2D the first time they are asked for: most handlers never ask.
    void Fill() const;
    mutable const ContactTracker2D* source_ = nullptr;
    int event_ = -1;
    bool flip_ = false;  // the receiver is the pair's later collider: normals turn round
    mutable int count_ = 0;
    mutable std::array<ContactPoint2D, kMaxContacts> points_{};
};

}  // namespace engine
