#pragma once
// Readable names for parameterised tests. ctest lists each case by the name the generator
// gives it (tests/CMakeLists.txt keeps gtest's "GetParam() = ..." out of ctest's names), and
// a PrintTo beside each case type keeps failure lines from dumping the case's bytes.

#include <string>

#include <gtest/gtest.h>

namespace testing_support {

// Name generator for table rows that carry a `name` (letters, digits and '_' only):
// INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::Values(...), testing_support::CaseName());
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace testing_support
