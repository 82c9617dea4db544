#pragma once
// The baseline files of a stage's checkpoints, written from the running stage through the
// authoring save (CheckpointData::SaveState) into <streamed assets>/SAVES/. For each checkpoint
// the stage is posed as a player reaches it: the two children stand at the checkpoint's
// position (the girl kBaselineSpacing to its left, the boy as far to its right, both at its
// height), the main camera is centred on it, and the triggers of this checkpoint and of every
// lower one count as used.
namespace tavlin {

constexpr float kBaselineSpacing = 0.6f;

// Writes the baseline of checkpoint `checkpoint` of the loaded stage, or of every checkpoint
// above 0 when it is 0. Returns the number of files written; -1 (logged) when the stage has no
// such checkpoint, no children or no reference table, or a file could not be written.
int WriteBaselineSaves(int checkpoint);

}  // namespace tavlin
