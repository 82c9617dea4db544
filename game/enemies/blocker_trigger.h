#pragma once
// BlockerTrigger: the trigger in front of an enemy that blocks a passage or waits for a bribe.
// It tells the enemy's block or bribe state whether a child stands in front of it and whether
// that child holds the wanted item. A child that leaves while the enemy neither blocks nor takes
// a bribe stays listed until it leaves once more while the enemy does.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class CharacterControler;

class BlockerTrigger : public engine::Behaviour {
public:
    std::vector<engine::Ref<CharacterControler>> list;  // children inside while the enemy blocks or takes a bribe

    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    bool Lists(const CharacterControler* child) const;
};

}  // namespace tavlin
