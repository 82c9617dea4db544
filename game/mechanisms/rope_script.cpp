/*
 * Runs a line of hinged nodes from a flying hook to the player object. setVelocity has to come
 * first: it creates the carrier body, sets the player and starts the list with the hook alone.
 * After that Update walks the list each frame, calling InsertAfter on long spans and RemoveAfter
 * on short ones, and passes the node positions to the line renderer. Both keep lastNode as the
 * node tied to the player, and OnTriggerEnter2D attaches items to the hook.
 */
#include "game/mechanisms/rope_script.h"

#include "engine/core/log.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/prefab.h"
#include "game/characters/character_controler.h"
#include "game/characters/vertical_movement.h"

namespace tavlin {

namespace {

engine::Vector2 RopeScriptAt(const engine::GameObject* go) {
    engine::Vector3 p = go->transform()->position();
    return {p.x, p.y};
}

// Ties `node`'s hinge to the centre of `farEnd`'s body.
void RopeScriptTie(engine::GameObject* node, engine::GameObject* farEnd) {
    auto* hinge = node->GetComponent<engine::HingeJoint2D>();
    if (!hinge) return;
    hinge->SetAutoConfigureConnectedAnchor(false);
    // A null far end leaves the hinge without a connected body.
    hinge->SetConnectedBody(farEnd ? farEnd->GetComponent<engine::Rigidbody2D>() : nullptr);
    hinge->SetConnectedAnchor({0, 0});
}

}  // namespace

void RopeScript::setVelocity(engine::Vector2 v) {
    // When no child is being controlled, the player set earlier stays.
    if (CharacterControler* child = CharacterControler::currentlyControlling()) player = child->gameObject();
    engine::GameObject* carrier = engine::GameObject::Create("RigidBodyWedka");
    thisParent = carrier;
    int layer = engine::BuildSettings::NameToLayer("Rod");
    // A negative index means the layer name was not found, and the carrier then keeps its default
    // layer.
    if (layer >= 0) carrier->SetLayer(layer);
    carrier->transform()->SetPosition(transform()->position());
    // Parenting without keeping the world position and then zeroing the local one puts the hook
    // exactly on the carrier, which moves it from here on.
    transform()->SetParent(carrier->transform(), false);
    transform()->SetLocalPosition({0, 0, 0});
    auto* body = carrier->AddComponent<engine::Rigidbody2D>();
    body->SetSharedMaterial(hookmaterial);
    auto* circle = carrier->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.1f);
    circle->SetSharedMaterial(hookmaterial);
    body->SetVelocity(v);
    body->SetGravityScale(5);
    body->SetFreezeRotation(true);
    rb = body;
    // The hook is the only node at first, so it is both the first and the last.
    lastNode = gameObject();
    // The node nearest the child holds the child's body.
    RopeScriptTie(gameObject(), player.get());
    list.clear();
    list.push_back(gameObject());
    pointsParent = engine::GameObject::Create("WedkaRodzicPunktow");
}

void RopeScript::addVelocity(engine::Vector2 v) {
    if (!thisParent) return;
    rb = thisParent->GetComponent<engine::Rigidbody2D>();
    if (rb) rb->SetVelocity(rb->velocity() + v);
}

// Splits the span after node i with a copy of the template at its middle. At kMaxNodes, or with an
// unusable template, it logs once and leaves the line unchanged.
void RopeScript::InsertAfter(size_t i, engine::GameObject* farEnd) {
    if (list.size() >= kMaxNodes) {
        if (!reportedNodes_) {
            reportedNodes_ = true;
            engine::Log::Error(std::string("RopeScript on '") + gameObject()->name() + "': the line holds " +
                               std::to_string(kMaxNodes) + " nodes; it gets no more");
        }
        return;
    }
    if (nodeTemplate && engine::CopyHoldsCopier(nodeTemplate.get(), gameObject())) {
        if (!reportedTemplate_) {
            reportedTemplate_ = true;
            engine::Log::Error(std::string("RopeScript on '") + gameObject()->name() +
                               "': the node template holds the line itself; no node is made");
        }
        return;
    }
    engine::GameObject* node = list[i].get();
    // For a node at x = 0 and a far end at x = 0.8, the copy is placed at 0.4.
    engine::Vector2 mid = (RopeScriptAt(node) + RopeScriptAt(farEnd)) * 0.5f;
    engine::GameObject* copy =
        nodeTemplate ? engine::Instantiate(nodeTemplate.get(), {mid.x, mid.y, 0}, engine::Quaternion::identity(),
                                           pointsParent ? pointsParent->transform() : nullptr, true)
                     : nullptr;
    if (!copy || !copy->GetComponent<engine::Rigidbody2D>()) {
        if (!reportedTemplate_) {
            reportedTemplate_ = true;
            engine::Log::Error(std::string("RopeScript on '") + gameObject()->name() +
                               "': the node template has no 2D body");
        }
        if (copy) engine::DestroyNow(copy);
        return;
    }
    if (!copy->activeSelf()) copy->SetActive(true);
    // The near node now holds the copy and the copy holds the far end, so the line stays joined.
    if (auto* hinge = node->GetComponent<engine::HingeJoint2D>())
        hinge->SetConnectedBody(copy->GetComponent<engine::Rigidbody2D>());
    RopeScriptTie(copy, farEnd);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, copy);
    // A copy placed next to the player takes over as the last node.
    if (node == lastNode.get()) lastNode = copy;
}

// The caller must make sure that a node follows i; Update does so by skipping the last node.
void RopeScript::RemoveAfter(size_t i) {
    engine::GameObject* node = list[i].get();
    engine::GameObject* next = list[i + 1].get();
    engine::GameObject* farEnd;
    // With the last node going, node i becomes the last and is tied to the player instead of to a
    // further node.
    if (next == lastNode.get()) {
        farEnd = player.get();
        lastNode = node;
    } else {
        farEnd = list[i + 2].get();
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    if (next) engine::DestroyNow(next);
    RopeScriptTie(node, farEnd);
}

void RopeScript::Update() {
    if (list.empty() || !player) return;
    // Written as a negation so that a NaN, which fails every comparison, is replaced too.
    if (!(maxDistance >= kMinSpan)) {
        // Every span would be split again, and its halves, without end.
        engine::Log::Error(std::string("RopeScript on '") + gameObject()->name() + "': maxDistance " +
                           std::to_string(maxDistance) + " is below " + std::to_string(kMinSpan) + "; using " +
                           std::to_string(kMinSpan));
        maxDistance = kMinSpan;
    }
    auto* line = GetComponentInChildren<engine::LineRenderer>();
    points_.clear();
    // The size is read again on each pass, so a new node is visited in the same frame. With a
    // limit of 0.5 and a single span of 2, a node goes in at 1 and another at 1.5; the first span,
    // now 1 long, is split on the next frame.
    for (size_t i = 0; i < list.size(); ++i) {
        engine::GameObject* node = list[i].get();
        if (!node) break;
        const bool isLast = node == lastNode.get();
        // Stops when the list ends without meeting lastNode, since there is no next node to
        // measure to.
        if (!isLast && i + 1 >= list.size()) break;
        engine::GameObject* farEnd = isLast ? player.get() : list[i + 1].get();
        if (!farEnd) break;
        float d = engine::Vector2::Distance(RopeScriptAt(node), RopeScriptAt(farEnd));
        // The removal test needs i > 0, so the node directly after the hook is kept however short
        // its span.
        if (d > maxDistance)
            InsertAfter(i, farEnd);
        else if (i > 0 && !isLast && d < minDistance)
            RemoveAfter(i);
        points_.push_back(node->transform()->position());
    }
    // The points are the nodes alone; the player's own position is not among them.
    if (line) line->SetPositions(points_);
}

// Touching ground only sets a flag, while an item is parented to the hook and moved onto it.
void RopeScript::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    if (go->CompareTag("Ground")) groundAlreadyHit = true;
    if (!go->CompareTag("Item")) return;
    go->transform()->SetParent(transform(), true);
    go->transform()->SetPosition(transform()->position());
    item = go;
    if (auto* walk = go->GetComponent<VerticalMovement>()) walk->SetEnabled(false);
    // A kinematic body is not driven by gravity or forces, so the item follows the hook instead of
    // falling away.
    if (auto* body = go->GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

}  // namespace tavlin
