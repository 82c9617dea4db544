#pragma once
// Sound banks: what each event of the game does, read from data/sound/banks/<bank>.json (the
// format is in engine/sound/README.md). The player (sound_player.h) loads and unloads them with
// the game's bank calls and runs an event's actions when it is posted.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/string_hash.h"

namespace engine {

// Picks the clip a play action sounds: a file, or a container of further nodes.
struct BankClipNode {
    enum class Kind { Clip, Random, Sequence, Switch };
    Kind kind = Kind::Clip;
    std::string file;                    // Clip
    std::vector<int> children;           // Random, Sequence: node indices
    std::string switchGroup;             // Switch: chosen by the posting object's switch
    std::vector<std::pair<std::string, int>> cases;  // switch value -> node
    int fallback = -1;                   // Switch: node for an unset or unlisted value
};

struct BankAction {
    enum class Kind { Play, Stop, SetState, Pause };
    Kind kind = Kind::Play;
    int node = -1;          // Play: root clip node
    std::string target;     // Stop: event name; SetState: group
    std::string state;      // SetState
    float fade = 0;         // Stop: seconds
    bool pause = true;      // Pause: pause (true) or resume (false) every pausable voice
};

// A curve through points (x ascending), straight between them and flat outside.
struct BankCurve {
    std::vector<std::pair<float, float>> points;
    float Evaluate(float x) const;
};

// A game parameter scaling an event's volume or pitch through a curve.
struct BankRtpc {
    std::string name;
    bool pitch = false;  // else volume
    BankCurve curve;
};

// While the global state `group` is `state`, the event's volume is scaled (0 mutes it).
struct BankStateRule {
    std::string group;
    std::string state;
    float volume = 0;
};

struct BankEvent {
    std::vector<BankAction> actions;
    std::vector<BankClipNode> nodes;
    float volume = 1;          // linear gain
    float pitch = 1;           // playback rate
    bool loop = false;
    float maxDistance = 0;     // above 0: positional, silent beyond this distance
    bool ignorePause = false;  // heard through the game's pause (menu sounds)
    std::vector<BankRtpc> rtpcs;
    std::vector<BankStateRule> states;
};

struct SoundBank {
    std::string name;
    std::vector<std::string> includes;  // banks loaded along with this one
    std::unordered_map<std::string, BankEvent, StringHash, std::equal_to<>> events;
};

// Reads a bank. Text that is not a bank object, a bank that includes itself, or one whose
// event stops itself, gives nullopt with a logged error; a bad event is one logged error
// naming the file and the key, and the rest of the bank is kept.
std::optional<SoundBank> ParseSoundBank(std::string_view text, std::string_view name, std::string_view source);

}  // namespace engine
