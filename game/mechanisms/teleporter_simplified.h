#pragma once
// Teleporter_Simplified: a teleporter as the prompts see it. An instant one takes the child at
// contact; otherwise the up or the down key (by `useUpArrow`) shows its prompt.
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class CharacterControler;
class GameplayAction;

class Teleporter_Simplified : public engine::Behaviour {
public:
    bool teleportInstantly = false;
    bool useUpArrow = false;
    engine::Vector3 visualButtonOffset;
    bool teleporterOpen = true;                    // the passage may be used now
    engine::Ref<GameplayAction> onTeleporterClosed;  // fired at a child that finds it closed
    engine::Ref<Teleporter_Simplified> other;        // the linked end
    engine::Vector3 exit_offset;                     // where one comes out, from the other end
    bool canMoveWithChest = false;                   // a held object may be taken through

    // Whether the passage is open; a closed one fires `onTeleporterClosed` with the child.
    bool CheckTeleporterOpen(CharacterControler* owner);
};

}  // namespace tavlin
