#pragma once
// The prompt choice shared by the children and the disguise: of the candidates a key's table
// holds, the one shown is the lowest kind, then the one farthest ahead in the owner's facing,
// then the nearest, that agrees to interact with the owner.
#include <map>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/characters/prompt_table.h"
#include "game/hud/sprite_canvas_target.h"

namespace tavlin {

using PromptsInUse = std::map<GameKeySprites, PromptHandle>;

// Drops entries whose collider is gone, then shows the chosen candidate's prompt for the key
// (the one shown already when it follows the same transform) and stores it in `inUse`; with
// nothing to show, or before the game is ready, the key's entry becomes empty.
void RecalculatePrompt(PromptTable& parameters, GameKeySprites keySprite, engine::GameObject* owner,
                       PromptsInUse& inUse);

// Lists a candidate prompt over `collider` of the given kind, at `offset` from it and drawn at
// `scale`, unless the collider is listed already.
void AddPromptCandidate(PromptTable& table, engine::Collider2D* collider, TriggerType type, engine::Vector3 offset,
                        float scale);

}  // namespace tavlin
