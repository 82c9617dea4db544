#pragma once
// A prompt pool as the scenes author it: the enabler, its pool and an inactive prompt template
// (with no animator, so a reset prompt goes back at once unless the test gives it one).
#include "engine/object/game_object.h"
#include "game/hud/sprite_canvas_enabler.h"
#include "game/hud/sprite_canvas_target.h"
#include "game/pools/pool.h"

namespace tavlin::test {

inline SpriteCanvasEnabler* MakePromptPool(int max = 10) {
    if (SpriteCanvasEnabler* existing = SpriteCanvasEnabler::instance()) return existing;
    engine::GameObject* root = engine::GameObject::Create("SpriteCanvasEnabler");
    engine::GameObject* prompt = engine::GameObject::Create("Prompt template");
    prompt->AddComponent<SpriteCanvasTarget>();
    prompt->SetActive(false);
    engine::GameObject* holder = engine::GameObject::Create("Prompt pool");
    auto* pool = holder->AddComponent<Pool>();
    pool->MAX = max;
    pool->pooledPrefab = prompt;
    auto* enabler = root->AddComponent<SpriteCanvasEnabler>();
    enabler->pool = pool;
    return enabler;
}

}  // namespace tavlin::test
