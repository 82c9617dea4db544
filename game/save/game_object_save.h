#pragma once
// GameObjectSave: on every saveable scene object. The object id is the object's id in its
// scene file; `values` lists the object's components (its transform and this component
// included), each known by its own id in the file. The reference table turns a component into
// {object id, component id} through it and back.
//
// Scene-file form (written by the id pass, see assign_ids.h):
//   { "type": "GameObjectSave", "id": "<id>",
//     "fields": { "values": [ {"$ref": "<transform id>"}, {"$ref": "<component id>"} ],
//                 "dontSaveObject": false } }
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

struct CheckpointSaveParams;

class GameObjectSave : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Component>> values;  // every component of the object, by id
    bool dontSaveObject = false;  // the object gives no records at a checkpoint save

    template <class V> void Fields(V& v) {
        v("values", values);
        v("dontSaveObject", dontSaveObject);
    }

    // The object id (its scene-file id); empty for an object made at run time.
    const std::string& id() const;
    // An object with a UI rect: its transform is neither saved nor restored.
    bool isUIObject() const;

    // Called by the reference table when it starts.
    void WhenGameStarts() { PopulateDictionary(); }
    // Rebuilds the id -> component map from `values`; a listed component that is gone or has
    // no id is left out, and of two with one id the first keeps it.
    void PopulateDictionary();

    // The id under which this object lists o, or the all-zero GUID when it does not.
    const std::string& GetIdByReference(const engine::Component* o) const;
    // None for an empty text, the all-zero GUID or an id the object does not list.
    engine::Component* GetReferenceById(std::string_view id) const;

    // Adds this object's records to a checkpoint set: its transform (not for UI or static
    // objects), then per listed component one record of each kind it is, in list order.
    // Nothing for an object marked dontSaveObject.
    void AddToCheckpointSaveParams(CheckpointSaveParams& set);

private:
    std::unordered_map<std::string, engine::Ref<engine::Component>> objects_;
};

}  // namespace tavlin
