#pragma once
// MonoGuid: a component that carries one GUID of its own, stored with the scene as text.
#include <string>

#include "engine/object/game_object.h"

namespace tavlin {

class MonoGuid : public engine::Behaviour {
public:
    std::string guidAsString;  // authored; empty until one is generated

    template <class V> void Fields(V& v) { v("guidAsString", guidAsString); }

    // The GUID, taken from guidAsString the first time it is asked for. Text that is not a
    // GUID is reported once and reads as the all-zero GUID.
    const std::string& guid();
    bool hasValidGuid() const { return !guidAsString.empty(); }
    // A new GUID, cached and written to guidAsString.
    void GenerateGuid();

private:
    std::string cached_;  // all-zero until parsed or generated
    bool reported_ = false;
};

}  // namespace tavlin
