#pragma once
// What the climbing states share: their animation requests by tags, the follow camera on the
// hip bone during a multi-part move, and the drop shadow.
#include <initializer_list>

#include "engine/animation/tween.h"
#include "engine/math/vector3.h"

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
// The length in seconds of the request's animation on the child's skeleton; 0 without one.
float AnimationLength(const CharacterControler& c, const AnimationRequest& request);
// Plays one part of a move that a finish callback drives on. False when nothing would call
// back (no request, no layer, a refused request, or an animation without length), so the
// caller goes on at once instead of stalling.
bool PlayMovePart(CharacterControler& c, const AnimationRequest& request);
// Whether the child's animation layer can carry root motion at all.
bool HasRootMotion(const CharacterControler& c);

// The jump part of a three-part climb: played slowed down by `slowDown` while a linear tween
// carries the child to `to` over the part's slowed length (`move`, killed first). False when
// the part did not play: the child is then put at `to` at once.
bool PlayJumpPart(CharacterControler& c, const AnimationRequest& jump, engine::Vector3 to, float slowDown,
                  engine::TweenId& move);
// The end part at normal speed; without root motion a tween carries the end movement to
// `target`. False when the part did not play: the child is then put at `target` at once.
bool PlayEndPart(CharacterControler& c, const AnimationRequest& end, engine::Vector3 target, bool endMoves,
                 engine::TweenId& move);
// Kills a move tween of those parts, if any.
void KillMoveTween(engine::TweenId& move);

}  // namespace tavlin
