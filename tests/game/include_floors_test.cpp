// The floors of game/ (docs/architecture.md): every include points to the same floor or a lower
// one. The table below is that document's table; a file the table does not place is an error
// too, so a new folder gets its floor before it grows includes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tavlin {
namespace {

struct IncludeFloorRule {
    std::string prefix;  // a path under the source root; the longest matching prefix wins
    int floor;           // higher numbers are higher floors
};

constexpr int kIncludeFloorRegistration = 7;  // registration and the root
constexpr int kIncludeFloorTop = 6;           // stage, actions, ui, debug (and the root's header)
constexpr int kIncludeFloorGathering = 5;     // save's checkpoint gathering
constexpr int kIncludeFloorSubsystem = 4;     // the subsystems
constexpr int kIncludeFloorBase = 3;          // scripting's action base and trigger bus, save's record base
constexpr int kIncludeFloorOverlay = 2;       // hud, achievements, text
constexpr int kIncludeFloorLowest = 1;        // core, input, pools, audio

const char* IncludeFloorName(int floor) {
    switch (floor) {
        case kIncludeFloorRegistration: return "registration and root";
        case kIncludeFloorTop: return "stage, actions, ui, debug";
        case kIncludeFloorGathering: return "checkpoint gathering";
        case kIncludeFloorSubsystem: return "subsystems";
        case kIncludeFloorBase: return "action base, trigger bus, record base";
        case kIncludeFloorOverlay: return "hud, achievements, text";
        case kIncludeFloorLowest: return "core, input, pools, audio";
    }
    return "?";
}

const std::vector<IncludeFloorRule> kIncludeFloors = {
    {"game/registration.", kIncludeFloorRegistration},
    {"game/tavlin_game.cpp", kIncludeFloorRegistration},
    {"game/tavlin_game.h", kIncludeFloorTop},
    {"game/stage/", kIncludeFloorTop},
    {"game/actions/", kIncludeFloorTop},
    {"game/ui/", kIncludeFloorTop},
    {"game/debug/", kIncludeFloorTop},
    {"game/scripting/game_flow_actions.", kIncludeFloorTop},
    {"game/save/", kIncludeFloorGathering},
    {"game/characters/", kIncludeFloorSubsystem},
    {"game/character_states/", kIncludeFloorSubsystem},
    {"game/camera/", kIncludeFloorSubsystem},
    {"game/enemies/", kIncludeFloorSubsystem},
    {"game/mechanisms/", kIncludeFloorSubsystem},
    {"game/minigames/", kIncludeFloorSubsystem},
    {"game/rides/", kIncludeFloorSubsystem},
    {"game/scripting/", kIncludeFloorSubsystem},
    {"game/debug/debug_gui_registration.h", kIncludeFloorSubsystem},
    {"game/audio/sound_triggers.", kIncludeFloorTop},
    {"game/audio/music_actions.", kIncludeFloorSubsystem},
    {"game/audio/sound_actions.", kIncludeFloorSubsystem},
    {"game/audio/ambient_zone.", kIncludeFloorSubsystem},
    {"game/audio/footstep_sound.", kIncludeFloorSubsystem},
    {"game/audio/sound_zone.", kIncludeFloorSubsystem},
    {"game/audio/set_surface_type.", kIncludeFloorSubsystem},
    {"game/input/mobile_input_button_sets.cpp", kIncludeFloorSubsystem},
    {"game/scripting/gameplay_action.", kIncludeFloorBase},
    {"game/scripting/gameplay_action_save_data.", kIncludeFloorBase},
    {"game/scripting/trigger_events_dispatcher.", kIncludeFloorBase},
    {"game/scripting/trigger_subscription.h", kIncludeFloorBase},
    {"game/scripting/trigger_data.h", kIncludeFloorBase},
    {"game/pools/simple_poolable.", kIncludeFloorBase},
    {"game/pools/copy_poolable.", kIncludeFloorBase},
    {"game/save/save_record.h", kIncludeFloorBase},
    {"game/save/save_restorable.h", kIncludeFloorBase},
    {"game/save/record_ids.h", kIncludeFloorBase},
    {"game/save/touple.h", kIncludeFloorBase},
    {"game/save/string_touple.", kIncludeFloorBase},
    {"game/save/guid_touple.", kIncludeFloorBase},
    {"game/save/mono_guid.", kIncludeFloorBase},
    {"game/save/serializable_vector.", kIncludeFloorBase},
    {"game/save/reference_table.", kIncludeFloorBase},
    {"game/save/save_reference_dictionary.h", kIncludeFloorBase},
    {"game/save/game_object_save.", kIncludeFloorBase},
    {"game/hud/", kIncludeFloorOverlay},
    {"game/achievements/", kIncludeFloorOverlay},
    {"game/text/", kIncludeFloorOverlay},
    {"game/core/", kIncludeFloorLowest},
    {"game/input/", kIncludeFloorLowest},
    {"game/pools/", kIncludeFloorLowest},
    {"game/audio/", kIncludeFloorLowest},
};

// A state (or machine) and the gameplay action that starts it and hears back from it are one
// unit: it holds the action and reports to it. These includes climb by design.
const std::set<std::pair<std::string, std::string>> kIncludeFloorUnits = {
    {"game/character_states/state_handle.cpp", "game/actions/button_actions.h"},
    {"game/character_states/state_handle_once.cpp", "game/actions/button_actions.h"},
    {"game/character_states/state_move_two_levers.cpp", "game/actions/lever_actions.h"},
    {"game/character_states/state_turn_wheel.h", "game/actions/wheel_actions.h"},
    {"game/character_states/state_pick_up_extra.cpp", "game/actions/item_actions.h"},
    {"game/character_states/state_stop_to_remove_input.cpp", "game/actions/input_control_actions.h"},
    {"game/character_states/state_wait_for_button.h", "game/actions/ga_player_2player_button.h"},
    {"game/character_states/state_wait_for_button.cpp", "game/actions/ga_player_2player_button.h"},
    {"game/characters/character_contacts.cpp", "game/actions/ga_player_2player_button.h"},
    {"game/minigames/tlok.h", "game/actions/ga_player_2player_button.h"},
    {"game/minigames/tlok.cpp", "game/actions/ga_player_2player_button.h"},
    {"game/character_states/game_over_states.cpp", "game/actions/ga_burn_doll.h"},
    {"game/enemies/drones/drone_attack_states.cpp", "game/actions/ga_burn_doll.h"},
    {"game/camera/vertical_offset_change.cpp", "game/actions/scale_order_actions.h"},
    {"game/mechanisms/tunel_break_section.cpp", "game/actions/ga_move_object.h"},
    // The minigames and the actions that start them and hear back from them.
    {"game/minigames/phone_minigame.cpp", "game/actions/minigame_starters.h"},
    {"game/minigames/state_solve_phone.cpp", "game/actions/minigame_starters.h"},
    {"game/minigames/state_solve_gravity_pad.cpp", "game/actions/minigame_starters.h"},
    {"game/minigames/robot_belly.cpp", "game/actions/minigame_starters.h"},
    {"game/character_states/state_solve_belly.cpp", "game/actions/minigame_starters.h"},
    // The keypad tells a first wrong try by its confirm action being the tutorial-text change.
    {"game/minigames/key_pad.cpp", "game/actions/screen_actions.h"},
    // The scooter chase and what acts on it read the lane permissions, focus and scene objects
    // of the action that started it.
    {"game/rides/state_bike.cpp", "game/actions/ga_get_on_bike.h"},
    {"game/rides/bike_props.cpp", "game/actions/ga_get_on_bike.h"},
    {"game/rides/bike_obstacles.cpp", "game/actions/ga_get_on_bike.h"},
};

// Within the lowest floor, core/ reaches input/ only for the input records the back-button
// helper reads.
const std::set<std::string> kIncludeFloorsCoreReaches = {
    "game/input/game_input_event.h",
    "game/input/input_manager.h",
};

// The floor of a path under the source root, or 0 when the table does not place it.
int IncludeFloorOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (name.rfind("register_", 0) == 0 && path.size() > 4 && path.compare(path.size() - 4, 4, ".cpp") == 0)
        return kIncludeFloorRegistration;
    size_t best = 0;
    int floor = 0;
    for (const IncludeFloorRule& rule : kIncludeFloors) {
        if (path.rfind(rule.prefix, 0) == 0 && rule.prefix.size() > best) {
            best = rule.prefix.size();
            floor = rule.floor;
        }
    }
    return floor;
}

// The quoted path of an include line, or nothing. (A plain scan: std::regex draws a false
// maybe-uninitialized warning from GCC in the sanitizer build.)
std::string FloorsIncludedPath(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return {};
    size_t end = line.find('"', i + 1);
    return end == std::string::npos ? std::string{} : line.substr(i + 1, end - i - 1);
}

// Every include of game/ under `root` that climbs, and every file the table does not place,
// one line each: "file:line includes target: from floor (n) up to floor (m)".
std::vector<std::string> IncludesPointingUp(const std::filesystem::path& root) {
    std::vector<std::string> found;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "game")) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        const int from = IncludeFloorOf(file);
        if (from == 0) {
            found.push_back(file + ": no floor in the table");
            continue;
        }
        std::ifstream in(root / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string target = FloorsIncludedPath(line);
            if (target.rfind("game/", 0) != 0) continue;
            const std::string where = file + ":" + std::to_string(number) + " includes " + target;
            const int to = IncludeFloorOf(target);
            if (to == 0) {
                found.push_back(where + ": no floor in the table");
            } else if (to > from && !kIncludeFloorUnits.count({file, target})) {
                found.push_back(where + ": from " + IncludeFloorName(from) + " (" + std::to_string(from) + ") up to " +
                                IncludeFloorName(to) + " (" + std::to_string(to) + ")");
            } else if (file.rfind("game/core/", 0) == 0 && target.rfind("game/core/", 0) != 0 &&
                       !kIncludeFloorsCoreReaches.count(target)) {
                found.push_back(where + ": core reaches outside itself");
            }
        }
    }
    return found;
}

std::string IncludeFloorsListed(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

TEST(IncludeFloors, EveryIncludeOfGamePointsDown) {
    const std::filesystem::path root(TAVLIN_SOURCE_DIR);
    ASSERT_TRUE(std::filesystem::is_directory(root / "game")) << root;
    const std::vector<std::string> up = IncludesPointingUp(root);
    EXPECT_TRUE(up.empty()) << "includes that climb the floors of game/ (docs/architecture.md):" << IncludeFloorsListed(up);
}

// A small tree shows what the check reports: the climbing include with its file, line and both
// floors, an unplaced folder, core reaching sideways; and what it lets through.
TEST(IncludeFloors, ReportsClimbingIncludesOfASmallTree) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "tavlin_include_floors_tree";
    std::filesystem::remove_all(root);
    auto write = [&](const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    write("game/characters/walker.cpp",
          "#include \"game/characters/walker.h\"\n"
          "#include \"game/core/readiness_gate.h\"\n"
          "  #  include \"game/tavlin_game.h\"\n");
    write("game/characters/walker.h", "#include <string>\n#include \"engine/object/game_object.h\"\n");
    write("game/hud/marker.cpp", "#include \"game/characters/walker.h\"\n");
    write("game/core/util.cpp", "#include \"game/input/input_manager.h\"\n#include \"game/input/mobile_input.h\"\n");
    write("game/character_states/state_handle.cpp", "#include \"game/actions/button_actions.h\"\n");
    write("game/stage/loader.cpp", "#include \"game/tavlin_game.h\"\n#include \"game/hud/marker.h\"\n");
    write("game/stage/register_stage.cpp", "#include \"game/tavlin_game.h\"\n");
    write("game/newfolder/thing.cpp", "// nothing\n");

    const std::vector<std::string> up = IncludesPointingUp(root);
    const std::vector<std::string> expected = {
        "game/characters/walker.cpp:3 includes game/tavlin_game.h: from subsystems (4) up to stage, actions, ui, "
        "debug (6)",
        "game/core/util.cpp:2 includes game/input/mobile_input.h: core reaches outside itself",
        "game/hud/marker.cpp:1 includes game/characters/walker.h: from hud, achievements, text (2) up to subsystems (4)",
        "game/newfolder/thing.cpp: no floor in the table",
    };
    EXPECT_EQ(up, expected) << IncludeFloorsListed(up);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tavlin
