#pragma once
// VelocyRunIAManager: makes every race different. At each race set-up it deals the race's
// three speed rows, one per computer raptor in random order with a small spread, and a
// name not yet used in the current series; while the staging hides the computer raptors
// it gives them colours from the palette, never repeating one until the palette is used up.
//
// Pools: `availableNames` lives for one series (refilled at race 1, and from `names`
// whenever it runs dry); `choosedMaterials` lives as long as the component.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "velocy_run/velocyraptor_ia_data.h"

namespace woolisaurs {

class VelocyRaptorIA;

class VelocyRunIAManager : public engine::Component {
 public:
  // --- scene-configured ---
  std::vector<VelocyRaptorIA*> IAs;                       // the computer raptors, at most three
  std::vector<VelocyraptorIAData> DifficultyDatas;        // element n-1 serves race n
  std::vector<engine::Color> velocyraptorsMaterialsData;  // the palette
  std::vector<std::string> names;

  // --- state ---
  std::vector<std::vector<float>> velocyraptorsData;  // rows of this race not dealt yet
  std::vector<engine::Color> choosedMaterials;        // palette colours not given since the last refill
  float maxVelRandomDelta = 0.0f;
  float minVelRandomDelta = 0.0f;
  std::vector<std::string> availableNames;  // names not yet given in this series

  void OnEnable() override;

  void SetIAsDifficulty(int raceNumber);
  void SetIAsMaterial();

  // Listener forms of the two operations.
  void OnRaceSettedListener(int raceNumber) { SetIAsDifficulty(raceNumber); }
  void OnVelocyraptorsHideenListener() { SetIAsMaterial(); }
};

// Problems of the computer raptors' content, one "file: key: problem" line each, keys as
// the content file names them (computerRaptors.difficultyDatas, .names, .palette): fewer
// than five difficulty assets, a row with fewer than three values, fewer names than the
// racers of a series need (three per race over five races, none repeated), an empty
// palette. Empty when the content is sound. The content reader reports these as errors.
std::vector<std::string> CheckIAContent(std::string_view file, const std::vector<VelocyraptorIAData>& difficultyDatas,
                                        const std::vector<std::string>& names,
                                        const std::vector<engine::Color>& palette);

}  // namespace woolisaurs
