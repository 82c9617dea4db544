/*
 * Declares three independent records, one each for a 2D body, a joint and a collider. Each pairs
 * the component's id with the values to put back, is filled from a live component by its second
 * constructor, and lists its fields for the save visitor in SaveFields. No record keeps a pointer
 * to its component, so forward declarations of the engine classes are enough here.
 */
#pragma once
// Records of 2D physics: bodies, joints and colliders.
//   Rigidbody2DSave: rigidbodyId, bodyType, velocity, angularVelocity, freezeRotation
//   Joint2DSave: jointId, enabled
//   ColliderSaveContainer: colliderID, cEnabled, isTrigger
#include <string>

#include "engine/math/vector2.h"
#include "game/save/save_record.h"
#include "game/save/save_restorable.h"
#include "game/save/string_touple.h"

namespace engine {
class Rigidbody2D;
class Joint2D;
class Collider2D;
}  // namespace engine

namespace tavlin {

struct Rigidbody2DSave : ISaveRestorable {
    StringTouple rigidbodyId;
    // Held as a plain number, so a file can carry any value; Restore checks the range before
    // turning it into the engine's enum.
    int bodyType = 0;  // 0 dynamic, 1 kinematic, 2 static
    engine::Vector2 velocity;
    float angularVelocity = 0;
    bool freezeRotation = false;

    Rigidbody2DSave() = default;
    Rigidbody2DSave(const engine::Rigidbody2D& body, const std::string& gosId, const std::string& id);

    template <class V> void SaveFields(V& v) {
        v("rigidbodyId", rigidbodyId);
        v("bodyType", bodyType);
        v("velocity", velocity);
        v("angularVelocity", angularVelocity);
        v("freezeRotation", freezeRotation);
    }
    void Restore() override;
    const char* className() const override { return "Rigidbody2DSave"; }
};

// Only the enabled flag is kept; a restore leaves the joint's other settings as they are.
struct Joint2DSave : ISaveRestorable {
    StringTouple jointId;
    bool enabled = false;

    Joint2DSave() = default;
    Joint2DSave(const engine::Joint2D& joint, const std::string& gosId, const std::string& id);

    template <class V> void SaveFields(V& v) {
        v("jointId", jointId);
        v("enabled", enabled);
    }
    void Restore() override;
    const char* className() const override { return "Joint2DSave"; }
};

struct ColliderSaveContainer : ISaveRestorable {
    StringTouple colliderID;
    bool cEnabled = false;
    bool isTrigger = false;

    ColliderSaveContainer() = default;
    ColliderSaveContainer(const engine::Collider2D& col, const std::string& gosId, const std::string& id);

    template <class V> void SaveFields(V& v) {
        v("colliderID", colliderID);
        v("cEnabled", cEnabled);
        v("isTrigger", isTrigger);
    }
    void Restore() override;
    const char* className() const override { return "ColliderSaveContainer"; }
};

}  // namespace tavlin
