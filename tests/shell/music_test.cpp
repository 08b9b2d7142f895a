// The music's fades, frame by frame against their formulas, on a small scene of its own.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "game/game_world.h"
#include "shell/game_events.h"
#include "shell/music_manager.h"
#include "tests/support/scene_fixture.h"

namespace shell_test {
namespace {

using woolisaurs::GameIndex;
using woolisaurs::MusicManager;
namespace events = woolisaurs::events;

std::shared_ptr<const engine::AudioClip> Clip(const char* name) {
  return engine::AudioClip::Make(name, std::vector<float>(4800, 0.1f));
}

constexpr float kFade = 0.4f;

class Music : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    woolisaurs::ResetProcessState();
    engine::Random::InitState(3);
    auto* session = scene.CreateObject("Session");
    music = session->AddComponent<MusicManager>();
    music->menuTheme = Clip("menu");
    music->menuThemeVolume = 0.6f;
    music->fallingRocksTheme = Clip("rocks");
    music->fallingRocksThemeVolume = 0.5f;
    music->velocyrunTheme = Clip("run");
    music->velocyrunThemeVolume = 0.7f;
    music->museumTheme = Clip("museum");
    music->ancientPainterTheme = Clip("painter");
    music->ancientPainterThemeVolume = 0.8f;
    music->ancientPainterMetalTheme = Clip("metal");
    music->ancientPainterMetalThemeVolume = 0.9f;
    music->ancientPainterChangeMusicSecondsMin = 2.0f;
    music->ancientPainterChangeMusicSecondsMax = 2.0f;
    for (auto** s : {&music->source, &music->source2}) {
      *s = scene.CreateObject("Track", session)->AddComponent<engine::AudioSource>();
      (*s)->SetLoop(true);
    }
    scene.Load();
    Step(60);  // the menu theme is in and at its volume
  }

  std::string ClipName(engine::AudioSource* s) const { return s->clip() ? s->clip()->name() : ""; }

  // Steps until the main track's clip changes; the frames that took, and the volume each
  // frame ended with, the last one being the first frame of the new clip.
  int FramesUntilClipChange(std::vector<float>& volumes, int limit = 120) {
    const auto before = music->source->clip();
    for (int frame = 1; frame <= limit; ++frame) {
      Step();
      volumes.push_back(music->source->volume());
      if (music->source->clip() != before) return frame;
    }
    return -1;
  }

  MusicManager* music = nullptr;
};

TEST_F(Music, FadeDownToPointOneThenTheNewThemeFadesUpFromZero) {
  ASSERT_EQ(ClipName(music->source), "menu");
  ASSERT_FLOAT_EQ(music->source->volume(), 0.6f);

  events::GameManager::OnGameOpenedEvent.Raise(GameIndex::FallingRocks);
  std::vector<float> down;
  const int switchFrame = FramesUntilClipChange(down);
  // Fade-down frames k = 1.. while k/60 <= 0.4: lerp(0.6, 0.1, k/60 / 0.4).
  ASSERT_GE(switchFrame, 24);
  ASSERT_LE(switchFrame, 25);
  for (int k = 1; k < switchFrame; ++k) {
    const float t = static_cast<float>(k) * testing_support::kFrame / kFade;
    EXPECT_NEAR(down[static_cast<std::size_t>(k - 1)], engine::Lerp(0.6f, 0.1f, t), 1e-4f) << "frame " << k;
  }
  EXPECT_NEAR(down[static_cast<std::size_t>(switchFrame - 2)], 0.1f, 0.03f);
  EXPECT_EQ(down.back(), 0.0f);  // the new clip starts silent
  EXPECT_EQ(ClipName(music->source), "rocks");
  EXPECT_TRUE(music->source->isPlaying());

  for (int j = 1; j <= 23; ++j) {
    Step();
    const float t = static_cast<float>(j) * testing_support::kFrame / kFade;
    EXPECT_NEAR(music->source->volume(), engine::Lerp(0.0f, 0.5f, t), 1e-4f) << "frame " << j;
  }
  Step(3);
  EXPECT_FLOAT_EQ(music->source->volume(), 0.5f);
}

TEST_F(Music, ASecondRequestDoesNotStopTheFirst) {
  events::GameManager::OnGameOpenedEvent.Raise(GameIndex::FallingRocks);
  Step(6);
  events::GameManager::OnGameOpenedEvent.Raise(GameIndex::VelocyRun);
  std::vector<std::string> clips;
  for (int i = 0; i < 90; ++i) {
    Step();
    if (clips.empty() || clips.back() != ClipName(music->source)) clips.push_back(ClipName(music->source));
  }
  EXPECT_EQ(clips, (std::vector<std::string>{"menu", "rocks", "run"}));
  EXPECT_FLOAT_EQ(music->source->volume(), 0.7f);
}

TEST_F(Music, PausedGameHoldsTheFade) {
  events::GameManager::OnGameOpenedEvent.Raise(GameIndex::FallingRocks);
  Step(10);
  scene.time().timeScale = 0.0f;
  Step();  // applies the time of the last frame before the pause
  const float held = music->source->volume();
  Step(120);
  EXPECT_FLOAT_EQ(music->source->volume(), held);
  EXPECT_EQ(ClipName(music->source), "menu");
}

TEST_F(Music, AncientPainterSwitchesVersionsInStepAtTheConfiguredInterval) {
  events::GameManager::OnGameOpenedEvent.Raise(GameIndex::AncientPainter);
  int frames = 0;
  while (!music->source2->isPlaying() && frames < 120) {
    Step();
    ++frames;
  }
  // Both fades of the theme's own PlayMusic, then both tracks start together.
  EXPECT_NEAR(frames, 50, 2);
  EXPECT_EQ(ClipName(music->source), "painter");
  EXPECT_EQ(ClipName(music->source2), "metal");
  EXPECT_FLOAT_EQ(music->source->volume(), 0.8f);
  EXPECT_FLOAT_EQ(music->source2->volume(), 0.0f);
  EXPECT_FLOAT_EQ(music->source->time(), music->source2->time());

  Step(110);  // inside the 2 s wait
  EXPECT_FLOAT_EQ(music->source2->volume(), 0.0f);
  Step(40);  // the cross-fade to metal is over
  EXPECT_FLOAT_EQ(music->source->volume(), 0.0f);
  EXPECT_FLOAT_EQ(music->source2->volume(), 0.9f);
  Step(150);  // and back after the same interval
  EXPECT_FLOAT_EQ(music->source->volume(), 0.8f);
  EXPECT_FLOAT_EQ(music->source2->volume(), 0.0f);
}

TEST_F(Music, BackToMenuFromMetalSilencesTheSecondTrackAtOnce) {
  events::GameManager::OnGameOpenedEvent.Raise(GameIndex::AncientPainter);
  Step(60 + 120 + 30);
  ASSERT_FLOAT_EQ(music->source2->volume(), 0.9f);
  events::GameManager::OnBackToMenuEvent.Raise();
  EXPECT_FALSE(music->source2->isPlaying());
  // The main track (at 0) fades towards 0.1 before the menu theme comes in.
  Step(12);
  EXPECT_GT(music->source->volume(), 0.0f);
  EXPECT_LE(music->source->volume(), 0.1f);
  EXPECT_EQ(ClipName(music->source), "painter");
  Step(60);
  EXPECT_EQ(ClipName(music->source), "menu");
  EXPECT_FLOAT_EQ(music->source->volume(), 0.6f);
  Step(300);  // the switching stopped with it
  EXPECT_FALSE(music->source2->isPlaying());
}

// Leaving Ancient Painter before its theme has faded in (and before the metal switching has
// begun), in either fade: nothing of the painter's music may follow the player out.
TEST_F(Music, QuickExitFromAncientPainterStopsItsMusicWheneverItStarted) {
  for (const int framesInPainter : {10, 35}) {  // during the fade down, during the fade up
    events::GameManager::OnGameOpenedEvent.Raise(GameIndex::AncientPainter);
    Step(framesInPainter);
    events::GameManager::OnBackToMenuEvent.Raise();
    Step(300);  // past both fades and the 2 s switching interval
    EXPECT_EQ(ClipName(music->source), "menu") << framesInPainter;
    EXPECT_FLOAT_EQ(music->source->volume(), 0.6f) << framesInPainter;
    EXPECT_FALSE(music->source2->isPlaying()) << framesInPainter;

    events::GameManager::OnGameOpenedEvent.Raise(GameIndex::FallingRocks);
    Step(300);
    EXPECT_EQ(ClipName(music->source), "rocks") << framesInPainter;
    EXPECT_FLOAT_EQ(music->source->volume(), 0.5f) << framesInPainter;
    EXPECT_FALSE(music->source2->isPlaying()) << framesInPainter;
    events::GameManager::OnBackToMenuEvent.Raise();
    Step(120);
  }
}

}  // namespace
}  // namespace shell_test
