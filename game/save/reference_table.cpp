#include "game/save/reference_table.h"

#include "engine/core/log.h"

namespace tavlin {

ReferenceTable* ReferenceTable::instance() {
    if (!instance_) instance_ = engine::FindObjectOfType<ReferenceTable>();
    return instance_.get();
}

void ReferenceTable::Awake() {
    ReferenceTable* registered = instance_.get();
    if (!registered || registered == this) {
        instance_ = this;
        return;
    }
    // Of two tables the one with data wins; a freshly added, empty one is the mistake.
    if (!registered->data.empty()) {
        engine::Log::Error(kSecondDestroyedText);
        engine::DestroyNow(this);
        return;
    }
    engine::Log::Error(kFirstDestroyedText);
    engine::DestroyNow(registered);
    instance_ = this;
}

void ReferenceTable::Start() {
    keyId_.clear();
    keyReference_.clear();
    // Sized for the whole scene at once: growing them object by object rehashes every entry
    // again and again on a big stage.
    keyId_.reserve(data.size());
    keyReference_.reserve(data.size());
    for (const auto& ref : data) {
        GameObjectSave* save = ref.get();
        if (!save || save->id().empty()) continue;
        save->WhenGameStarts();
        if (keyId_.count(save->id())) {
            // The first object keeps the id; records naming it resolve to that one.
            engine::Log::Error(kDuplicateIdText);
            continue;
        }
        keyId_.emplace(save->id(), save);
        keyReference_.emplace(save->GetInstanceID(), save->id());
    }
}

StringTouple ReferenceTable::GetIdByReference(const engine::Component* refer) const {
    if (!refer) return StringTouple::Empty;
    auto* save = refer->GetComponent<GameObjectSave>();
    if (!save) return StringTouple::Empty;
    auto it = keyReference_.find(save->GetInstanceID());
    if (it != keyReference_.end()) return StringTouple(it->second, save->GetIdByReference(refer));
    engine::Log::Warning("The object " + refer->gameObject()->name() +
                         " could not be found in the refernce table, keyReference table count is " +
                         std::to_string(keyReference_.size()) + ", keyId table count is " +
                         std::to_string(keyId_.size()));
    return StringTouple::Empty;
}

engine::Component* ReferenceTable::GetReferenceById(const StringTouple& id) const {
    if (StringTouple::IsNullId(id.t1) || StringTouple::IsNullId(id.t2)) return nullptr;
    auto it = keyId_.find(id.t1);
    if (it == keyId_.end() || !it->second) return nullptr;
    return it->second->GetReferenceById(id.t2);
}

}  // namespace tavlin
