// Test kit: the names of the cases of a parameterised test, made from their descriptions, so
// that a failure names its case.
//
//   using kit::PrintTo;
//   struct Case { const char* name; ... };
//   INSTANTIATE_TEST_SUITE_P(Z80Load, Decoding, testing::ValuesIn(kCases), kit::ByName);
//
// gives Z80Load/Decoding.EachCode/a_run_of_five_zeros for the case named "a run of five zeros",
// and a failure of it says so.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace zarnel::kit {

// The description as a test name: its letters and digits, each run of anything else between
// them one underscore; apostrophes are dropped.
std::string CaseName(std::string_view description);

// The name generator of INSTANTIATE_TEST_SUITE_P for parameters with a description in name.
inline constexpr auto ByName = [](const auto& info) { return CaseName(info.param.name); };

// A case in a failure message: its description. gtest finds it for the cases of a test file
// that declares `using kit::PrintTo;` in the cases' namespace.
template <class Case>
requires requires(const Case& c, std::ostream& os) {
  os << c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

}  // namespace zarnel::kit
