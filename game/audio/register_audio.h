#pragma once

namespace tavlin {

// Registers the sound-side components by their class names.
void RegisterAudioComponents();

}  // namespace tavlin
