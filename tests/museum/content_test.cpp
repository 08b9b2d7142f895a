// assets/museum.json: the shipped file reads, and bad content stops the game with one
// message naming the file and the key.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/game_world.h"
#include "museum/museum_content.h"
#include "tests/support/case_name.h"

namespace museum_test {
namespace {

using woolisaurs::ReadMuseumContent;
using woolisaurs::content::ContentError;
using woolisaurs::content::Document;

// Each call reads and parses the file afresh, so a test may change the returned value without
// touching what another test sees. A stream that did not open makes parse throw, so a missing file
// fails the test instead of passing as empty content.
nlohmann::json Shipped() {
  std::ifstream in(woolisaurs::DefaultAssetsDir() / woolisaurs::kMuseumContentFile);
  return nlohmann::json::parse(in);
}

TEST(MuseumContent, ShippedFileGivesEveryDinosaurALineAndOpensOnTheTRex) {
  // The dump is parsed again so that the shipped content goes through the same text route as the
  // altered copies below.
  const auto c = ReadMuseumContent(Document::Parse(Shipped().dump(), "museum.json").Root());
  EXPECT_EQ(c.dinosaurs[0].label, "T-Rex");
  EXPECT_TRUE(c.dinosaurs[0].startPushed);
  for (const auto& d : c.dinosaurs) {
    EXPECT_FALSE(d.label.empty());
    EXPECT_FALSE(d.onShowDialogue.phrases.empty()) << d.label;
  }
  EXPECT_GE(c.animations.size(), 2u);
  EXPECT_FALSE(c.camera.moveOutTargetMessage.empty());
}

struct BadCase {
  const char* name;
  const char* pointer;   // where the change goes
  nlohmann::json value;  // null: remove the key instead
  const char* message;   // expected within the error
};

class MuseumBadContent : public ::testing::TestWithParam<BadCase> {};

TEST_P(MuseumBadContent, IsRefusedNamingTheKey) {
  const BadCase& c = GetParam();
  nlohmann::json j = Shipped();
  const nlohmann::json::json_pointer at(c.pointer);
  if (c.value.is_null()) {
    // Removal goes through the parent: "/dinosaurs/stegosaurus" becomes the object at "/dinosaurs"
    // and the key "stegosaurus". Erasing by key works on objects only, so a null case cannot point
    // at an array element.
    j[at.parent_pointer()].erase(at.back());
  } else {
    // Assigning through a pointer creates a key that is not there, so this one branch both
    // replaces values and adds unknown keys such as "diplodocus".
    j[at] = c.value;
  }
  try {
    ReadMuseumContent(Document::Parse(j.dump(), "museum.json").Root());
    // FAIL records the failure and returns without throwing a ContentError, so the handler below
    // does not take it for a refusal.
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("museum.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// The nullptr entries become JSON null and so select removal. TwoAnimationsPushed changes only
// index 1, so it needs the shipped row to have another animation that starts pushed.
INSTANTIATE_TEST_SUITE_P(
    Cases, MuseumBadContent,
    ::testing::Values(BadCase{"MissingDinosaur", "/dinosaurs/stegosaurus", nullptr, "stegosaurus"},
                      BadCase{"UnknownDinosaur", "/dinosaurs/diplodocus", nlohmann::json::object(), "diplodocus"},
                      BadCase{"MissingLine", "/dinosaurs/pteranodon/onShowDialogue", nullptr, "onShowDialogue"},
                      BadCase{"EmptyLine", "/dinosaurs/triceratops/onShowDialogue/phrases", nlohmann::json::array(),
                              "phrases"},
                      BadCase{"TypoInExhibit", "/dinosaurs/tRex/lable", "T-Rex", "lable"},
                      BadCase{"TRexNotPushed", "/dinosaurs/tRex/startPushed", false, "T-Rex"},
                      BadCase{"TwoDinosaursPushed", "/dinosaurs/velociraptor/startPushed", true, "T-Rex"},
                      BadCase{"NoAnimations", "/animations", nlohmann::json::array(), "animations"},
                      BadCase{"TwoAnimationsPushed", "/animations/1/startPushed", true, "at most one"},
                      BadCase{"EmptyClip", "/animations/0/animationClip", "", "animationClip"},
                      BadCase{"MissingMessage", "/camera/moveOutTargetMessage", nullptr, "moveOutTargetMessage"},
                      BadCase{"UnknownTopKey", "/sounds", nlohmann::json::object(), "sounds"}),
    testing_support::CaseName());

}  // namespace
}  // namespace museum_test
