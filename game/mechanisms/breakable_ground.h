#pragma once
// BreakableGround: ground that gives way. So far only its scripted break, which logs.
#include "engine/core/log.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"

namespace tavlin {

class BreakableGround : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
    void specialBreak() { engine::Log::Info("BreakableGround '" + gameObject()->name() + "': specialBreak"); }
};

}  // namespace tavlin
