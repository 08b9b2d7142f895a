// The computer raptors and their manager: the acceleration and the wandering within the
// dealt bounds, the dealing of rows, names and colours, and the content check.

#include <algorithm>
#include <set>

#include "engine/render/mesh_renderer.h"
#include "shell/game_events.h"
#include "tests/velocy_run/racers_fixture.h"
#include "velocy_run/velocy_raptor_ia.h"
#include "velocy_run/velocy_run_ia_manager.h"

namespace velocy_run_test {
namespace {

using woolisaurs::VelocyRaptorIA;
using woolisaurs::VelocyraptorIAData;
using woolisaurs::VelocyRunIAManager;
namespace events = woolisaurs::events;

// Race n's rows are [10n + r, n + r / 10, 0.1 r] for r = 1..3: every value tells its race
// and row apart.
std::vector<VelocyraptorIAData> Assets(int count, float maxDelta, float minDelta) {
  std::vector<VelocyraptorIAData> out;
  for (int n = 1; n <= count; ++n) {
    // For race 2, row 3 gives {23, 2.3, 0.3}: the base of the maximum speed, the base of the
    // minimum speed and the velocity variation.
    auto row = [n](int r) {
      return std::vector<float>{10.0f * static_cast<float>(n) + static_cast<float>(r),
                                static_cast<float>(n) + 0.1f * static_cast<float>(r), 0.1f * static_cast<float>(r)};
    };
    // The order follows the struct's fields: the two spreads first, then the three rows.
    out.push_back({maxDelta, minDelta, row(1), row(2), row(3)});
  }
  return out;
}

std::vector<std::string> Names(int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back("Nombre" + std::to_string(i));
  return out;
}

// Build makes a manager with three raptors. The tests then raise the race events by hand and read
// the dealt values from the raptors, so no race manager is involved.
class ComputerRaptors : public RacersFixture {
 protected:
  void Build(std::vector<VelocyraptorIAData> assets, std::vector<std::string> names,
             std::vector<engine::Color> palette = {}) {
    GameObject* m = scene.CreateObject("IAManager");
    manager = m->AddComponent<VelocyRunIAManager>();
    for (int i = 0; i < 3; ++i) {
      Rig r = Figure("IA" + std::to_string(i + 2), nullptr);
      auto* ia = r.root->AddComponent<VelocyRaptorIA>();
      // IDs run from 2 to 4, so ias[0] is "IA2" in the recorder's lines.
      ia->velocyraptorID = i + 2;
      ia->anim = r.anim;
      ia->forward = r.heading;
      // Fixed at 2 s so that the acceleration test can expect half the minimum speed after 1 s.
      ia->acelerationTime = 2.0f;
      ias.push_back(ia);
      manager->IAs.push_back(ia);
    }
    manager->DifficultyDatas = std::move(assets);
    manager->names = std::move(names);
    manager->velocyraptorsMaterialsData = std::move(palette);
    // Loaded only after the raptors, rows, names and palette are in place, so code that runs at
    // load finds them filled.
    scene.Load();
    Step();
  }
  // Reads the colour back from the renderer, so the tests check what is drawn and not what the
  // manager meant to deal.
  static engine::Color Skin(const VelocyRaptorIA* ia) {
    return ia->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true)->color();
  }
  VelocyRunIAManager* manager = nullptr;
  std::vector<VelocyRaptorIA*> ias;
};

TEST_F(ComputerRaptors, EachRaceDealsItsOwnAssetsRowsOnceEach) {
  Build(Assets(5, 0.0f, 0.0f), Names(15));
  // Races 1..5 use assets 1..5; a race beyond the assets runs on the last one.
  for (int race : {1, 2, 3, 4, 5, 6, 9}) {
    SCOPED_TRACE(race);
    events::RaceManager::OnRaceSettedEvent.Raise(race);
    const int n = std::min(race, 5);
    std::set<int> rows;
    for (const VelocyRaptorIA* ia : ias) {
      // The variation is 0.1 r and has no spread, so it tells which row the raptor got: 0.3 * 10
      // rounds to 3. The rounding absorbs float error.
      const int r = static_cast<int>(std::lround(ia->velocityVariation * 10.0f));
      rows.insert(r);
      EXPECT_FLOAT_EQ(ia->maxVelocity, 10.0f * static_cast<float>(n) + static_cast<float>(r));
      EXPECT_FLOAT_EQ(ia->minVelocity, static_cast<float>(n) + 0.1f * static_cast<float>(r));
    }
    // Three raptors and three different rows: none was dealt twice or left out.
    EXPECT_EQ(rows, (std::set<int>{1, 2, 3}));
  }
}

TEST_F(ComputerRaptors, SpreadsStayWithinTheirRanges) {
  Build(Assets(5, 0.5f, 0.3f), Names(15));
  // The dealing is random, so one round proves little; 60 rounds give each of the five races 12
  // times.
  for (int i = 0; i < 60; ++i) {
    events::RaceManager::OnRaceSettedEvent.Raise(i % 5 + 1);
    for (const VelocyRaptorIA* ia : ias) {
      const int r = static_cast<int>(std::lround(ia->velocityVariation * 10.0f));
      const float n = static_cast<float>(i % 5 + 1);
      const float maxBase = 10.0f * n + static_cast<float>(r);
      const float minBase = n + 0.1f * static_cast<float>(r);
      // The maximum may move both ways around its base, by up to 0.5, while the minimum may only
      // rise, by up to 0.3. The small extra terms allow for float rounding.
      EXPECT_GE(ia->maxVelocity, maxBase - 0.5f - 1e-4f);
      EXPECT_LE(ia->maxVelocity, maxBase + 0.5f + 1e-4f);
      EXPECT_GE(ia->minVelocity, minBase - 1e-5f);
      EXPECT_LE(ia->minVelocity, minBase + 0.3f + 1e-4f);
    }
  }
}

TEST_F(ComputerRaptors, ASeriesNeverRepeatsANameAndAResetRefillsThePool) {
  Build(Assets(5, 0.0f, 0.0f), Names(15));
  // The second pass begins again at race 1, which counts as a new series and must again give 15
  // different names.
  for (int series = 0; series < 2; ++series) {
    std::set<std::string> seen;
    for (int race = 1; race <= 5; ++race) {
      events::RaceManager::OnRaceSettedEvent.Raise(race);
      for (const VelocyRaptorIA* ia : ias) seen.insert(ia->velocyraptorName);
    }
    EXPECT_EQ(seen.size(), 15u);
  }
}

// Fewer names than a series needs: the pool starts over instead of leaving raptors with
// the names of an earlier race (or none).
TEST_F(ComputerRaptors, ADrainedNamePoolIsRefilledFromTheNames) {
  // Race 1 takes three of the four names, so race 2 already finds only one left and has to refill
  // in the middle of its dealing.
  Build(Assets(5, 0.0f, 0.0f), Names(4));
  for (int race = 1; race <= 5; ++race) {
    // Emptied before each race, so a name left over from the previous one cannot pass the check.
    for (VelocyRaptorIA* ia : ias) ia->velocyraptorName.clear();
    events::RaceManager::OnRaceSettedEvent.Raise(race);
    for (const VelocyRaptorIA* ia : ias) EXPECT_TRUE(ia->velocyraptorName.starts_with("Nombre")) << race;
  }
}

TEST_F(ComputerRaptors, ColoursComeBackOnlyAfterThePaletteIsUsedUp) {
  const std::vector<engine::Color> palette = {
      {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f}};
  Build(Assets(5, 0.0f, 0.0f), Names(15), palette);
  // Turns a colour into a number a set can hold: red 4, green 2, blue 1, yellow 6, cyan 3.
  // Channels must be 0 or 1 for the keys to stay distinct.
  auto key = [](engine::Color c) { return static_cast<int>(c.r * 4 + c.g * 2 + c.b); };
  events::VelocyraptorPositions::OnVelocyraptorsHideenEvent.Raise();
  std::set<int> first;
  for (const VelocyRaptorIA* ia : ias) first.insert(key(Skin(ia)));
  EXPECT_EQ(first.size(), 3u);
  events::VelocyraptorPositions::OnVelocyraptorsHideenEvent.Raise();
  // The two colours not given yet come first, then the pool refills for the third raptor.
  std::set<int> rest;
  for (const engine::Color& c : palette) {
    if (!first.count(key(c))) rest.insert(key(c));
  }
  // Compared as sets, because the order in which the two remaining colours are dealt is not fixed.
  EXPECT_EQ((std::set<int>{key(Skin(ias[0])), key(Skin(ias[1]))}), rest);
  // Each raptor's renderer keeps its own colour.
  EXPECT_NE(key(Skin(ias[0])), key(Skin(ias[1])));
}

TEST_F(ComputerRaptors, AccelerateToTheMinimumThenWanderWithinTheBounds) {
  Build(Assets(5, 0.0f, 0.0f), Names(15));
  events::RaceManager::OnRaceSettedEvent.Raise(1);
  VelocyRaptorIA* ia = ias[0];
  events::RaceManager::OnRaceStartedEvent.Raise();
  RunSeconds(1.0f);
  // One second is half of acelerationTime, so half the minimum is due. For row 1 of race 1 the
  // minimum is 1.1, so about 0.55.
  EXPECT_NEAR(ia->currentVelocity, ia->minVelocity * 0.5f, 0.05f);
  RunSeconds(1.0f);  // acelerationTime 2: about the minimum now
  EXPECT_GE(ia->currentVelocity, ia->minVelocity - 0.2f);
  // Start beyond any real speed, so the first frame sets both.
  float lo = 1e9f;
  float hi = -1e9f;
  // Ten seconds of wandering, checked on every frame because a brief step outside the bounds would
  // not show at the end.
  for (int f = 0; f < 600; ++f) {
    Step();
    for (const VelocyRaptorIA* r : ias) {
      EXPECT_GE(r->currentVelocity, r->minVelocity - 1e-4f);
      EXPECT_LE(r->currentVelocity, r->maxVelocity + 1e-4f);
    }
    lo = std::min(lo, ia->currentVelocity);
    hi = std::max(hi, ia->currentVelocity);
  }
  EXPECT_GT(hi, lo);  // it does wander
}

TEST_F(ComputerRaptors, StopsWanderingAtTheLineAndHalts) {
  Build(Assets(5, 0.0f, 0.0f), Names(15));
  events::RaceManager::OnRaceSettedEvent.Raise(1);
  // A strong braking factor, so that the halt fits into the one second allowed below.
  for (VelocyRaptorIA* ia : ias) ia->desacelerationMultiplier = 20.0f;
  events::RaceManager::OnRaceStartedEvent.Raise();
  // Past the 2 s of acceleration, so the raptor is already wandering when it reaches the line.
  RunSeconds(3.0f);
  ias[0]->FinishLaneReached();
  RunSeconds(1.0f);
  EXPECT_FALSE(ias[0]->canRun);
  EXPECT_EQ(ias[0]->currentVelocity, 0.0f);
  // Only the raptor told of the line stops; the others race on.
  EXPECT_TRUE(ias[1]->canRun);
  EXPECT_EQ(recorder.Count("IA2:Stop"), 1);
}

TEST(ComputerRaptorContent, NamesTheFileAndTheKeyOfEachProblem) {
  EXPECT_TRUE(woolisaurs::CheckIAContent("velocy_run.json", Assets(5, 0.1f, 0.1f), Names(15), {engine::Color::White()})
                  .empty());
  std::vector<VelocyraptorIAData> shortRow = Assets(5, 0.0f, 0.0f);
  shortRow[3].secondIAData = {1.0f, 2.0f};
  // Three faults are given at once to show that the check collects them all, in the order rows,
  // names, palette, and does not stop at the first. The row index in the message counts from 0.
  const std::vector<std::string> problems = woolisaurs::CheckIAContent("velocy_run.json", shortRow, Names(2), {});
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_TRUE(problems[0].starts_with("velocy_run.json: computerRaptors.difficultyDatas[3].secondIAData: "))
      << problems[0];
  EXPECT_TRUE(problems[1].starts_with("velocy_run.json: computerRaptors.names: ")) << problems[1];
  EXPECT_NE(problems[1].find("got 2"), std::string::npos);
  EXPECT_TRUE(problems[2].starts_with("velocy_run.json: computerRaptors.palette: ")) << problems[2];
  // One asset too few, with everything else valid, must give a single problem and no follow-up
  // errors.
  EXPECT_EQ(woolisaurs::CheckIAContent("f.json", Assets(4, 0.0f, 0.0f), Names(15), {engine::Color::White()}).size(),
            1u);
}

}  // namespace
}  // namespace velocy_run_test
