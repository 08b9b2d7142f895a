// Counts heap allocations made while frames run, to hold the mixer to its promise of no
// allocation in steady state. The test binary counts through its replaced operator new
// (tests/support/counting_new).

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/support/counting_new.h"
#include "tests/support/scene_fixture.h"

namespace {

// One source looping music while another fires a one-shot every frame: the pattern of
// a game level with sound effects.
TEST(AudioAllocation, SteadyFramesDoNotAllocate) {
  engine::Scene scene;
  scene.AddSystem(std::make_unique<engine::AudioMixer>(scene.time()));
  auto* music = scene.CreateObject("music")->AddComponent<engine::AudioSource>();
  auto* effects = scene.CreateObject("effects")->AddComponent<engine::AudioSource>();
  music->SetClip(audio_test::Constant(audio_test::kRate, 0.1f));
  music->SetLoop(true);
  const auto blip = audio_test::Constant(1200, 0.1f);
  scene.Load();
  music->Play();
  auto frame = [&] {
    effects->PlayOneShot(blip);
    scene.Tick(testing_support::kFrame);
  };
  for (int i = 0; i < 30; ++i) frame();  // the one-shot list reaches its working size
  testing_support::CountAllocations(true);
  for (int i = 0; i < 600; ++i) frame();
  testing_support::CountAllocations(false);
  EXPECT_EQ(testing_support::CountedAllocations(), 0);
  EXPECT_TRUE(music->isPlaying());
}

}  // namespace
