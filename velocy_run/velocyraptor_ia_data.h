#pragma once
// VelocyraptorIAData: the speed profiles of one race, one asset per race number. A row is
// [0] base of maxVelocity, [1] base of minVelocity, [2] velocityVariation; further values
// are not read. Rows shorter than three values are refused by the content reader.

#include <vector>

namespace woolisaurs {

struct VelocyraptorIAData {
  float maxVelRandomDelta = 0.0f;  // maxVelocity gets a draw in [-delta, delta]
  float minVelRandomDelta = 0.0f;  // minVelocity gets a draw in [0, delta]
  std::vector<float> firstIAData;
  std::vector<float> secondIAData;
  std::vector<float> thirdIAData;
};

}  // namespace woolisaurs
