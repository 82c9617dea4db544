/*
 * Gives the checkpoint code null-tolerant access to the children, stops their routines, and
 * collects the objects that go into each save. The order of that collection matters, since records
 * are restored in a fixed sequence of rigs, children and disguise.
 */
#include "game/save/checkpoint_children.h"

#include "game/camera/trip_camera.h"
#include "game/characters/character_controler.h"
#include "game/characters/disguise_controller.h"

namespace tavlin {
namespace {
engine::GameObject* ObjectOf(const CharacterControler* c) { return c ? c->gameObject() : nullptr; }
}  // namespace

engine::GameObject* CheckpointBoy() { return ObjectOf(CharacterControler::boy.get()); }
engine::GameObject* CheckpointGirl() { return ObjectOf(CharacterControler::girl.get()); }
engine::GameObject* CheckpointControlledChild() { return ObjectOf(CharacterControler::currentlyControlling()); }

void StopCheckpointChildrenRoutines() {
    // Inactive components are included, and a child that does not exist is skipped.
    for (engine::GameObject* child : {CheckpointBoy(), CheckpointGirl()})
        if (child)
            for (engine::Behaviour* b : child->GetComponentsInChildren<engine::Behaviour>(true)) b->StopOtherRoutines();
}

// The always-saved kinds in their order: camera rigs, the children, then the disguise (its
// restore hides the children restored before it when it is worn).
std::vector<engine::GameObject*> AlwaysSavedObjects() {
    std::vector<engine::GameObject*> objects;
    for (TripCamera* rig : engine::FindObjectsOfType<TripCamera>()) objects.push_back(rig->gameObject());
    // Marks where the children begin. With 2 rigs, a size still at 2 after the next loop means the
    // search found no child, and the two static references are used instead, girl first; both must
    // be set.
    const size_t rigs = objects.size();
    for (CharacterControler* child : engine::FindObjectsOfType<CharacterControler>()) objects.push_back(child->gameObject());
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    if (objects.size() == rigs && boy && girl) {
        objects.push_back(girl->gameObject());
        objects.push_back(boy->gameObject());
    }
    for (DisguiseController* disguise : engine::FindObjectsOfType<DisguiseController>())
        objects.push_back(disguise->gameObject());
    return objects;
}

}  // namespace tavlin
