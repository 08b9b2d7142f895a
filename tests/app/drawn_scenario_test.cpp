// The scenario scripts that ask for pictures (`shot`, the Museum's shutter): played as the
// headless runner plays them, drawing each picture off-screen (tests/app/scenario_support.h).

#include "tests/app/scenario_support.h"

namespace {

using namespace scenario_test;

class DrawnScenarios : public ::testing::TestWithParam<std::string> {};

TEST_P(DrawnScenarios, TraceMeetsTheScriptsExpectations) { CheckScript(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Scripts, DrawnScenarios, ::testing::ValuesIn(Scripts(true)),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
