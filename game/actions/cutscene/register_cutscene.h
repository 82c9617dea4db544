#pragma once

namespace tavlin {

// The keyed-cutscene components, the cutscene actions and the timeline clips that call into
// the game.
void RegisterCutsceneComponents();

}  // namespace tavlin
