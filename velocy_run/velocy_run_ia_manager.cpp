#include "velocy_run/velocy_run_ia_manager.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/random.h"
#include "shell/game_events.h"
#include "velocy_run/velocy_raptor_ia.h"

namespace woolisaurs {

namespace {

// One asset per race of a series, three computer raptors, each row read up to [2].
constexpr std::size_t kRacesPerSeries = 5;
constexpr std::size_t kComputerRacers = 3;
constexpr std::size_t kRowValues = 3;

float RowValue(const std::vector<float>& row, std::size_t i) { return i < row.size() ? row[i] : 0.0f; }

}  // namespace

void VelocyRunIAManager::OnEnable() {
  Listen(events::RaceManager::OnRaceSettedEvent, &VelocyRunIAManager::OnRaceSettedListener);
  Listen(events::VelocyraptorPositions::OnVelocyraptorsHideenEvent, &VelocyRunIAManager::OnVelocyraptorsHideenListener);
}

void VelocyRunIAManager::SetIAsDifficulty(int raceNumber) {
  velocyraptorsData.clear();
  if (DifficultyDatas.empty()) return;
  // A race beyond the assets runs on the last one (and one before the first on the first)
  // rather than reading past the list.
  const int last = static_cast<int>(DifficultyDatas.size());
  const VelocyraptorIAData& data = DifficultyDatas[static_cast<std::size_t>(std::clamp(raceNumber, 1, last) - 1)];
  velocyraptorsData.push_back(data.firstIAData);
  velocyraptorsData.push_back(data.secondIAData);
  velocyraptorsData.push_back(data.thirdIAData);
  maxVelRandomDelta = data.maxVelRandomDelta;
  minVelRandomDelta = data.minVelRandomDelta;
  if (raceNumber == 1) availableNames = names;

  for (VelocyRaptorIA* ia : IAs) {
    // More raptors than rows: the extra ones keep their last profile.
    if (velocyraptorsData.empty()) break;
    // Draw order per raptor is fixed: row, maximum spread, minimum spread, name.
    const int k = engine::Random::Range(0, static_cast<int>(velocyraptorsData.size()));
    const std::vector<float>& row = velocyraptorsData[static_cast<std::size_t>(k)];
    const float maxSpread = engine::Random::Range(-maxVelRandomDelta, maxVelRandomDelta);
    const float minSpread = engine::Random::Range(0.0f, minVelRandomDelta);
    if (ia) {
      ia->maxVelocity = RowValue(row, 0) + maxSpread;
      ia->minVelocity = RowValue(row, 1) + minSpread;
      ia->velocityVariation = RowValue(row, 2);
    }
    // A pool drained before the series ends starts over rather than leaving a raptor
    // without a name.
    if (availableNames.empty()) availableNames = names;
    if (!availableNames.empty()) {
      const int j = engine::Random::Range(0, static_cast<int>(availableNames.size()));
      if (ia) ia->velocyraptorName = availableNames[static_cast<std::size_t>(j)];
      availableNames.erase(availableNames.begin() + j);
    }
    velocyraptorsData.erase(velocyraptorsData.begin() + k);
  }
}

void VelocyRunIAManager::SetIAsMaterial() {
  if (velocyraptorsMaterialsData.empty()) return;
  for (VelocyRaptorIA* ia : IAs) {
    // The pool carries over between calls; a palette smaller than the field refills it
    // mid-call, so two raptors can then share a colour.
    if (choosedMaterials.empty()) choosedMaterials = velocyraptorsMaterialsData;
    const int k = engine::Random::Range(0, static_cast<int>(choosedMaterials.size()));
    if (ia) ia->SetMaterial(choosedMaterials[static_cast<std::size_t>(k)]);
    choosedMaterials.erase(choosedMaterials.begin() + k);
  }
}

std::vector<std::string> CheckIAContent(std::string_view file, const std::vector<VelocyraptorIAData>& difficultyDatas,
                                        const std::vector<std::string>& names,
                                        const std::vector<engine::Color>& palette) {
  std::vector<std::string> problems;
  auto add = [&](std::string_view key, const std::string& problem) {
    problems.push_back(std::string(file) + ": computerRaptors." + std::string(key) + ": " + problem);
  };
  if (difficultyDatas.size() < kRacesPerSeries) {
    add("difficultyDatas", "needs one asset per race, at least " + std::to_string(kRacesPerSeries) + " (got " +
                               std::to_string(difficultyDatas.size()) + ")");
  }
  static constexpr const char* kRowKeys[] = {"firstIAData", "secondIAData", "thirdIAData"};
  for (std::size_t i = 0; i < difficultyDatas.size(); ++i) {
    const std::vector<float>* rows[] = {&difficultyDatas[i].firstIAData, &difficultyDatas[i].secondIAData,
                                        &difficultyDatas[i].thirdIAData};
    for (std::size_t r = 0; r < 3; ++r) {
      if (rows[r]->size() < kRowValues) {
        add("difficultyDatas[" + std::to_string(i) + "]." + kRowKeys[r],
            "needs at least " + std::to_string(kRowValues) + " values: max speed, min speed, variation (got " +
                std::to_string(rows[r]->size()) + ")");
      }
    }
  }
  const std::size_t needed = kRacesPerSeries * kComputerRacers;
  if (names.size() < needed) {
    add("names", "needs at least " + std::to_string(needed) + " names, " + std::to_string(kComputerRacers) +
                     " racers in each of " + std::to_string(kRacesPerSeries) + " races (got " +
                     std::to_string(names.size()) + ")");
  }
  if (palette.empty()) add("palette", "needs at least one colour");
  return problems;
}

}  // namespace woolisaurs
