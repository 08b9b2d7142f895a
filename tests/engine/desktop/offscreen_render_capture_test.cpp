// The headless runs' screen capture: it draws the scene and its screen UI when asked,
// off-screen and at the asked size, and what it draws is what a window would show.
#include "engine/desktop/offscreen_render_capture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "tests/engine/desktop/gl_scene_fixture.h"

namespace engine {
namespace {

using testing::Describe;
using testing::Greenish;
using testing::Reddish;

class OffscreenRenderCaptureTest : public ::testing::Test {
 protected:
  OffscreenRenderCaptureTest() {
    scene.screen().SetSize(96, 64);
    GameObject* eye = scene.CreateObject("Camera");
    eye->AddComponent<Camera>()->SetIsMain(true);
    GameObject* box = scene.CreateObject("Box");
    box->transform()->SetPosition({0.0f, 0.0f, 3.0f});
    box->AddComponent<MeshRenderer>("box", Color{1.0f, 0.0f, 0.0f});
    scene.Load();
  }
  void TearDown() override { SpriteLibrary::Clear(); }

  // A screen image over the screen's left quarter, showing a sprite of the game's.
  void AddGreenSprite() {
    // Four opaque green pixels.
    SpritePixels green{2, 2, std::vector<std::uint8_t>(16, 255)};
    for (std::size_t i = 0; i < 16; i += 4) green.rgba[i] = green.rgba[i + 2] = 0;
    SpriteLibrary::Register("test/green", green);
    GameObject* canvas = scene.CreateObject("Canvas");
    auto* rect = canvas->AddComponent<UiRect>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSize({0.0f, 0.0f});
    GameObject* image = scene.CreateObject("Image", canvas);
    auto* r = image->AddComponent<UiRect>();
    r->SetAnchors({0.0f, 0.0f}, {0.25f, 1.0f});
    r->SetSize({0.0f, 0.0f});
    image->AddComponent<UiImage>()->SetSprite("test/green");
  }

  Scene scene;
  OffscreenRenderCapture capture{scene};
};

TEST_F(OffscreenRenderCaptureTest, DrawsTheSceneAndItsScreenUiAtTheAskedSize) {
  AddGreenSprite();
  std::string error;
  const std::optional<Image> shot = capture.Render(&error);
  if (!shot) GTEST_SKIP() << "no off-screen OpenGL context: " << error;
  ASSERT_EQ(shot->Width(), 96);
  ASSERT_EQ(shot->Height(), 64);
  EXPECT_TRUE(Reddish(shot->GetPixel(48, 32))) << Describe(shot->GetPixel(48, 32));
  EXPECT_TRUE(Greenish(shot->GetPixel(5, 32)))
      << "the UI is drawn over the 3D view: " << Describe(shot->GetPixel(5, 32));

  // Another size: the picture a screen of that size would show.
  const Image tall = capture.ReadScreen(40, 80);
  ASSERT_EQ(tall.Width(), 40);
  ASSERT_EQ(tall.Height(), 80);
  EXPECT_TRUE(Reddish(tall.GetPixel(20, 40))) << Describe(tall.GetPixel(20, 40));
}

}  // namespace
}  // namespace engine
