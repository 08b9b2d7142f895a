#pragma once
// A scene drawn by the desktop backends into a small offscreen window, one frame at a
// time, with the frame's picture handed back for pixel checks.
//
// The process sets SDL's offscreen video driver and dummy audio driver before SDL starts,
// so the tests need no display and no sound card. Where no GL 3.3 context can be made at
// all, every test of the suite is skipped with the reason.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/desktop/desktop_frame_loop.h"
#include "engine/desktop/desktop_window.h"
#include "engine/platform/image.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace engine::testing {

inline void UseHeadlessSdlDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

class GlSceneTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;
  // The clear colour every test draws over: a blue no test object uses.
  static constexpr Color kClear{0.1f, 0.2f, 0.4f, 1.0f};

  static void SetUpTestSuite() {
    UseHeadlessSdlDrivers();
    window_ = DesktopWindow::Create(
        {.title = "tests", .width = kWidth, .height = kHeight, .resizable = false, .offscreen = true, .vsync = false},
        &error_);
  }
  static void TearDownTestSuite() { window_.reset(); }

  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context: " << error_;
    DesktopFrameLoopOptions options;
    options.audio = false;
    options.renderer.clearColor = kClear;
    loop = std::make_unique<DesktopFrameLoop>(*window_, scene, options);
  }

  // Runs one 1/60 s frame and returns its picture (3D and UI).
  Image Frame() {
    if (!scene.isLoaded()) scene.Load();
    Image picture(0, 0);
    loop->RequestCapture([&picture](const Image& frame) { picture = frame; });
    loop->RunFrame(1.0f / 60.0f);
    return picture;
  }

  // The main camera at `position`, looking at `target`.
  Camera* AddCamera(Vec3 position = Vec3(0.0f), Vec3 target = kForward) {
    GameObject* o = scene.CreateObject("Camera");
    o->transform()->SetPosition(position);
    o->transform()->LookAt(target);
    auto* camera = o->AddComponent<Camera>();
    camera->SetIsMain(true);
    return camera;
  }

  MeshRenderer* AddMesh(std::string mesh, Vec3 position, Color color, Vec3 scale = Vec3(1.0f),
                        GameObject* parent = nullptr) {
    GameObject* o = scene.CreateObject(mesh, parent);
    o->transform()->SetPosition(position);
    o->transform()->SetLocalScale(scale);
    return o->AddComponent<MeshRenderer>(std::move(mesh), color);
  }

  static DesktopWindow& window() { return *window_; }

  // Declared before the loop: the loop goes first, then the scene with its renderers,
  // while the suite's window (and its context) outlives both.
  Scene scene;
  std::unique_ptr<DesktopFrameLoop> loop;

 private:
  static inline std::unique_ptr<DesktopWindow> window_;
  static inline std::string error_;
};

// Channel-wise closeness of a pixel to a colour, within `tolerance` of 255.
inline bool Near(Image::Rgb8 p, Color c, int tolerance = 3) {
  auto close = [tolerance](std::uint8_t v, float f) {
    return std::abs(static_cast<int>(v) - static_cast<int>(f * 255.0f + 0.5f)) <= tolerance;
  };
  return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

// Mostly red, green or blue: that channel bright and well above the other two.
inline bool Reddish(Image::Rgb8 p) { return p.r > 110 && p.r > 2 * p.g && p.r > 2 * p.b; }
inline bool Greenish(Image::Rgb8 p) { return p.g > 110 && p.g > 2 * p.r && p.g > 2 * p.b; }
inline bool Bluish(Image::Rgb8 p) { return p.b > 110 && p.b > 2 * p.r && p.b > 2 * p.g; }

template <class Pred>
int CountPixels(const Image& image, Pred pred) {
  int n = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) n += pred(image.GetPixel(x, y)) ? 1 : 0;
  }
  return n;
}

inline std::string Describe(Image::Rgb8 p) {
  std::string text = "(";
  text += std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
  return text;
}

}  // namespace engine::testing
