#pragma once
// Which of the engine's stepped and contact calls a component class overrides. Decided once per
// class, from its type, when it is registered or added, so that the frame loop and the contact
// delivery skip the calls that would do nothing. A class whose override cannot be told apart
// (an overloaded or hidden name) counts as overriding: it is called, as every class used to be.
#include <cstdint>
#include <type_traits>

namespace engine {

class Behaviour;
class Component;

enum EngineCall : uint16_t {
    kCallFixedUpdate = 1 << 0,
    kCallUpdate = 1 << 1,
    kCallLateUpdate = 1 << 2,
    kCallTriggerEnter = 1 << 3,
    kCallTriggerStay = 1 << 4,
    kCallTriggerExit = 1 << 5,
    kCallCollisionEnter = 1 << 6,
    kCallCollisionStay = 1 << 7,
    kCallCollisionExit = 1 << 8,
    kAllEngineCalls = (1 << 9) - 1,
};

// True unless &T::fn is plainly Base's own function.
#define ENGINE_OVERRIDES(T, Base, fn)                                                   \
    [] {                                                                                \
        if constexpr (requires { &T::fn; })                                             \
            return !std::is_same_v<decltype(&T::fn), decltype(&Base::fn)>;              \
        else                                                                            \
            return true;                                                                \
    }()

// B and C stand for Behaviour and Component (parameters, so this header needs neither).
template <class T, class B = Behaviour, class C = Component>
constexpr uint16_t EngineCallsOf() {
    uint16_t calls = 0;
    if constexpr (std::is_base_of_v<B, T>) {
        if (ENGINE_OVERRIDES(T, B, FixedUpdate)) calls |= kCallFixedUpdate;
        if (ENGINE_OVERRIDES(T, B, Update)) calls |= kCallUpdate;
        if (ENGINE_OVERRIDES(T, B, LateUpdate)) calls |= kCallLateUpdate;
    }
    if (ENGINE_OVERRIDES(T, C, OnTriggerEnter2D)) calls |= kCallTriggerEnter;
    if (ENGINE_OVERRIDES(T, C, OnTriggerStay2D)) calls |= kCallTriggerStay;
    if (ENGINE_OVERRIDES(T, C, OnTriggerExit2D)) calls |= kCallTriggerExit;
    if (ENGINE_OVERRIDES(T, C, OnCollisionEnter2D)) calls |= kCallCollisionEnter;
    if (ENGINE_OVERRIDES(T, C, OnCollisionStay2D)) calls |= kCallCollisionStay;
    if (ENGINE_OVERRIDES(T, C, OnCollisionExit2D)) calls |= kCallCollisionExit;
    return calls;
}

#undef ENGINE_OVERRIDES

}  // namespace engine
