/*
 * Records the state of bodies, joints and colliders and applies it to the components found again
 * by id. Each constructor copies values from a live component, and each Restore does nothing when
 * its id no longer resolves. Only the body has steps that depend on one another: its type is set
 * before its motion.
 */
#include "game/save/physics_saves.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/save/record_ids.h"

namespace tavlin {

Rigidbody2DSave::Rigidbody2DSave(const engine::Rigidbody2D& body, const std::string& gosId, const std::string& id)
    : rigidbodyId(gosId, id),
      bodyType(static_cast<int>(body.bodyType())),
      velocity(body.velocity()),
      angularVelocity(body.angularVelocity()),
      freezeRotation(body.freezeRotation()) {}

void Rigidbody2DSave::Restore() {
    auto* body = Resolve<engine::Rigidbody2D>(rigidbodyId);
    if (!body) return;
    // Out-of-range types from a file fall back to dynamic rather than an invalid enum.
    body->SetBodyType(bodyType >= 0 && bodyType <= 2 ? static_cast<engine::RigidbodyType2D>(bodyType)
                                                     : engine::RigidbodyType2D::Dynamic);
    // A static body does not move, so its saved motion is skipped. The type read is the one just
    // set: a saved 2 stops here, while a saved 7 has become dynamic and goes on.
    if (body->bodyType() == engine::RigidbodyType2D::Static) return;
    body->SetVelocity(velocity);
    body->SetAngularVelocity(angularVelocity);
    body->SetFreezeRotation(freezeRotation);
}

Joint2DSave::Joint2DSave(const engine::Joint2D& joint, const std::string& gosId, const std::string& id)
    : jointId(gosId, id), enabled(joint.enabled()) {}

void Joint2DSave::Restore() {
    if (auto* joint = Resolve<engine::Joint2D>(jointId)) joint->SetEnabled(enabled);
}

ColliderSaveContainer::ColliderSaveContainer(const engine::Collider2D& col, const std::string& gosId,
                                             const std::string& id)
    : colliderID(gosId, id), cEnabled(col.enabled()), isTrigger(col.isTrigger()) {}

void ColliderSaveContainer::Restore() {
    auto* col = Resolve<engine::Collider2D>(colliderID);
    if (!col) return;
    col->SetEnabled(cEnabled);
    col->SetIsTrigger(isTrigger);
}

}  // namespace tavlin
