// The scenario scripts that ask for pictures (`shot`, the Museum's shutter): played as the
// headless runner plays them, drawing each picture off-screen (tests/app/scenario_support.h).
// And the Museum's picture itself, drawn: what the shutter's frame shows.

#include "tests/app/scenario_support.h"

#include "engine/platform/png.h"
#include "engine/ui/ui_rect.h"
#include "museum/museum_canvas.h"
#include "museum/museum_scene.h"
#include "shell/game_manager.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace scenario_test;

class DrawnScenarios : public ::testing::TestWithParam<std::string> {};

TEST_P(DrawnScenarios, TraceMeetsTheScriptsExpectations) { CheckScript(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Scripts, DrawnScenarios, ::testing::ValuesIn(Scripts(true)),
                         [](const auto& param_info) { return param_info.param; });

// The picture is read at the end of the shutter's frame, after the screen UI was drawn:
// it holds the logo where the screen shows it, and no control (the camera control's corner
// shows the scene behind it).
TEST(MuseumPicture, HoldsTheLogoAndNoControl) {
  testing_support::TempDir data;
  woolisaurs::desktop::OffscreenRendering drawing;
  woolisaurs::GameWorldOptions options;
  options.dataDir = data.Path();
  drawing.Install(options);
  woolisaurs::GameWorld world(std::move(options));
  drawing.FollowClock(world);
  const auto& museum = world.activityParts<woolisaurs::MuseumScene>(woolisaurs::GameIndex::Museum);
  engine::UiButton::FindBoundTo(world.scene(), "WarningMessage.AceptMessage")[0]->Click();
  world.tracker().ReportTargetFound();
  for (int i = 0; i < 180; ++i) world.Tick();
  world.shell().gameManager->OnButtonTouched(woolisaurs::ButtonID::MenuMuseum);
  for (int i = 0; i < 150; ++i) world.Tick();
  ASSERT_TRUE(museum.canvas->cameraButton->GetComponent<engine::UiButton>()->Click());
  world.Tick();
  // Where the camera control and the logo are on this screen.
  const float w = static_cast<float>(world.scene().screen().width());
  const float h = static_cast<float>(world.scene().screen().height());
  auto centre = [w, h](const engine::GameObject* o) {
    engine::Vec2 c{0.0f};
    for (const engine::Vec2& corner : o->GetComponent<engine::UiRect>()->ScreenRect(w, h).Corners()) {
      c += corner * 0.25f;
    }
    return c;
  };
  ASSERT_TRUE(museum.canvas->takeScreenShotButton->GetComponent<engine::UiButton>()->Click());
  const engine::Vec2 logo = centre(museum.canvas->screenShotLogo);
  const engine::Vec2 camera = centre(museum.canvas->cameraButton);
  world.Tick();

  std::vector<std::filesystem::path> saved;
  for (const auto& e : std::filesystem::directory_iterator(data / "Pictures" / "Woolisaurs")) saved.push_back(e.path());
  ASSERT_EQ(saved.size(), 1u);
  const std::optional<engine::Image> picture = engine::ReadPng(saved[0]);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->Width(), static_cast<int>(w));
  // The logo's badge is green at its top-left corner (its dinosaur walks on the right); the
  // camera control's ground, below its icon, is dark violet.
  const engine::Image::Rgb8 badge = picture->GetPixel(static_cast<int>(logo.x) - 28, static_cast<int>(logo.y) + 28);
  if (badge == engine::Image::Rgb8{0, 0, 0}) GTEST_SKIP() << "this machine cannot draw off-screen";
  EXPECT_TRUE(badge.g > badge.r + 40 && badge.g > badge.b + 20)
      << int(badge.r) << "," << int(badge.g) << "," << int(badge.b);
  const engine::Image::Rgb8 corner = picture->GetPixel(static_cast<int>(camera.x), static_cast<int>(camera.y) - 50);
  EXPECT_FALSE(corner.b > corner.g + 10 && corner.r < 110 && corner.g < 110)
      << "the camera control is in the picture: " << int(corner.r) << "," << int(corner.g) << "," << int(corner.b);
}

}  // namespace
