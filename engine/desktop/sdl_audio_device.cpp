// SdlAudioDevice: the mixer's output through SDL2's audio queue.
// Implemented features: 48 kHz float stereo, a latency cap, a silent fallback announced
// by one log line.

#include "engine/desktop/sdl_audio_device.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"
#if !defined(__EMSCRIPTEN__)
#include "engine/desktop/runtime_environment.h"
#endif

namespace engine {

namespace {
constexpr std::size_t kBytesPerFrame = 2 * sizeof(float);
}  // namespace

SdlAudioDevice::SdlAudioDevice(int sampleRate, double maxQueuedSeconds)
    : sampleRate_(sampleRate), maxQueuedSeconds_(maxQueuedSeconds) {
  std::string failure;
#if !defined(__EMSCRIPTEN__)
  PrepareDesktopEnvironment();  // the browser build shares this file and has no such session
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = SDL_GetError();
  } else {
    ownsSubsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms a hardware period at 48 kHz
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our float stereo to the hardware's format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) failure = SDL_GetError();
  }
  if (device_ == 0) {
    Log::Warn("Audio: no output device (" + (failure.empty() ? std::string("unknown reason") : failure) +
              "); the game plays silently");
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudioDevice::queuedSeconds() const {
  if (device_ == 0) return 0.0;
  return static_cast<double>(SDL_GetQueuedAudioSize(device_)) / static_cast<double>(kBytesPerFrame) /
         static_cast<double>(sampleRate_);
}

void SdlAudioDevice::Submit(std::span<const float> interleavedStereo) {
  if (device_ == 0 || interleavedStereo.empty()) return;
  const std::size_t frames = interleavedStereo.size() / 2;
  if (queuedSeconds() > maxQueuedSeconds_) {
    droppedFrames_ += static_cast<std::int64_t>(frames);
    return;
  }
  SDL_QueueAudio(device_, interleavedStereo.data(), static_cast<Uint32>(frames * kBytesPerFrame));
}

}  // namespace engine
