#pragma once
// The reference-table lookups every record makes, answering Empty / none when the stage has
// no table.
#include "engine/object/component.h"
#include "game/save/reference_table.h"
#include "game/save/string_touple.h"

namespace tavlin {

inline StringTouple IdOf(const engine::Component* c) {
    ReferenceTable* table = ReferenceTable::instance();
    return table ? table->GetIdByReference(c) : StringTouple::Empty;
}

template <class T>
T* Resolve(const StringTouple& id) {
    ReferenceTable* table = ReferenceTable::instance();
    return table ? table->GetReferenceById<T>(id) : nullptr;
}

}  // namespace tavlin
