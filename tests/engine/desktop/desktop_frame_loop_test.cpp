// The frame loop around a scene: what it installs, captures and PNGs of frames, the
// overlay kept out of captures, and window resizes reaching every backend.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/desktop/sdl_input_source.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/png.h"
#include "engine/ui/imgui/imgui_ui_renderer.h"
#include "tests/engine/desktop/gl_scene_fixture.h"

namespace engine {
namespace {

using testing::CountPixels;
using testing::Near;
using testing::Reddish;

class DesktopFrameLoopTest : public testing::GlSceneTest {};

TEST_F(DesktopFrameLoopTest, SavedFrameIsTheCapturedPicture) {
  AddCamera();
  AddMesh("box", {0.0f, 0.0f, 3.0f}, Color{1.0f, 0.0f, 0.0f});
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("wool_frame_" + std::to_string(::getpid()) + ".png");
  loop->SaveNextFrame(file);
  const Image captured = Frame();
  const std::optional<Image> saved = ReadPng(file);
  std::filesystem::remove(file);
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, captured);
  EXPECT_TRUE(Reddish(saved->GetPixel(kWidth / 2, kHeight / 2)));
}

TEST_F(DesktopFrameLoopTest, OverlayDrawsOnScreenButNeverInCaptures) {
  AddCamera();
  loop->SetOverlayVisible(true);
  for (int i = 0; i < 3; ++i) Frame();  // some frame times to show
  const Image captured = Frame();
  EXPECT_EQ(CountPixels(captured, [](Image::Rgb8 p) { return !Near(p, kClear); }), 0);

  // What the overlay adds, read before the swap.
  scene.Tick(1.0f / 60.0f);
  const std::vector<std::string> lines = loop->frameStats().Lines();
  loop->ui().DrawOverlayText(lines);
  const Image shown = window().ReadPixels();
  window().Swap();
  EXPECT_FALSE(Near(shown.GetPixel(4, kHeight - 4), kClear)) << "the overlay's box at the top-left";
  EXPECT_TRUE(Near(shown.GetPixel(kWidth - 4, 4), kClear));

  // Status lines stay out of captures as well; a box can sit in another corner.
  loop->SetOverlayVisible(false);
  loop->SetStatusLines({"Rastreo (T): automático"});
  EXPECT_EQ(CountPixels(Frame(), [](Image::Rgb8 p) { return !Near(p, kClear); }), 0);
  scene.Tick(1.0f / 60.0f);
  loop->ui().DrawOverlayText(lines, 16.0f, ImGuiUiRenderer::Corner::BottomRight);
  const Image cornered = window().ReadPixels();
  window().Swap();
  EXPECT_FALSE(Near(cornered.GetPixel(kWidth - 4, 4), kClear)) << "the box at the bottom-right";
  EXPECT_TRUE(Near(cornered.GetPixel(4, kHeight - 4), kClear));
}

TEST_F(DesktopFrameLoopTest, ResizedWindowResizesViewportLayoutAndTouches) {
  AddCamera();
  SDL_SetWindowSize(window().sdlWindow(), 200, 100);
  if (window().drawableWidth() != 200) {
    SDL_SetWindowSize(window().sdlWindow(), kWidth, kHeight);
    GTEST_SKIP() << "this video driver does not resize its windows";
  }
  const Image image = Frame();
  SDL_SetWindowSize(window().sdlWindow(), kWidth, kHeight);
  EXPECT_EQ(image.Width(), 200);
  EXPECT_EQ(image.Height(), 100);
  EXPECT_EQ(scene.screen().width(), 200);
  EXPECT_EQ(loop->ui().screenHeight(), 100);
  EXPECT_EQ(loop->renderer().viewportWidth(), 200);
}

// A scene that already has Input (a scripted source, say) keeps it and gets SDL's source;
// one that has a mixer keeps its own device.
TEST(DesktopFrameLoop, InstallsIntoWhatTheSceneAlreadyHas) {
  testing::UseHeadlessSdlDrivers();
  std::string error;
  auto window = DesktopWindow::Create({.width = 64, .height = 64, .offscreen = true, .vsync = false}, &error);
  if (!window) GTEST_SKIP() << "no OpenGL 3.3 context: " << error;
  {
    Scene scene;
    Input* input = scene.AddSystem(std::make_unique<Input>(std::make_unique<ScriptedInput>()));
    AudioMixer* mixer = scene.AddSystem(std::make_unique<AudioMixer>(scene.time()));
    DesktopFrameLoop loop(*window, scene);
    EXPECT_EQ(&loop.input(), input);
    EXPECT_EQ(input->source(), static_cast<InputSource*>(&loop.inputSource()));
    EXPECT_EQ(loop.mixer(), mixer);
    EXPECT_EQ(scene.GetSystem<GlRenderer>(), &loop.renderer());
    EXPECT_EQ(scene.GetSystem<ImGuiUiRenderer>(), &loop.ui());
  }
  {
    Scene scene;
    DesktopFrameLoop loop(*window, scene);
    ASSERT_NE(loop.mixer(), nullptr) << "audio on by default";
    EXPECT_EQ(loop.mixer()->SampleRate(), 48000);
  }
}

}  // namespace
}  // namespace engine
