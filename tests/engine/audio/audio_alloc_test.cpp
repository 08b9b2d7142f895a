// Counts heap allocations made while frames run, to hold the mixer to its promise of no
// allocation in steady state. The global operator new of this test binary is replaced.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/support/scene_fixture.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
  counting = true;
  for (int i = 0; i < 600; ++i) frame();
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_TRUE(music->isPlaying());
}

}  // namespace
