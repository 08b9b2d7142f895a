#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

enum WarnFlag : unsigned {
  kWarnInactive = 1u << 0,
  kWarnNoClip = 1u << 1,
  kWarnBadVolume = 1u << 2,
  kWarnNoOneShotClip = 1u << 3,
};

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Wraps a looping playhead back into the clip, or reports the end of a one-time clip.
bool KeepInClip(double& position, double length, bool loop) {
  if (position < length) return true;
  if (!loop) return false;
  position = std::fmod(position, length);
  return true;
}

// Adds n clip frames from frame `first` of samples `s`, times gain, to the stereo frames o.
void AddRun(const float* s, bool stereo, std::int64_t first, int n, float gain, float* o) {
  if (stereo) {
    const float* in = s + 2 * first;
    for (int k = 0; k < 2 * n; ++k) o[k] += in[k] * gain;
  } else {
    const float* in = s + first;
    for (int k = 0; k < n; ++k) {
      const float v = in[k] * gain;
      o[2 * k] += v;
      o[2 * k + 1] += v;
    }
  }
}

// Adds `frames` device frames of `clip`, from `position` (clip frames), scaled by `gain`,
// into `out`. Clip frames are interpolated linearly when the clip's rate differs from the
// device's; at equal rates every output sample is exactly sample * gain. A null `out` only
// advances the playhead, as mixing would. Returns false once a clip that does not loop has
// played its last frame.
bool MixClip(const AudioClip& clip, double& position, float gain, bool loop, float* out, int frames, int deviceRate) {
  const std::int64_t count = clip.SampleCount();
  if (count == 0) return false;
  const double length = static_cast<double>(count);
  const double step = static_cast<double>(clip.sampleRate()) / deviceRate;
  const bool stereo = clip.channels() == 2;
  int i = 0;
  if (step == 1.0 && position == std::floor(position)) {
    // Same rate, on a sample: runs of plain copies up to the clip's end (the common case,
    // kept free of per-sample wrap checks so the compiler can vectorise it).
    while (i < frames) {
      if (!KeepInClip(position, length, loop)) return false;
      const auto i0 = static_cast<std::int64_t>(position);
      const int n = static_cast<int>(std::min<std::int64_t>(frames - i, count - i0));
      if (out) AddRun(clip.samples().data(), stereo, i0, n, gain, out + 2 * static_cast<std::ptrdiff_t>(i));
      i += n;
      position += n;
    }
    return KeepInClip(position, length, loop);
  }
  if (!out) {
    // Step by step, so the playhead lands where mixing would have left it, to the bit.
    for (; i < frames; ++i) {
      if (!KeepInClip(position, length, loop)) return false;
      position += step;
    }
    return KeepInClip(position, length, loop);
  }
  // Read only when mixed: an unheard deferred clip is never waited for.
  const float* s = clip.samples().data();
  for (; i < frames; ++i) {
    if (!KeepInClip(position, length, loop)) return false;
    const auto i0 = static_cast<std::int64_t>(position);
    const float t = static_cast<float>(position - static_cast<double>(i0));
    std::int64_t i1 = i0 + 1;
    if (i1 == count) i1 = loop ? 0 : i0;  // past the last frame: wrap, or hold it
    float left;
    float right;
    if (stereo) {
      left = Lerp(s[2 * i0], s[2 * i1], t);
      right = Lerp(s[2 * i0 + 1], s[2 * i1 + 1], t);
    } else {
      left = right = Lerp(s[i0], s[i1], t);
    }
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    position += step;
  }
  return KeepInClip(position, length, loop);
}

}  // namespace

AudioSource::~AudioSource() { Unregister(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  main_ = Voice{};
}

void AudioSource::SetVolume(float volume) {
  if (std::isnan(volume)) {
    WarnOnce(kWarnBadVolume, "SetVolume", ": NaN, using 0");
    volume = 0.0f;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
  if (!PrepareToPlay("Play")) return;
  if (!clip_) {
    WarnOnce(kWarnNoClip, "Play", " without a clip ignored");
    return;
  }
  main_ = Voice{clip_, 0.0, 1.0f};
  advancedUntil_ = scene().time().unscaledTime;
}

void AudioSource::Stop() {
  main_ = Voice{};
  oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!PrepareToPlay("PlayOneShot")) return;
  if (!clip) {
    WarnOnce(kWarnNoOneShotClip, "PlayOneShot", " without a clip ignored");
    return;
  }
  if (!mixer_) return;                             // unheard, and nothing else depends on it
  if (!(volumeScale >= 0.0f)) volumeScale = 0.0f;  // negative or NaN
  oneShots_.push_back(Voice{std::move(clip), 0.0, volumeScale});
}

float AudioSource::time() const {
  if (!main_.clip) return 0.0f;
  return static_cast<float>(main_.position / main_.clip->sampleRate());
}

void AudioSource::Update() {
  if (mixer_ || !main_.clip) return;
  const double now = scene().time().unscaledTime;
  const double seconds = std::max(0.0, now - advancedUntil_);
  advancedUntil_ = now;
  main_.position += seconds * main_.clip->sampleRate();
  if (!KeepInClip(main_.position, static_cast<double>(main_.clip->SampleCount()), loop_)) {
    main_ = Voice{};
  }
}

void AudioSource::OnDisable() {
  Stop();
  Unregister();
}

void AudioSource::MixInto(float* out, int frames, int deviceRate) {
  // Started while going live, then deactivated by a later hook of the same activation: it
  // never went live, so OnDisable did not stop it.
  if (!isActiveAndEnabled()) {
    Stop();
    return;
  }
  if (main_.clip && !MixClip(*main_.clip, main_.position, volume_ * main_.gain, loop_, out, frames, deviceRate)) {
    main_ = Voice{};
  }
  for (Voice& v : oneShots_) {
    if (!MixClip(*v.clip, v.position, volume_ * v.gain, false, out, frames, deviceRate)) v.clip.reset();
  }
  std::erase_if(oneShots_, [](const Voice& v) { return !v.clip; });
}

bool AudioSource::Playable() const {
  return isActiveAndEnabled() || (enabled() && gameObject()->activeInHierarchy() && scene().activationAllowed());
}

bool AudioSource::PrepareToPlay(const char* what) {
  if (!Playable()) {
    WarnOnce(kWarnInactive, what, " on an inactive source ignored");
    return false;
  }
  if (!mixer_) {
    mixer_ = scene().GetSystem<AudioMixer>();
    if (mixer_) mixer_->Register(this);
  }
  return true;
}

void AudioSource::Unregister() {
  if (mixer_) mixer_->Unregister(this);
  mixer_ = nullptr;
}

void AudioSource::WarnOnce(unsigned flag, const char* what, const char* why) {
  if (!warned_.First(flag)) return;
  const std::string where = gameObject() ? gameObject()->Path() : std::string("?");
  Log::Warn("AudioSource on '" + where + "': " + what + why);
}

}  // namespace engine
