/*
 * Keeps only a running frame total; the submitted samples are never read.
 */
#include "engine/audio/audio_device.h"

#include <cassert>

namespace engine {

SilentAudioDevice::SilentAudioDevice(int sampleRate) : sampleRate_(sampleRate) {
  assert(sampleRate_ > 0 && "a device needs a positive sample rate");
}

void SilentAudioDevice::Submit(std::span<const float> interleavedStereo) {
  assert(interleavedStereo.size() % 2 == 0 && "stereo blocks hold whole frames");
  // Two floats make one frame, so a 4096-float block adds 2048.
  submittedFrames_ += static_cast<std::int64_t>(interleavedStereo.size() / 2);
}

}  // namespace engine
