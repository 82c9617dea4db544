#include "game/save/checkpoint_children.h"

#include "game/characters/character_controler.h"

namespace tavlin {
namespace {
engine::GameObject* ObjectOf(const CharacterControler* c) { return c ? c->gameObject() : nullptr; }
}  // namespace

engine::GameObject* CheckpointBoy() { return ObjectOf(CharacterControler::boy.get()); }
engine::GameObject* CheckpointGirl() { return ObjectOf(CharacterControler::girl.get()); }
engine::GameObject* CheckpointControlledChild() { return ObjectOf(CharacterControler::currentlyControlling()); }

// The camera rig and the disguise are not in the game yet; of the always-saved kinds only the
// children are found.
std::vector<engine::GameObject*> AlwaysSavedObjects() {
    std::vector<engine::GameObject*> objects;
    for (CharacterControler* child : engine::FindObjectsOfType<CharacterControler>()) objects.push_back(child->gameObject());
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    if (objects.empty() && boy && girl) objects = {girl->gameObject(), boy->gameObject()};
    return objects;
}

}  // namespace tavlin
