#pragma once
#include <string>

namespace tavlin::app {

struct RunOptions {
    std::string dataDir = "data";
    std::string persistentDir;  // default: $XDG_DATA_HOME/tavlin or ~/.local/share/tavlin
    int frames = 0;
    int scene = 0;
    int checkpoint = 0;
    bool newGame = false;  // start a new game from scene 0 through the stage loader
    bool headless = false;
    std::string screenshot;  // write the last frame as PNG
    bool logSound = false;  // print every sound-engine call
    std::string recordAudio;  // write the mixed sound as a WAV file, on the game clock
    std::string inputFile;  // scripted input, one record per frame
    // With scene: write the baseline saves of that stage's checkpoints (only `checkpoint` when
    // it is above 0) into <data>/StreamingAssets/SAVES/, then quit.
    bool saveBaseline = false;
};

// 0 on success (also when stopped by Ctrl-C or SIGTERM), 1 when the data cannot be loaded,
// the screenshot or the audio recording cannot be written, the settings cannot be saved or a baseline save cannot be
// written, 2 for a scene number the build settings do not have.
int Run(const RunOptions& options);

}  // namespace tavlin::app
