// assets/falling_rocks.json: the shipped file reads, and bad content stops the game with
// one message naming the file, the field and the problem.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "falling_rocks/falling_rocks_content.h"
#include "tests/falling_rocks/falling_rocks_world.h"
#include "tests/support/case_name.h"

namespace falling_rocks_test {
namespace {

using woolisaurs::ReadFallingRocksContent;
using woolisaurs::content::ContentError;
using woolisaurs::content::Document;

// Parses the file anew on each call and returns it by value, so a test can edit its copy without
// touching another's. If the file can't be opened, parse throws on the empty input and the test
// fails there.
nlohmann::json Shipped() {
  std::ifstream in(woolisaurs::DefaultAssetsDir() / "falling_rocks.json");
  return nlohmann::json::parse(in);
}

TEST(FallingRocksContent, ShippedFileReadsWithTheScoreboardsWords) {
  const auto c = ReadFallingRocksContent(LoadAsset("falling_rocks.json").Root());
  EXPECT_EQ(c.scoreboard.recordTitle, "Récord");
  EXPECT_EQ(c.scoreboard.newRecordTitle, "Nuevo Récord!");
  EXPECT_EQ(c.scoreboard.comboPrefix, "Combo x");
  EXPECT_EQ(c.life.initialLife, 100);
  // Only the sign is checked, so the strength of gravity can be tuned in the asset without
  // breaking this test.
  EXPECT_LT(c.manager.gravityValue, 0.0f);
}

// One edit to the shipped content and the exact message it must produce. The rest of the file
// stays as shipped, so the edited field is the only cause of the error.
struct BadCase {
  const char* name;
  const char* pointer;  // JSON pointer of the value to replace
  // Null means "remove the field" rather than "write null", so this table can't express a field
  // that holds a literal null.
  nlohmann::json value;
  const char* message;
};
// googletest finds this by argument lookup and prints the case's name when a test fails; without
// it the struct would be shown as raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadFallingRocksContent : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadFallingRocksContent, NamesFileFieldAndProblem) {
  const BadCase c = GetParam();
  nlohmann::json j = Shipped();
  if (c.value.is_null()) {
    const nlohmann::json::json_pointer p(c.pointer);
    // A value is erased through its parent: "/volcano/poolSize" splits into the object "/volcano"
    // and the key "poolSize".
    j[p.parent_pointer()].erase(p.back());
  } else {
    // Indexing by pointer creates a key that isn't there yet, which is how the unknown-key cases
    // add theirs, such as "/volcano/throwForceY".
    j[nlohmann::json::json_pointer(c.pointer)] = c.value;
  }
  // Stands outside the try, so a failure to parse fails the test instead of being compared with
  // the message. The name given here is the one the expected messages start with.
  const Document doc = Document::Parse(j.dump(), "falling_rocks.json");
  try {
    ReadFallingRocksContent(doc.Root());
    doc.RejectUnread();  // as the game reads it
    // Reached only if both calls above returned without throwing.
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
}

// Some values are chosen for their type: 18446744073709551615 is the largest 64-bit unsigned
// number and would turn into -1 in a signed conversion, yet the message must show it unchanged;
// 1e39 fits a double but not a float. The swapped cases break a rule between two fields, so they
// depend on the shipped value of the other one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFallingRocksContent,
    ::testing::Values(
        BadCase{"RisingGravity", "/manager/gravityValue", 0.5,
                "falling_rocks.json: manager.gravityValue: must be at most -0.01 (got 0.5)"},
        BadCase{"MissingField", "/volcano/poolSize", nullptr, "falling_rocks.json: volcano.poolSize: missing"},
        BadCase{"UnknownKey", "/volcano/throwForceY", 0.3, "falling_rocks.json: volcano.throwForceY: unknown key"},
        BadCase{"UnknownKeyInABurst", "/bigRock/burst/colour", "#FFFFFF",
                "falling_rocks.json: bigRock.burst.colour: unknown key"},
        // Only big rocks have a life; on a rock it would do nothing.
        BadCase{"LifeOnARock", "/rock/life", 3, "falling_rocks.json: rock.life: unknown key"},
        BadCase{"NoPool", "/volcano/poolSize", 0, "falling_rocks.json: volcano.poolSize: must be at least 1 (got 0)"},
        BadCase{"HugePool", "/volcano/poolSize", 18446744073709551615ull,
                "falling_rocks.json: volcano.poolSize: must be at most 256 (got 18446744073709551615)"},
        BadCase{"FractionalPool", "/volcano/poolSize", 2.5,
                "falling_rocks.json: volcano.poolSize: must be a whole number, not 2.5"},
        BadCase{"VolcanoBeyondFloat", "/volcano/position", nlohmann::json::array({1e39, 0, 0}),
                "falling_rocks.json: volcano.position[0]: must be at most 3.4028235e+38 (got 1e+39)"},
        BadCase{"ZeroMinimumInterval", "/volcano/minimunSpawnRatio", 0,
                "falling_rocks.json: volcano.minimunSpawnRatio: must be at least 0.05 (got 0)"},
        BadCase{"UpwardPushBoundsSwapped", "/volcano/throwForceYmax", 0.1,
                "falling_rocks.json: volcano.throwForceYmax: must not be below throwForceYmin"},
        BadCase{"UnknownSound", "/rock/sound", "crash", "falling_rocks.json: rock.sound: unknown sound \"crash\""},
        BadCase{"OneLaunchSound", "/projectile/sounds", nlohmann::json::array({"projectileLaunch1"}),
                "falling_rocks.json: projectile.sounds: must have at least 2 entries (has 1)"},
        BadCase{"NoClimb", "/pteranodon/percentFlytimeClimbing", 0,
                "falling_rocks.json: pteranodon.percentFlytimeClimbing: must be at least 0.01 (got 0)"},
        BadCase{"ShowTimesSwapped", "/pteranodon/maxShowTime", 1,
                "falling_rocks.json: pteranodon.maxShowTime: must not be below minShowTime"},
        BadCase{"BigRockWithoutLife", "/bigRock/life", 0,
                "falling_rocks.json: bigRock.life: must be at least 1 (got 0)"},
        BadCase{"NegativeDamage", "/rock/damage", -5, "falling_rocks.json: rock.damage: must be at least 0 (got -5)"},
        BadCase{"EmptyButtonLabel", "/buttons/start/label", "",
                "falling_rocks.json: buttons.start.label: must not be empty"},
        BadCase{"BadColour", "/rock/trailColor", "orange",
                "falling_rocks.json: rock.trailColor: must be a colour \"#RRGGBB\" or \"#RRGGBBAA\" (got \"orange\")"}),
    testing_support::CaseName());

// A documented bound is taken exactly as written: the double 0.05 is a little below the
// float 0.05f, and must not be refused for it.
TEST(FallingRocksContent, DocumentedBoundsAreAccepted) {
  // Each value sits exactly on its limit. As a float 0.05 becomes about 0.0500000007, so comparing
  // the double 0.05 with that widened float would refuse it.
  const std::vector<std::pair<const char*, double>> bounds = {
      {"/volcano/minimunSpawnRatio", 0.05},  {"/volcano/minimunSpawnRatio", 60.0},
      {"/rock/burst/seconds", 0.05},         {"/rock/burst/size", 0.001},
      {"/projectile/timeToDestroy", 0.1},    {"/rock/radius", 0.002},
      {"/pteranodon/flytime", 0.1},          {"/pteranodon/percentFlytimeClimbing", 0.01},
      {"/manager/gravityValue", -0.01},      {"/projectile/launchForce", 0.00001},
      {"/pteranodon/colliderRadius", 0.002}, {"/projectile/mass", 0.0001},
  };
  for (const auto& [pointer, value] : bounds) {
    // A new copy for each bound keeps the edits from adding up.
    nlohmann::json j = Shipped();
    j[nlohmann::json::json_pointer(pointer)] = value;
    const Document doc = Document::Parse(j.dump(), "falling_rocks.json");
    EXPECT_NO_THROW(ReadFallingRocksContent(doc.Root())) << pointer << " = " << value;
  }
  nlohmann::json j = Shipped();
  j["volcano"]["minimunSpawnRatio"] = 0.05;
  // Exact equality is meant: the accepted double must arrive as the nearest float, not merely
  // close to it.
  EXPECT_EQ(ReadFallingRocksContent(Document::Parse(j.dump(), "falling_rocks.json").Root()).volcano.minimunSpawnRatio,
            0.05f);
}

}  // namespace
}  // namespace falling_rocks_test
