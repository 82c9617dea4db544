#pragma once
// The animation assets of data/animations/: record lists and transition tables, each file
// read once per run (the cache empties with the engine). Paths are relative to the data
// folder, ".json" added when missing. A record is referred to as "<list path>#<record name>"
// ("animations/child_records#child_walk"), or by its bare name within the list a table
// names under "records". The formats are in README.md beside this file.
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/json.h"
#include "game/characters/animation_data.h"
#include "game/characters/animation_transition_table.h"

namespace tavlin::AnimationAssets {

// The list, or null with a logged error for a missing or damaged file. A damaged record is
// logged and left out; the others load.
std::shared_ptr<const AnimationDataList> LoadDataList(const std::string& path);
// The record, or null with a logged error naming the reference.
AnimRecord FindRecord(std::string_view reference, std::string_view defaultList = {});
// The table (shared by every container naming it), or null with a logged error.
std::shared_ptr<AnimationTransitionTable> LoadTable(const std::string& path);

// Reads lists and tables from text (the file readers use these; so do tests).
std::shared_ptr<AnimationDataList> ParseDataList(std::string_view text, const std::string& path);
std::shared_ptr<AnimationTransitionTable> ParseTable(std::string_view text, const std::string& path);
// The stored form of a table, records by their asset keys.
engine::ordered_json TableToJson(AnimationTransitionTable& table);

}  // namespace tavlin::AnimationAssets
