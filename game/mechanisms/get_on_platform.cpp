/*
 * Answers a ledge prompt with a new boarding state, or null without an owner or when the special
 * button was used.
 */
#include "game/mechanisms/get_on_platform.h"

#include <memory>

#include "game/character_states/state_get_on_platform.h"

namespace tavlin {

ChildStatePtr GetOnPlatform::ResolveDownLedge(CharacterControler* owner, bool wasSpecialButtonUsed) {
    if (!owner || wasSpecialButtonUsed) return nullptr;
    return std::make_shared<State_GetOnPlatform>(this);
}

}  // namespace tavlin
