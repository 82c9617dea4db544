#pragma once
// RopeScript: the fishing line. Cast, the hook flies on a body of its own; a chain of small
// jointed nodes runs from it to the child, gaining a node where a span stretches and losing one
// where it slackens, drawn as one line. It hooks the items it touches and notes the ground.
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace tavlin {

class RopeScript : public engine::Behaviour {
public:
    // The shortest span a line may keep between nodes (metres), and the most nodes it holds.
    static constexpr float kMinSpan = 0.05f;
    static constexpr size_t kMaxNodes = 512;

    float maxDistance = 0.5f;  // a longer span gets a node in its middle
    float minDistance = 0.2f;  // a shorter span loses its far node
    engine::Ref<engine::GameObject> nodeTemplate;
    engine::PhysicsMaterial2D hookmaterial;
    engine::Ref<engine::GameObject> player;  // the line's far end
    std::vector<engine::Ref<engine::GameObject>> list;  // from the hook (0) toward the child
    engine::Ref<engine::GameObject> lastNode;
    engine::Ref<engine::GameObject> thisParent;    // the flying body carrying the hook
    engine::Ref<engine::GameObject> pointsParent;  // parent of the nodes
    engine::Ref<engine::Rigidbody2D> rb;
    bool groundAlreadyHit = false;
    engine::Ref<engine::GameObject> item;  // the hooked item

    template <class V> void Fields(V& v) {
        v("maxDistance", maxDistance);
        v("minDistance", minDistance);
        v("nodeTemplate", nodeTemplate);
        v("hookmaterial", hookmaterial);
        v("player", player);
        v("list", list);
        v("lastNode", lastNode);
        v("thisParent", thisParent);
        v("pointsParent", pointsParent);
        v("rb", rb);
        v("groundAlreadyHit", groundAlreadyHit);
        v("item", item);
    }

    // The cast, from the child being controlled.
    void setVelocity(engine::Vector2 v);
    // Reeling: adds to the hook's velocity.
    void addVelocity(engine::Vector2 v);

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void InsertAfter(size_t i, engine::GameObject* farEnd);
    void RemoveAfter(size_t i);

    std::vector<engine::Vector3> points_;
    bool reportedTemplate_ = false;
    bool reportedNodes_ = false;
};

}  // namespace tavlin
