#pragma once
// The authoring pass that gives a scene file its stable ids (`tavlin --assign-ids FILE`):
// - every object gets an "id" and a "transformId", every component an "id" (new GUIDs); an id
//   already used earlier in the file is replaced, with the info line "new id for {0}, id: {1}",
//   so the first holder keeps it, as the scene loader decides;
// - every object reaching the player (not "EditorOnly" nor below one) gets a GameObjectSave
//   whose "values" list every component of the object by id, its transform first; entries
//   naming components that are gone are dropped;
// - the scene's first ReferenceTable lists every GameObjectSave in "data", in file order.
// Ids that exist are never changed otherwise, so save files made with them stay valid.
#include <string>
#include <string_view>

#include "engine/io/json.h"

namespace tavlin {

struct IdPassReport {
    int idsAssigned = 0;     // object, transform and component ids made for entries without one
    int idsRerolled = 0;     // duplicates replaced
    int savesAdded = 0;      // GameObjectSave components added
    int valuesAdded = 0;     // components newly listed
    int valuesDropped = 0;   // listed entries that named nothing of the object
    int tableEntries = -1;   // entries written to the ReferenceTable; -1 without a table
};

// Runs the pass on a parsed scene document; false (logged, document untouched) when it is not
// a scene.
bool AssignIds(engine::ordered_json& scene, std::string_view source, IdPassReport* report = nullptr);

// Reads the scene file, runs the pass with clock-seeded GUIDs and writes the file back
// atomically. 0 on success, 1 when the file cannot be read, is not a scene or cannot be written.
int AssignMissingIds(const std::string& sceneFile);

// What the fill-only pass added, each also logged as an info line.
struct IdFillReport {
    int idsAdded = 0;        // object, transform and component ids given to entries without one
    int savesAdded = 0;      // GameObjectSave components added
    int valuesAdded = 0;     // components newly listed in their object's GameObjectSave
    int tableEntriesAdded = 0;  // GameObjectSave ids newly listed in the ReferenceTable
    bool any() const { return idsAdded || savesAdded || valuesAdded || tableEntriesAdded; }
};

// The fill-only pass on a scene file's text (`tavlin --assign-ids FILE --fill-missing`): the
// same ids, saves, listings and table entries as the full pass where they are missing, written
// into the text where they belong, every other byte left as it stands. Nothing is renewed or
// dropped: a duplicate id or a stale entry is only reported. false (logged, text untouched)
// when the text is not a scene.
bool FillMissingIds(std::string& text, std::string_view source, IdFillReport* report = nullptr);

// Reads the scene file, runs the fill-only pass with clock-seeded GUIDs and writes the file back
// when anything was added. 0 on success, 1 when the file cannot be read, is not a scene or cannot
// be written.
int FillMissingIdsInFile(const std::string& sceneFile);

// The scene layout the pass writes: two-space indents, short lists of plain values and
// {"$ref": id} references on one line.
std::string FormatSceneJson(const engine::ordered_json& scene);

}  // namespace tavlin
