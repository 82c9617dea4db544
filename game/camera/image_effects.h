#pragma once
// The full-screen image effects that checkpoints know by kind. Their settings are the
// effect's named settings ("intensity", "blur", ...); the window does not draw them yet.
#include "engine/render/image_effect.h"

namespace tavlin {

// Vignette with chromatic aberration; its settings come back at a checkpoint restore.
class VignetteAndChromaticAberration : public engine::ImageEffect {};

// A colour-lookup grade; the dimming action switches the one on its camera and those beside
// the light passes.
class ColorCorrectionLookup : public engine::ImageEffect {};

// The three post-processing effects that follow the player's post-processing option rather
// than their saved enabled flag.
class ChannelShift : public engine::ImageEffect {};
class NoiseAndGrain : public engine::ImageEffect {};
class NoiseAndScratches : public engine::ImageEffect {};

}  // namespace tavlin
