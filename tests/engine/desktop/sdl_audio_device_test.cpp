// SDL audio output: a real (dummy) driver queues what the mixer submits, within its
// latency cap; without any device the output falls silent with one log line.
#include "engine/desktop/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/engine/desktop/gl_scene_fixture.h"

namespace engine {
namespace {

int CountLines(const std::string& text, const std::string& needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST(SdlAudioDevice, WithoutADeviceItPlaysSilentlyAndSaysSoOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
  ::testing::internal::CaptureStderr();
  {
    SdlAudioDevice device;
    const std::vector<float> block(2 * 800, 0.25f);
    for (int i = 0; i < 60; ++i) device.Submit(block);
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.SampleRate(), 48000);
    EXPECT_EQ(device.queuedSeconds(), 0.0);
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  testing::UseHeadlessSdlDrivers();
  EXPECT_EQ(CountLines(log, "\n"), 1) << log;
  EXPECT_EQ(CountLines(log, "Audio: no output device"), 1) << log;
}

TEST(SdlAudioDevice, QueuesSubmittedFramesUpToItsLatencyCap) {
  testing::UseHeadlessSdlDrivers();
  SdlAudioDevice device(48000, 0.25);
  if (!device.isOpen()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  const std::vector<float> block(2 * 4800, 0.0f);  // 0.1 s
  device.Submit(block);
  EXPECT_GT(device.queuedSeconds(), 0.05);
  EXPECT_EQ(device.droppedFrames(), 0);
  // A stall's worth at once: the queue stops growing past the cap and the rest is dropped.
  for (int i = 0; i < 10; ++i) device.Submit(block);
  EXPECT_LE(device.queuedSeconds(), 0.25 + 0.1 + 1e-6);
  EXPECT_GT(device.droppedFrames(), 0);
}

}  // namespace
}  // namespace engine
