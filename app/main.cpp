// tavlin: runs a game data folder from scene 0, headless or in a window.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>

#include "app/runner.h"
#include "game/save/assign_ids.h"

// SDL's video start-up under a display leaves one block of libdbus behind, which is not ours
// (read only by the leak checker of sanitizer builds).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {
// A count or index: digits only, 0 up to what an int holds (CLI11's own check prints the
// range of a double).
const CLI::Validator kWholeNumber(
    [](std::string& text) -> std::string {
        bool digits = !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string::npos;
        if (digits && std::stoll(text) <= std::numeric_limits<int>::max()) return {};
        return "'" + text + "' is not a whole number from 0 to " + std::to_string(std::numeric_limits<int>::max());
    },
    "N");
}  // namespace

int main(int argc, char** argv) {
    tavlin::app::RunOptions options;
    CLI::App cli{"Tavlin: runs the game from its data folder"};
    cli.add_option("--data", options.dataDir, "game data folder")->check(CLI::ExistingDirectory);
    cli.add_option("--persistent", options.persistentDir, "folder for saves and settings");
    cli.add_option("--frames", options.frames, "frames to run, then quit (0 runs until quit)")->check(kWholeNumber);
    cli.add_option("--scene", options.scene, "build index of the scene to start from")->check(kWholeNumber);
    cli.add_option("--checkpoint", options.checkpoint, "checkpoint to start the scene from")->check(kWholeNumber);
    cli.add_flag("--new-game", options.newGame,
                 "from scene 0, start a new game through the stage loader (loading screen, prompt)")
        ->excludes("--scene");
    cli.add_flag("--save-baseline", options.saveBaseline,
                 "with --scene: write the baseline saves of the stage's checkpoints (or of --checkpoint) into "
                 "<data>/StreamingAssets/SAVES/, then exit")
        ->needs("--scene");
    cli.add_option("--input", options.inputFile, "scripted input file, one record per frame")->check(CLI::ExistingFile);
    std::string assignIds;
    cli.add_option("--assign-ids", assignIds, "give every object and component of a scene file an id, then exit")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", options.screenshot, "write the last frame as a PNG file");
    cli.add_flag("--log-sound", options.logSound, "print every sound-engine call, one per line");
    cli.add_option("--record-audio", options.recordAudio,
                   "write what is heard as a WAV file (16-bit stereo, 48 kHz), on the game clock");
    cli.add_flag("--headless", options.headless, "run without a window");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }
    if (!assignIds.empty()) return tavlin::AssignMissingIds(assignIds);
    if (options.checkpoint > 0 && options.scene == 0) {
        std::cerr << "--checkpoint needs --scene: checkpoints belong to a stage\n";
        return 2;
    }
    return tavlin::app::Run(options);
}
