// Readable, stable names for the cases of a parameterised suite. Without a name generator
// GoogleTest names a case by a dump of its bytes (pointers included), which changes from one
// build or run to the next, so listings and results of two runs could not be compared.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testing_support {

// A test name from a case's description: letters and digits stay, "<" ">" "=" become "lt" "gt"
// "eq", every other run of characters becomes one "_" (none at either end).
std::string casename(std::string_view text);

// The name generator for a case table whose rows carry a description in the field Field:
//   INSTANTIATE_TEST_SUITE_P(Cases, Suite, ValuesIn(cases), NameFrom<&Case::name>{});
template <auto Field>
struct NameFrom {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return casename(info.param.*Field);
  }
};

}  // namespace testing_support
