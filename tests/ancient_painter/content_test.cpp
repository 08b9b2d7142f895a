// The shipped content and the reader's refusals.

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "tests/ancient_painter/painter_fixture.h"

namespace ancient_painter_test {
namespace {

using woolisaurs::content::ContentError;
using woolisaurs::content::Document;

// Returns the shipped file as raw text rather than as read content, so that a test can edit the
// JSON before the reader sees it. A file that can't be opened gives an empty string, which
// nlohmann::json::parse rejects with an exception.
std::string ShippedText() {
  std::ifstream in(woolisaurs::DefaultAssetsDir() / woolisaurs::kAncientPainterContentFile);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Relative luminance, 0 (black) to 1 (white).
float Luminance(engine::Color c) {
  // Undoes the sRGB curve for one channel: a straight segment up to 0.04045, a power curve above
  // it. The weights below apply to linear light and add up to 1, so white gives 1.
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

TEST(AncientPainterContent, TheShippedFileHoldsEnoughWordsAndFiveColoursOfDifferentLightness) {
  const auto& c = PainterFixture::Shipped();
  EXPECT_GE(c.words.size(), 40u);
  ASSERT_EQ(c.painting.playerColors.size(), 5u);
  // Told apart by lightness too, not by hue alone: no two colours within 1.25:1 contrast.
  std::vector<float> l;
  for (const auto& colour : c.painting.playerColors) l.push_back(Luminance(colour));
  for (std::size_t i = 0; i < l.size(); ++i) {
    for (std::size_t j = i + 1; j < l.size(); ++j) {
      // Lighter over darker, so the ratio is at least 1, and the 0.05 keeps it finite for black.
      // Luminances 0.30 and 0.20 give 0.35 / 0.25 = 1.4 and pass; 0.20 and 0.17 give 0.25 / 0.22,
      // about 1.14, and fail.
      const float ratio = (std::max(l[i], l[j]) + 0.05f) / (std::min(l[i], l[j]) + 0.05f);
      EXPECT_GE(ratio, 1.25f) << i << " and " << j;
    }
  }
  EXPECT_GT(c.painting.minDeltaToPaint, 0.0f);
}

TEST(AncientPainterContent, RefusesMissingUnknownAndBrokenValuesNamingTheField) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    const char* named;  // part of the message
  };
  // Each edit breaks one thing in otherwise valid content, so the refusal can only come from that
  // edit. Most cases look for a key in the message, but "repeats" and "colour" are wording:
  // rephrasing those messages in the reader fails the test.
  const Case cases[] = {
      {"missing key", [](nlohmann::json& j) { j["ui"].erase("areYouMessage"); }, "areYouMessage"},
      {"unknown key", [](nlohmann::json& j) { j["painting"]["brushWidth"] = 1; }, "brushWidth"},
      {"unknown top key", [](nlohmann::json& j) { j["extra"] = 1; }, "extra"},
      {"no words", [](nlohmann::json& j) { j["words"] = nlohmann::json::array(); }, "words"},
      {"repeated word", [](nlohmann::json& j) { j["words"].push_back(j["words"][0]); }, "repeats"},
      {"format without {0}", [](nlohmann::json& j) { j["ui"]["turnToVoteMessage"] = "Vota"; }, "turnToVoteMessage"},
      {"four colours", [](nlohmann::json& j) { j["painting"]["playerColors"].erase(0); }, "playerColors"},
      {"repeated colour",
       [](nlohmann::json& j) { j["painting"]["playerColors"][1] = j["painting"]["playerColors"][0]; }, "colour"},
      {"dialogue missing", [](nlohmann::json& j) { j["dialogues"].erase("onWin"); }, "onWin"},
  };
  for (const Case& c : cases) {
    // Parsed anew for each case, or the damage of earlier cases would still be there and could
    // cause the refusal.
    nlohmann::json j = nlohmann::json::parse(ShippedText());
    c.edit(j);
    try {
      woolisaurs::ReadAncientPainterContent(Document::Parse(j.dump(), "ancient_painter.json").Root());
      // Reached only when the reader didn't throw. It records the failure and lets the remaining
      // cases run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("ancient_painter.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace ancient_painter_test
