#pragma once
// Runs one engine call into game code. An exception escaping it is logged as Exception and
// abandons that call only.
#include <exception>

#include "engine/core/log.h"

namespace engine {

template <class F>
void GuardedCall(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("unknown exception");
    }
}

}  // namespace engine
