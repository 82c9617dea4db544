#pragma once
// The chest family: a chest or block with its open flag and the blockers its side sensors
// report, the side sensor itself, the climbable chest whose top joins a neighbour's, and the
// cart (a chest on wheels that shows its state by animation and keeps its own blockers).
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "game/core/save_state.h"

namespace tavlin {

class Animations;

class UpLedge;
class DownLedge;

class Chest : public engine::Behaviour, public ISaveState {
public:
    bool open = false;                            // the chest is open
    bool canChange = true;                        // Change may toggle it (a ladder chest clears it)
    float openTime = 0.5f;                        // length of opening or closing, seconds
    engine::Vector3 visualButtonOffset;           // the prompt over the chest, from its position
    std::string soundEventOnChestEnter;           // posted on the chest when a child gets in
    std::string soundEventOnChestExit;            // ... and when it gets out
    // Run time, index-aligned: each blocker and its side (-1 left of the sensor, +1 otherwise).
    std::vector<engine::Ref<engine::Collider2D>> blockers;
    std::vector<float> hitDirection;
    bool isNearBlock = false;                     // at least one blocker is registered

    virtual ~Chest() = default;
    virtual void Open() { open = true; }
    virtual void Close() { open = false; }
    // Toggles through the virtual slots, so that a cart animates.
    void Change();

    // Whether a blocker sits on the side `dir` (the sign of a stick value).
    bool BlockedTowards(float dir) const;

    // The record is the open flag alone; blockers fill again from the contacts.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    template <class V> void Fields(V& v) {
        v("open", open);
        v("canChange", canChange);
        v("openTime", openTime);
        v("visualButtonOffset", visualButtonOffset);
        v("soundEventOnChestEnter", soundEventOnChestEnter);
        v("soundEventOnChestExit", soundEventOnChestExit);
    }
};

// A chest's side sensor: walls, blocks, climbable chests and children that touch it become the
// chest's blockers, except a child moving that very chest.
class ChestBlocker : public engine::Behaviour {
public:
    engine::Ref<Chest> chest;  // the chest it reports to

    template <class V> void Fields(V& v) { v("chest", chest); }

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // Also called directly with a grabbing child's own collider: the child stops counting.
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

// A chest whose top joins the top of a climbable chest pushed against it: the two facing
// lower edges link, so that the children walk across; parted, each edge is its own again.
class ClimbableChest : public Chest {
public:
    template <class V> void Fields(V& v) { Chest::Fields(v); }

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    // Its colliders leave both children's prompts.
    void OnDestroy() override;

private:
    UpLedge* Top() const;
    // This chest's and the other's facing lower edges, or false when either is missing.
    bool FacingLedges(ClimbableChest& other, DownLedge*& mine, DownLedge*& theirs) const;
};

// A chest on wheels; its animated part plays "open" or "close" standing and
// {"moveOpen" or "moveClose", "chest"} while it moves. It needs no side sensor: "Block"
// colliders touching its own trigger are its blockers.
class Cart : public Chest {
public:
    engine::Vector3 pointOfEnter;   // the two entry points, from the cart's position
    engine::Vector3 pointOfEnter2;
    engine::Vector3 pointOfExit;    // where a leaving child goes; zero: nowhere
    engine::Ref<Animations> animations;

    void Open() override;
    void Close() override;
    void Start() override;
    // Blockers switched off while touching leave without an exit contact.
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    // The standing and the moving animation for the present open flag.
    void PlayIdle();
    void PlayMoving();

    template <class V> void Fields(V& v) {
        Chest::Fields(v);
        v("pointOfEnter", pointOfEnter);
        v("pointOfEnter2", pointOfEnter2);
        v("pointOfExit", pointOfExit);
        v("animations", animations);
    }

private:
    void PlayTagged(bool loop, const char* first, const char* second);
    std::string_view shownTag_;  // the tag last asked for, so each change is logged once
};

}  // namespace tavlin
