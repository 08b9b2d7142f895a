// The window's clicks in Falling Rocks, from SDL mouse events to the game: a press on a
// rock is held back while the camera turns, reaches the game once the camera looks there
// and breaks the rock; a press on a screen button goes through at once and turns nothing.
// The events are built by hand: no SDL subsystem is needed.

#include "app/desktop/click_aim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/desktop/sdl_input_source.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "falling_rocks/falling_rocks_manager.h"
#include "falling_rocks/falling_rocks_scene.h"
#include "falling_rocks/falling_rocks_volcano.h"
#include "falling_rocks/rock.h"
#include "game/game_world.h"
#include "shell/game_manager.h"
#include "tests/support/event_log.h"
#include "tests/support/temp_dir.h"

namespace {

using woolisaurs::GameIndex;

SDL_Event Button(Uint32 type, engine::Vec2 pixel) {
  // The window point whose pixel centre is `pixel` (a 1280x720 window, y from the top).
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<int>(std::lround(pixel.x - 0.5f));
  e.button.y = static_cast<int>(std::lround(720.0f - pixel.y - 0.5f));
  return e;
}

class WindowClicks : public ::testing::Test {
 protected:
  WindowClicks() : world(Options(data.Path(), source)), fr(Parts()), clicks(*source, *world.shell().camera) {
    for (engine::UiButton* b : engine::UiButton::FindBoundTo(world.scene(), "WarningMessage.AceptMessage")) b->Click();
    // Straight into a game, as the bots do: no menu, no tutorial.
    fr.manager->OpenGame();
    Frames(160);
    fr.manager->StartGame();
    Frames(120);
    rest = world.shell().camera->transform()->rotation();
  }
  static woolisaurs::GameWorldOptions Options(const std::filesystem::path& dir, engine::SdlInputSource*& source) {
    woolisaurs::GameWorldOptions options;
    options.dataDir = dir;
    auto owned = std::make_unique<engine::SdlInputSource>(1280, 720, 1280, 720);
    source = owned.get();
    options.inputSource = std::move(owned);
    return options;
  }
  const woolisaurs::FallingRocksScene& Parts() {
    return world.activityParts<woolisaurs::FallingRocksScene>(GameIndex::FallingRocks);
  }
  // As the window loop does: events routed (the click aim first), then the frame.
  void Poll(const SDL_Event& e) {
    clicks.OnEvent(e);
    source->HandleEvent(e);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clicks.BeforeFrame(rest, woolisaurs::GameWorld::kFrameSeconds);
      world.Tick();
    }
  }
  bool AtRest() const { return std::abs(glm::dot(world.shell().camera->transform()->rotation(), rest)) > 1.0f - 1e-6f; }

  testing_support::TempDir data;
  testing_support::EventLog events;
  engine::SdlInputSource* source = nullptr;
  woolisaurs::GameWorld world;
  const woolisaurs::FallingRocksScene& fr;
  woolisaurs::desktop::ClickAim clicks;
  engine::Quat rest{1.0f, 0.0f, 0.0f, 0.0f};
};

TEST_F(WindowClicks, APressOnARockReachesTheGameWhenTheCameraLooksThereAndBreaksIt) {
  ASSERT_TRUE(fr.manager->IsPlaying());
  for (int f = 0; f < 600 && fr.volcano->activeRocks.empty(); ++f) Frames(1);
  ASSERT_FALSE(fr.volcano->activeRocks.empty());
  woolisaurs::Rock* rock = fr.volcano->activeRocks.front();
  Frames(60);
  const engine::Vec3 seen = world.shell().camera->WorldToScreenPoint(rock->transform()->position());
  const engine::Vec2 pixel{seen.x, seen.y};

  Poll(Button(SDL_MOUSEBUTTONDOWN, pixel));
  Frames(1);
  Poll(Button(SDL_MOUSEBUTTONUP, pixel));
  Frames(3);
  EXPECT_EQ(events.Count("PlayerInput.OnPlayerTouchEvent"), 0) << "held while the camera turns";
  EXPECT_FALSE(AtRest()) << "turning";
  Frames(4);
  EXPECT_EQ(events.Count("PlayerInput.OnPlayerTouchEvent"), 1) << "let through once it looks there";
  Frames(40);
  const auto reports = events.Of("Rock.OnRockDestroyedEvent");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].starts_with("Rock.OnRockDestroyedEvent(" + rock->gameObject()->name() + ",true,"))
      << reports[0];
  EXPECT_TRUE(AtRest()) << "back to the rest view after the shot";
  EXPECT_FALSE(source->touchesHeld());
}

TEST_F(WindowClicks, APressOnAScreenButtonGoesThroughAtOnceAndTurnsNothing) {
  const engine::Vec2 pauseButton{1190.0f, 670.0f};
  Poll(Button(SDL_MOUSEBUTTONDOWN, pauseButton));
  EXPECT_FALSE(source->touchesHeld());
  Frames(1);
  EXPECT_EQ(events.Count("PlayerInput.OnPlayerTouchEvent"), 1);
  Poll(Button(SDL_MOUSEBUTTONUP, pauseButton));
  Frames(1);
  EXPECT_TRUE(AtRest());
  EXPECT_TRUE(woolisaurs::GameManager::isPaused) << "the button pressed";
  EXPECT_EQ(events.Count("Projectile.OnProjectileDestroyedEvent"), 0);
  for (engine::UiButton* b : engine::UiButton::FindBoundTo(world.scene(), "UIManager.OnResumeButtonClick")) b->Click();
  EXPECT_FALSE(woolisaurs::GameManager::isPaused);
}

}  // namespace
