#pragma once

namespace tavlin {

// Registers the audio folder's components (music actions).
void RegisterAudioComponents();

}  // namespace tavlin
