#pragma once
// Parameterised tests whose cases carry a name print that name (in test lists and failure
// messages) instead of the case's raw bytes. A test file opts in with
//   using ::test_params::PrintTo;
// inside the namespace of its case types.
#include <ostream>
#include <string_view>

namespace test_params {

template <class Case>
    requires requires(const Case& c) { std::string_view(c.name); }
void PrintTo(const Case& c, std::ostream* os) {
    *os << std::string_view(c.name);
}

}  // namespace test_params
