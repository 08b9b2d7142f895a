#pragma once
// Fixtures for the shell's tests: the real game scene from assets/, run by fixed frames in
// a fresh data folder, with a recorder of every event channel raised.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "game/game_world.h"
#include "shell/button_3d.h"
#include "tests/support/temp_dir.h"

namespace shell_test {

using TempDir = testing_support::TempDir;

// Names of the channels raised, in order, while one recorder is installed.
class EventRecorder {
 public:
  EventRecorder() {
    current() = this;
    engine::SetEventObserver(&Observe);
  }
  ~EventRecorder() {
    engine::SetEventObserver(nullptr);
    current() = nullptr;
  }
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  std::vector<std::string> names;
  int Count(std::string_view name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
  void Clear() { names.clear(); }

 private:
  static EventRecorder*& current() {
    static EventRecorder* recorder = nullptr;
    return recorder;
  }
  static void Observe(std::string_view channel, std::span<const engine::TraceValue>) {
    if (current()) current()->names.emplace_back(channel);
  }
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { world = MakeWorld(); }
  void TearDown() override { world.reset(); }

  std::unique_ptr<woolisaurs::GameWorld> MakeWorld() {
    woolisaurs::GameWorldOptions options;
    options.dataDir = data.Path();
    return std::make_unique<woolisaurs::GameWorld>(std::move(options));
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Tick();
  }
  void RunSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f))); }

  engine::GameObject* Object(std::string_view path) const {
    engine::GameObject* o = world->scene().Find(path);
    EXPECT_NE(o, nullptr) << "no object " << path;
    return o;
  }
  bool Shown(std::string_view path) const {
    engine::GameObject* o = Object(path);
    return o && o->activeInHierarchy();
  }

  // Presses the one active screen control bound to `handler`, as a player would.
  void Click(std::string_view handler) {
    auto buttons = engine::UiButton::FindBoundTo(world->scene(), handler);
    ASSERT_EQ(buttons.size(), 1u) << "active controls bound to " << handler;
    ASSERT_TRUE(buttons[0]->Click()) << handler;
  }

  // A finger touching down where the 3D button is seen and lifting on the next frame.
  void Tap(engine::Vec3 worldPoint) {
    const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(worldPoint);
    world->scriptedInput()->TouchBegin(screen.x, screen.y);
    Step();
    world->scriptedInput()->TouchEnd();
    Step();
  }
  void TapMenuButton(std::string_view name) {
    engine::GameObject* button = Object(std::string("ImageTarget/Menu/") + std::string(name));
    Tap(button->transform()->position() + engine::Vec3(0.0f, 0.03f, 0.0f));
  }

  // Accept the warning, find the target, and wait until the menu's buttons take touches.
  void ReachMenu() {
    Click("WarningMessage.AceptMessage");
    world->tracker().ReportTargetFound();
    RunSeconds(1.0f + world->content().timeToActiveButtons + 0.1f);
  }

  TempDir data;
  EventRecorder events;
  std::unique_ptr<woolisaurs::GameWorld> world;
};

}  // namespace shell_test
