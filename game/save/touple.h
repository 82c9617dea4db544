#pragma once
// Touple: a plain pair {t1, t2}, made with both values. States keep a gameplay action with its
// caller in one; GuidTouple is its saved form.
#include <utility>

namespace tavlin {

template <class T1, class T2>
struct Touple {
    T1 t1{};
    T2 t2{};

    Touple() = default;
    Touple(T1 first, T2 second) : t1(std::move(first)), t2(std::move(second)) {}
};

}  // namespace tavlin
