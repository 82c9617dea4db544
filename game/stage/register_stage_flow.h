#pragma once
namespace tavlin {
// The stage flow's components: the achievement and extras keepers that the game-flow
// actions report to.
void RegisterStageFlowComponents();
}  // namespace tavlin
