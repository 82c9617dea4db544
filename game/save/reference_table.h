#pragma once
// ReferenceTable: one per stage scene. Maps object ids to their GameObjectSave and back, so
// that save records can name components by {object id, component id} across runs. `data` is
// filled by the id pass (assign_ids.h) and stored with the scene; the maps are built from it
// when the table first runs, so they hold the objects of the loaded stage only.
#include <string>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/save/game_object_save.h"
#include "game/save/string_touple.h"

namespace tavlin {

class ReferenceTable : public engine::Behaviour {
public:
    static constexpr const char* kSecondDestroyedText = "Two instances of reference table on the scene. Destroying second! ";
    static constexpr const char* kFirstDestroyedText = "Two instances of reference table on the scene. Destroying first! ";
    static constexpr const char* kDuplicateIdText = "REGENERATE REFERENCE TABLE!!";

    std::vector<engine::Ref<GameObjectSave>> data;  // every saveable object of the scene

    template <class V> void Fields(V& v) { v("data", data); }

    // The registered table; when none is (or it was destroyed), the first table found in the
    // loaded scenes is registered and answered (possibly none).
    static ReferenceTable* instance();

    // {object id, component id} of a component; `Empty` for none, for a component whose object
    // has no GameObjectSave (silently) or whose object the table lacks (with a warning).
    StringTouple GetIdByReference(const engine::Component* refer) const;
    // None when either id is empty or all-zero or the object id is unknown.
    engine::Component* GetReferenceById(const StringTouple& id) const;
    template <class T> T* GetReferenceById(const StringTouple& id) const {
        return dynamic_cast<T*>(GetReferenceById(id));
    }
    template <class Range> std::vector<StringTouple> GetListOfIdByReference(const Range& objs) const {
        std::vector<StringTouple> ids;
        for (const auto& o : objs) ids.push_back(GetIdByReference(ComponentOf(o)));
        return ids;
    }

    size_t keyIdCount() const { return entries_.size(); }
    size_t keyReferenceCount() const { return entries_.size(); }

    void Awake() override;
    void Start() override;

private:
    static const engine::Component* ComponentOf(const engine::Component* c) { return c; }
    template <class T> static const engine::Component* ComponentOf(const engine::Ref<T>& r) { return r.get(); }

    // Both maps in a few flat blocks, built once at Start: a stage holds thousands of saveable
    // objects, and a map of nodes costs a free per entry when the stage goes.
    struct Entry {
        uint32_t at, length;  // its id in ids_
        int instanceId;       // of its GameObjectSave, which no later object reuses
        engine::Ref<GameObjectSave> save;
    };
    std::string_view IdOf(const Entry& e) const { return std::string_view(ids_).substr(e.at, e.length); }
    const Entry* FindById(std::string_view id) const;
    const Entry* FindByInstance(int instanceId) const;
    std::string ids_;                  // every id, one after another
    std::vector<Entry> entries_;
    std::vector<int32_t> byId_, byInstance_;  // open-addressed slots into entries_ (-1 free)

    static inline engine::Ref<ReferenceTable> instance_;
};

}  // namespace tavlin
