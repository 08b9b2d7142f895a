// The guide's speech box as the window draws it: big enough to read where a player first
// holds the device, and every line the shipped content has the guide say fits in it whole;
// so do the other boxed 3D labels (button names, the banner) with their shipped texts.

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/gl/font_set.h"
#include "engine/render/gl/text_layout.h"
#include "engine/render/text_label_3d.h"
#include "engine/text/rich_text.h"
#include "falling_rocks/falling_rocks_content.h"
#include "game/game_world.h"
#include "tests/support/temp_dir.h"

namespace {

// Whether `text` is laid out in the label's box without a line or glyph left out.
bool FitsWhole(const engine::gl::FontSet& fonts, const engine::TextLabel3D& label, const std::string& text) {
  engine::gl::TextLayoutRequest request;
  request.pixelSize = fonts.largestPixelSize();
  request.alignment = label.alignment();
  request.box = label.box() * (request.pixelSize / label.fontSize());
  request.wrap = true;
  const auto runs = engine::ParseRichText(text, engine::Color::White(), -1);
  const auto layout = engine::gl::LayoutText(runs, fonts, request);
  const int lines = std::max(1, static_cast<int>(request.box.y / request.pixelSize + 1e-3f));
  return layout.lineCount <= lines && layout.size.x <= request.box.x + 0.5f;
}

TEST(WorldLabels, SpeechBoxIsReadableAt1280x720AndShippedTextsFitTheirBoxesWhole) {
  const engine::gl::FontSet fonts;
  if (!fonts.hasDejaVu()) GTEST_SKIP() << "DejaVu Sans not installed";
  testing_support::TempDir data;
  woolisaurs::GameWorldOptions options;
  options.dataDir = data.Path();
  woolisaurs::GameWorld world(std::move(options));
  const auto* label = world.scene().Find("ImageTarget/DialogueBox/Label")->GetComponent<engine::TextLabel3D>();
  ASSERT_NE(label, nullptr);

  // One line's height on screen from the camera's first pose (the box at full size).
  const engine::Camera& camera = *world.shell().camera;
  const engine::Vec3 at = label->transform()->position();
  const engine::Vec3 a = camera.WorldToScreenPoint(at);
  const engine::Vec3 b = camera.WorldToScreenPoint(at + engine::Vec3(0.0f, label->fontSize(), 0.0f));
  EXPECT_GE(glm::length(engine::Vec2(b - a)), 20.0f) << "pixels per line";

  std::vector<std::string> phrases;
  auto add = [&phrases](const woolisaurs::Dialogue& d) {
    phrases.insert(phrases.end(), d.phrases.begin(), d.phrases.end());
  };
  const auto& shell = world.content();
  for (const auto* d : {&shell.dialogueOpen, &shell.placeholder.dialogueOnOpen, &shell.placeholder.dialogueComingSoon})
    add(*d);
  const auto& rocks = world.activityContent<woolisaurs::FallingRocksContent>(woolisaurs::GameIndex::FallingRocks);
  for (const auto* d : {&rocks.manager.dialogueOnOpen, &rocks.manager.dialogueOnStart,
                        &rocks.manager.dialogueOnGameOver, &rocks.amigurumi.onAmigurumiHitDialogue}) {
    add(*d);
  }
  ASSERT_FALSE(phrases.empty());
  for (const std::string& phrase : phrases) EXPECT_TRUE(FitsWhole(fonts, *label, phrase)) << phrase;

  // Every other boxed label, with the text the shipped content gives it.
  int boxed = 0;
  for (const auto& root : world.scene().roots()) {
    for (const engine::TextLabel3D* other : root->GetComponentsInChildren<engine::TextLabel3D>(true)) {
      if (other == label || other->box().x <= 0.0f || other->text().empty()) continue;
      ++boxed;
      EXPECT_TRUE(FitsWhole(fonts, *other, other->text())) << other->gameObject()->Path() << ": " << other->text();
    }
  }
  EXPECT_GE(boxed, 8) << "menu and Falling Rocks labels";
  const auto* record = world.scene().Find("ImageTarget/FallingRocks/Record")->GetComponent<engine::TextLabel3D>();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(FitsWhole(fonts, *record, rocks.scoreboard.newRecordTitle));
}

}  // namespace
