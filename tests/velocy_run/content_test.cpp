// assets/velocy_run.json: the shipped file reads, and bad content stops the game with one
// message naming the file and the key.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/game_world.h"
#include "velocy_run/velocy_run_content.h"

namespace velocy_run_test {
namespace {

using woolisaurs::ReadVelocyRunContent;
using woolisaurs::content::ContentError;
using woolisaurs::content::Document;

// Reads the file again on each call, so a test can edit the document it gets without touching
// another test's.
nlohmann::json Shipped() {
  std::ifstream in(woolisaurs::DefaultAssetsDir() / woolisaurs::kVelocyRunContentFile);
  return nlohmann::json::parse(in);
}

TEST(VelocyRunContent, ShippedFileReadsWithTheTitlesAndEnoughNamesAndColours) {
  // The JSON is written back to text so that it goes through Document::Parse, as the edited
  // documents below do; the second argument is the file name that errors are expected to carry.
  const auto c = ReadVelocyRunContent(Document::Parse(Shipped().dump(), "velocy_run.json").Root());
  // Pinned to its exact text, while the semifinal and final titles need only be non-empty and can
  // be reworded freely.
  EXPECT_EQ(c.series.raceNumberTitle, "Carrera");
  EXPECT_FALSE(c.series.raceSemifinalTitle.empty());
  EXPECT_FALSE(c.series.raceFinalTitle.empty());
  EXPECT_EQ(c.countDown.secondsToCount, 3);
  EXPECT_EQ(c.computerRaptors.DifficultyDatas.size(), 5u);
  EXPECT_GE(c.computerRaptors.names.size(), 15u);
  EXPECT_GE(c.computerRaptors.velocyraptorsMaterialsData.size(), 5u);
}

// The tutorial names the modes the way the start menu's buttons do, so a child reading it
// finds the button it speaks of.
TEST(VelocyRunContent, TutorialNamesTheModesAsTheButtonsDo) {
  const auto c = ReadVelocyRunContent(Document::Parse(Shipped().dump(), "velocy_run.json").Root());
  std::ifstream in(woolisaurs::DefaultAssetsDir() / "shell.json");
  // A missing key gives null here rather than an exception. The loop then runs zero times,
  // namesEndless stays false and the last check fails.
  const nlohmann::json pages = nlohmann::json::parse(in)["tutorials"]["velocyRun"]["pages"];
  bool namesEndless = false;
  for (const auto& page : pages) {
    const std::string text = page.get<std::string>();
    namesEndless = namesEndless || text.find(c.menus.alternativeModeLabel) != std::string::npos;
    // The search is case-sensitive and covers every page. The button's label must therefore not
    // contain "infinito" in lower case itself, or the page that names it would fail here.
    for (const char* otherName : {"modo infinito", "modo sin fin", "infinito"}) {
      EXPECT_EQ(text.find(otherName), std::string::npos) << text;
    }
  }
  EXPECT_TRUE(namesEndless) << "no page names \"" << c.menus.alternativeModeLabel << "\"";
}

// One edit to the shipped document and the text its error must contain. The pointer is a JSON
// Pointer, in which array elements go by index: "/computerRaptors/difficultyDatas/4" is the fifth
// entry.
struct BadCase {
  const char* name;
  const char* pointer;   // where the change goes
  nlohmann::json value;  // null: remove the key instead
  const char* message;   // expected within the error
};

class VelocyRunBadContent : public ::testing::TestWithParam<BadCase> {};

// Makes a single change to content that otherwise reads, so the error can be put down to that
// change.
TEST_P(VelocyRunBadContent, FailsNamingTheFileAndTheKey) {
  nlohmann::json doc = Shipped();
  const BadCase& c = GetParam();
  const nlohmann::json::json_pointer at(c.pointer);
  // Null is taken as the order to remove, so a row cannot ask for a key to be set to null.
  if (c.value.is_null()) {
    nlohmann::json& parent = doc[at.parent_pointer()];
    if (parent.is_array()) {
      // An array erases by number, not by key: for "/series/dialoguesOnPlace/3" the last token "3"
      // becomes index 3, and the fourth entry goes.
      parent.erase(static_cast<std::size_t>(std::stoul(at.back())));
    } else {
      parent.erase(at.back());
    }
  } else {
    // Writing through the pointer creates a key that is not there yet, which is how
    // "/staging/moveTme" comes to stand beside the real moveTime.
    doc[at] = c.value;
  }
  try {
    ReadVelocyRunContent(Document::Parse(doc.dump(), "velocy_run.json").Root());
    // Reached only when nothing was thrown. An exception of another type passes the handler below,
    // and gtest reports it as a failure.
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("velocy_run.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// The message is matched as a substring, so a row may give the full wording or just the key's
// path. RepeatedName lists fifteen names, so it is not short like the three-name row; "Rex" stands
// at 0 and 14, and the error must point at the second one.
INSTANTIATE_TEST_SUITE_P(
    Cases, VelocyRunBadContent,
    ::testing::Values(
        BadCase{"UnknownKey", "/staging/moveTme", 2.0, "staging: unknown key \"moveTme\""},
        BadCase{"UnknownSection", "/extra", nlohmann::json::object(), "unknown key \"extra\""},
        BadCase{"MissingKey", "/series/raceFinalTitle", nullptr, "series.raceFinalTitle: missing"},
        BadCase{"NoMoveTime", "/staging/moveTime", 0.0, "staging.moveTime"},
        BadCase{"FewerNamesThanRacers", "/computerRaptors/names", nlohmann::json::array({"Uno", "Dos", "Tres"}),
                "computerRaptors.names"},
        // Dealt without putting back within a series: a repeat would race two of one name.
        BadCase{"RepeatedName", "/computerRaptors/names",
                nlohmann::json::array({"Rex", "Uno", "Dos", "Tres", "Cuatro", "Cinco", "Seis", "Siete", "Ocho", "Nueve",
                                       "Diez", "Once", "Doce", "Trece", "Rex"}),
                "computerRaptors.names[14]: repeats \"Rex\""},
        BadCase{"FourAssets", "/computerRaptors/difficultyDatas/4", nullptr, "computerRaptors.difficultyDatas"},
        BadCase{"EmptyPalette", "/computerRaptors/palette", nlohmann::json::array(), "computerRaptors.palette"},
        BadCase{"ClockWithoutTheSeconds", "/endless/clockText", "Tiempo", "endless.clockText"},
        BadCase{"ClockWithTheSecondsTwice", "/endless/clockText", "{0} s, {0} s", "endless.clockText"},
        BadCase{"ThreePlaceDialogues", "/series/dialoguesOnPlace/3", nullptr, "series.dialoguesOnPlace"},
        BadCase{"ShortRow", "/computerRaptors/difficultyDatas/2/firstIAData", nlohmann::json::array({1.0, 0.5}),
                "firstIAData"}),
    [](const ::testing::TestParamInfo<BadCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace velocy_run_test
