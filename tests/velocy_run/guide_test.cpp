// The guide answers the player's runs in the game as built: the place and time at the
// player's arrival, the champion after the final, the time survived at a catch.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/game_world.h"
#include "shell/dialogue_manager.h"
#include "shell/game_events.h"
#include "tests/support/temp_dir.h"
#include "velocy_run/velocy_raptor_ia.h"
#include "velocy_run/velocy_run_content.h"
#include "velocy_run/velocy_run_endless_manager.h"
#include "velocy_run/velocy_run_guide.h"
#include "velocy_run/velocy_run_manager.h"
#include "velocy_run/velocy_run_scene.h"
#include "velocy_run/velocyrun_velocyraptor.h"

namespace velocy_run_test {
namespace {

using woolisaurs::DialogueManager;
using woolisaurs::GameIndex;
namespace events = woolisaurs::events;

// Builds a whole GameWorld over a temporary data folder and records each phrase the dialogue
// manager reports. Tests raise race and endless events directly, tick the world, then compare what
// was said with the content's own phrases.
class Guide : public ::testing::Test {
 protected:
  Guide() : world(Options()) {
    // Installed before the game opens, so anything said on opening is recorded too; a test that
    // counts phrases clears the list first.
    DialogueManager::sayObserver = [this](const std::string& phrase) { said.push_back(phrase); };
    vr.manager->OpenGame();
  }
  // The observer is static and captures this fixture, so it must be removed before the members go;
  // the body runs before they are destroyed.
  ~Guide() override { DialogueManager::sayObserver = nullptr; }
  woolisaurs::GameWorldOptions Options() {
    woolisaurs::GameWorldOptions o;
    o.dataDir = data.Path();
    return o;
  }
  void RunSeconds(float s) {
    // Rounds up to whole frames, so a wait is not cut short by a part of a frame.
    for (float t = 0.0f; t < s; t += woolisaurs::GameWorld::kFrameSeconds) world.Tick();
  }
  // The content's phrase with the parameter in place of "{0}".
  static std::string With(const std::string& phrase, const std::string& param) {
    std::string out = phrase;
    // Replaces the first "{0}" only. A phrase without one makes replace throw out_of_range, which
    // fails the test.
    out.replace(out.find("{0}"), 3, param);
    return out;
  }
  bool Said(const std::string& phrase) const { return std::find(said.begin(), said.end(), phrase) != said.end(); }

  // Order matters: Options() reads this folder while the world is being constructed, and the two
  // references below are taken from the finished world.
  testing_support::TempDir data;
  woolisaurs::GameWorld world;
  const woolisaurs::VelocyRunScene& vr = world.activityParts<woolisaurs::VelocyRunScene>(GameIndex::VelocyRun);
  const woolisaurs::VelocyRunContent& c = world.activityContent<woolisaurs::VelocyRunContent>(GameIndex::VelocyRun);
  std::vector<std::string> said;
};

TEST_F(Guide, SaysThePlayersPlaceAndTheBoardsTimeAtTheArrival) {
  struct Case {
    int race, place;
    float time;
    const char* shown;  // as the board shows it
    bool champion;
  };
  // Race 5 is the final: first place there gets the champion's dialogue, while second place there
  // and first place in race 1 get the dialogue of their place. Times have two decimals, so 33.456
  // is said as "33.46" and 19.994 as "19.99".
  const Case cases[] = {
      {1, 1, 12.5f, "12.50", false}, {1, 2, 7.0f, "7.00", false},  {3, 3, 33.456f, "33.46", false},
      {4, 4, 40.0f, "40.00", false}, {5, 1, 19.994f, "19.99", true}, {5, 2, 21.0f, "21.00", false},
  };
  for (const Case& k : cases) {
    said.clear();
    events::RaceManager::OnRaceSettedEvent.Raise(k.race);
    // A rival's arrival says nothing.
    events::RaceManager::OnVelocyraptorFInishEvent.Raise(vr.computers[0], 1, k.time - 1.0f);
    events::RaceManager::OnVelocyraptorFInishEvent.Raise(vr.player, k.place, k.time);
    RunSeconds(1.0f);
    // Places count from 1 and the array from 0, so place 3 reads entry 2.
    const woolisaurs::Dialogue& expected =
        k.champion ? c.series.dialogueOnChampion : c.series.dialoguesOnPlace[static_cast<std::size_t>(k.place - 1)];
    // Exactly one phrase also proves the rival's arrival silent, and guards the index below.
    ASSERT_EQ(said.size(), 1u) << "race " << k.race << ", place " << k.place;
    EXPECT_EQ(said[0], With(expected.phrases[0], k.shown)) << "race " << k.race << ", place " << k.place;
  }
}

TEST_F(Guide, SaysTheTimeSurvivedAsTheClockShowsItWhenCaught) {
  // Set by hand, as no run is played; at the clock's one decimal 15.26 is said as "15.3".
  vr.endless->timeSurvived = 15.26f;
  events::VelocyRunEndlessManager::OnEndlessGameEnd.Raise();
  // Leaves time for both phrases of the dialogue, not just the first.
  RunSeconds(4.0f);
  const std::vector<std::string>& phrases = c.endless.dialogueOnCaught.phrases;
  ASSERT_EQ(phrases.size(), 2u);
  EXPECT_TRUE(Said(phrases[0]));
  EXPECT_TRUE(Said(With(phrases[1], "15.3")));
}

// The numbers go in as the parameter: a brace in the content's phrase is literal, never a
// second placeholder.
TEST_F(Guide, ContentBracesStayLiteral) {
  woolisaurs::Dialogue odd;
  // The check below expects each doubled brace to come out single around the inserted time, and
  // "{1}" to stay as written.
  odd.phrases = {"{{{0}}} {1}"};
  auto* guide = vr.root->GetComponent<woolisaurs::VelocyRunGuide>();
  ASSERT_NE(guide, nullptr);
  // Entry 0 answers first place; race 1 is raised below because in the final a win gets the
  // champion's dialogue instead.
  guide->dialoguesOnPlace[0] = odd;
  events::RaceManager::OnRaceSettedEvent.Raise(1);
  events::RaceManager::OnVelocyraptorFInishEvent.Raise(vr.player, 1, 9.0f);
  RunSeconds(1.0f);
  EXPECT_TRUE(Said("{9.00} {1}"));
}

}  // namespace
}  // namespace velocy_run_test
