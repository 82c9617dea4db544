#pragma once
// What the climbing states share: their animation requests by tags, the follow camera on the
// hip bone during a multi-part move, and the drop shadow.
#include <initializer_list>

#include "game/character_states/child_animation.h"

namespace tavlin {

class CharacterControler;

struct LadderAnim {
    bool loop = false;
    bool transitive = true;
    bool zeroMix = false;
    bool endOnHip = false;
};

// A request for the first record with every tag, or none when the table has none.
AnimationRequest LadderRequest(const CharacterControler& c, std::initializer_list<TagRef> tags, LadderAnim how);
// Plays a request made earlier; nothing for none.
void PlayLadder(CharacterControler& c, const AnimationRequest& request);
// The leading camera follows the child's hip bone (on), or the child again (off).
void AimCameraAtHip(CharacterControler& c, bool on);
// Shows or hides the child's drop shadow.
void ShowLadderShadow(CharacterControler& c, bool show);

}  // namespace tavlin
