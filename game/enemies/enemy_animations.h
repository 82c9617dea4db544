#pragma once
// How the enemy states find and play their animations: by tag or by a set of tags in the
// enemy's container, through a request made once and handed again as often as needed.
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

#include "game/characters/animation_params.h"
#include "game/characters/animations_container.h"
#include "game/core/state_machine.h"

namespace tavlin {

class EnemyController;

AnimRecord FindEnemyAnimation(const EnemyController& enemy, std::string_view tag);
AnimRecord FindEnemyAnimation(const EnemyController& enemy, std::span<const TagRef> tags);
// A request for the record (none without one) with these flags; the rest as defaulted.
AnimationRequest EnemyAnimationRequest(AnimRecord record, bool loop, bool force);
// Makes `kept` such a request (none without a record), reusing its object and the storage of
// its callback lists while nothing else holds it: what it was asked before is all forgotten.
void RenewEnemyAnimationRequest(AnimationRequest& kept, AnimRecord record, bool loop, bool force);
// Hands the request to the enemy's animation layer; nothing without a layer or record.
void PlayEnemyAnimation(EnemyController& enemy, const AnimationRequest& request);
// A callback for every run that does `then` only while `state` is the enemy's current state:
// an animation that outlives the state it was played for changes nothing.
AnimationCallbackPtr WhileEnemyState(EnemyController& enemy, const State<EnemyController>* state,
                                     std::function<void(EnemyController&)> then);

}  // namespace tavlin
