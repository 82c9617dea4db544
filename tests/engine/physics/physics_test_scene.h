/*
 * Gives the physics tests a fixture whose helpers create an object at a point and add a box, a
 * body or a contact log to it. Each helper returns what it made, so a test can chain calls or set
 * more on the result. Frames are run through Steps, and contacts that happen during them end up in
 * the log as text that a test can count.
 */
#pragma once
// Small builders for physics scenario tests: objects with shapes and bodies, and a component
// that writes down every contact call it gets.
#include <optional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/engine_fixture.h"

namespace engine::test {

// A plain component: contact calls reach it whether enabled or not.
class ContactLog : public Component {
public:
    // One entry per call in the order of arrival, such as "trigger enter B", where B is the name
    // of the other collider.
    std::vector<std::string> calls;
    // Filled by collision calls but not by trigger calls, so its indexes match those of calls only
    // while no trigger has been noted.
    std::vector<Collision2D> collisions;

    void OnTriggerEnter2D(Collider2D* other) override { Note("trigger enter ", other); }
    void OnTriggerStay2D(Collider2D* other) override { Note("trigger stay ", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("trigger exit ", other); }
    void OnCollisionEnter2D(const Collision2D& c) override { Note("collision enter ", c.collider, &c); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("collision stay ", c.collider, &c); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("collision exit ", c.collider, &c); }

    // Compares whole entries, so the text must include the name and the single space before it.
    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls) n += c == call;
        return n;
    }

private:
    // The name is read at once and stored as text, so the entry stays readable after the other
    // object is destroyed. The other collider must not be null.
    void Note(const char* what, Collider2D* other, const Collision2D* c = nullptr) {
        calls.push_back(what + other->name());
        if (c) collisions.push_back(*c);
    }
};

class PhysicsTest : public EngineTest {
protected:
    // Exactly one physics step per frame.
    static void Steps(int n = 1) { Step(n, 0.02f); }

    static GameObject* Object(const char* name, Vector2 at, int layer = 0) {
        GameObject* o = GameObject::Create(name);
        // Depth is set to 0; a test that needs another z sets the position again afterwards.
        o->transform()->SetPosition({at.x, at.y, 0});
        o->SetLayer(layer);
        return o;
    }
    static BoxCollider2D* Box(GameObject* o, Vector2 size, bool trigger = false) {
        auto* b = o->AddComponent<BoxCollider2D>();
        b->SetSize(size);
        b->SetIsTrigger(trigger);
        return b;
    }
    static Rigidbody2D* Body(GameObject* o, RigidbodyType2D type, float gravityScale = 1) {
        auto* b = o->AddComponent<Rigidbody2D>();
        b->SetBodyType(type);
        b->SetGravityScale(gravityScale);
        return b;
    }
    static ContactLog* Log(GameObject* o) { return o->AddComponent<ContactLog>(); }
};

}  // namespace engine::test
