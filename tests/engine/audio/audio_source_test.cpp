/*
 * Checks, mostly sample by sample, what audio sources send through the mixer to a device, and
 * where their playheads stand afterwards. The fixture's tests either tick the scene with Step,
 * which makes the mixer submit blocks to a capturing device, or call the mixer's Render directly
 * through RenderLeft; both move the same playheads. A source has to be live, or just coming alive,
 * for Play to take effect, so most tests load the scene first. The later tests build scenes of
 * their own to check the order of Updates, running without a mixer or with an unheard device, and
 * the mixer's frame clock.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/support/scene_fixture.h"

namespace {

using audio_test::CaptureDevice;
using audio_test::Constant;
using audio_test::kFramesPerTick;
using audio_test::kRate;
using audio_test::Ramp;
using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;

// A scene with a mixer whose output is kept in `heard`.
class Audio : public testing_support::SceneFixture {
 protected:
  // The scene owns the mixer, and the mixer owns the device, so `mixer` is only a borrowed
  // pointer. The device keeps the address of `heard` and appends to it on each submit, which is
  // why a test may clear the vector but must not replace it with another.
  Audio() {
    mixer = scene.AddSystem(std::make_unique<AudioMixer>(scene.time(), std::make_unique<CaptureDevice>(&heard)));
  }

  // The scene owns the object and the source, so the returned pointer is good only until the
  // object is destroyed. A null clip is accepted, for tests that never play anything.
  AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip = nullptr, engine::GameObject* parent = nullptr) {
    auto* source = scene.CreateObject("speaker", parent)->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    return source;
  }
  // Left and right sample of captured frame i.
  float Left(std::size_t frame) const { return heard.at(2 * frame); }
  // Samples are interleaved, so frame 3 is at 6 (left) and 7 (right). Using at() makes a frame
  // that was never captured throw instead of reading past the end.
  float Right(std::size_t frame) const { return heard.at(2 * frame + 1); }
  std::size_t HeardFrames() const { return heard.size() / 2; }
  // Renders `frames` directly and returns the left channel.
  std::vector<float> RenderLeft(int frames) {
    // -9 lies outside the -1 to 1 range that the mix is clamped to, so a sample Render failed to
    // write stands out, even where silence is expected.
    std::vector<float> out(2 * static_cast<std::size_t>(frames), -9.0f);
    mixer->Render(frames, out.data());
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) left.push_back(out[2 * static_cast<std::size_t>(i)]);
    return left;
  }

  std::vector<float> heard;
  AudioMixer* mixer = nullptr;
};

TEST(AudioClip, CountsFramesNotSamples) {
  struct Case {
    std::size_t samples;
    int channels;
    int rate;
    std::int64_t frames;
    float seconds;
  };
  // A frame is one sample per channel: 48000 samples in 2 channels are 24000 frames, or 0.5 s at
  // 48000 per second. The last case has no samples and must give a length of zero.
  for (const Case& c : {Case{48000, 1, 48000, 48000, 1.0f}, Case{48000, 2, 48000, 24000, 0.5f},
                        Case{22050, 1, 44100, 22050, 0.5f}, Case{0, 2, 48000, 0, 0.0f}}) {
    AudioClip clip("c", std::vector<float>(c.samples), c.channels, c.rate);
    EXPECT_EQ(clip.SampleCount(), c.frames) << c.samples << " samples, " << c.channels << " ch";
    EXPECT_FLOAT_EQ(clip.Length(), c.seconds) << c.samples << " samples, " << c.channels << " ch";
  }
}

// A deferred clip knows its length before its samples exist, plays them once they are
// made, and holds to the promised length whatever its maker returns.
TEST(AudioClip, DeferredClipHasItsLengthAtOnceAndItsSamplesWhenRead) {
  // The maker blocks on this promise, so a length query that waited for the samples would hang
  // here instead of passing. It must be released before samples() is read below.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  const auto clip = AudioClip::MakeDeferred(
      "later", 4,
      [released] {
        released.wait();
        return std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
      },
      AudioClip::When::Ahead, 1, kRate);
  EXPECT_EQ(clip->SampleCount(), 4) << "known while the maker still waits";
  EXPECT_FLOAT_EQ(clip->Length(), 4.0f / kRate);
  release.set_value();
  // The maker returns six samples for a promised four, and the last two are dropped.
  EXPECT_EQ(std::vector<float>(clip->samples().begin(), clip->samples().end()),
            (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
  int made = 0;
  const auto shortOne = AudioClip::MakeDeferred(
      "short", 3,
      [&made] {
        ++made;
        return std::vector<float>{0.5f};
      },
      AudioClip::When::Read, 1, kRate);
  EXPECT_EQ(made, 0) << "made only when read";
  // One sample for a promised three is filled up with zeros. samples() is called twice here, yet
  // the maker runs once, as the count below confirms.
  EXPECT_EQ(std::vector<float>(shortOne->samples().begin(), shortOne->samples().end()),
            (std::vector<float>{0.5f, 0.0f, 0.0f}));
  EXPECT_EQ(made, 1);
}

TEST_F(Audio, ClipThatDoesNotLoopPlaysOnceAndStopsByItself) {
  // Five frames' worth of sound.
  AudioSource* source = MakeSource(Constant(5 * kFramesPerTick, 0.5f));
  scene.Load();
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  for (int frame = 1; frame <= 5; ++frame) {
    Step();
    // The clip is 5 * 800 = 4000 frames long, so the fifth block uses up its last sample. The
    // source has to stop in that same frame, not one later when it finds nothing left.
    EXPECT_EQ(source->isPlaying(), frame < 5) << "after frame " << frame;
  }
  Step();
  ASSERT_EQ(HeardFrames(), 6u * kFramesPerTick);
  for (std::size_t i = 0; i < HeardFrames(); ++i) {
    const float expected = i < 5u * kFramesPerTick ? 0.5f : 0.0f;
    ASSERT_EQ(Left(i), expected) << "frame " << i;
    ASSERT_EQ(Right(i), expected) << "mono feeds both channels; frame " << i;
  }
  EXPECT_EQ(source->time(), 0.0f) << "a stopped source is back at the start";
}

TEST_F(Audio, TimeFollowsTheSamplesPlayed) {
  AudioSource* source = MakeSource(Constant(kRate, 0.1f));
  scene.Load();
  source->Play();
  Step(3);
  // 3 * 800 / 48000 = 0.05 s.
  EXPECT_FLOAT_EQ(source->time(), 3.0f * kFramesPerTick / kRate);
}

TEST_F(Audio, PlayWhilePlayingRestartsFromTheBeginning) {
  const auto ramp = Ramp(10 * kFramesPerTick);
  AudioSource* source = MakeSource(ramp);
  scene.Load();
  source->Play();
  Step(2);
  source->Play();
  EXPECT_EQ(source->time(), 0.0f);
  Step();
  for (std::size_t i = 0; i < kFramesPerTick; ++i) {
    // The first two ticks fill captured frames 0 to 1599, so the restart is heard from frame 1600.
    // Had Play merely carried on, the ramp's sample 1600 would be there instead of its first.
    ASSERT_EQ(Left(2 * kFramesPerTick + i), ramp->samples()[i]) << "frame " << i << " of the restart";
  }
  EXPECT_FLOAT_EQ(source->time(), static_cast<float>(kFramesPerTick) / kRate);
}

TEST_F(Audio, StopSilencesTheMainClipAndOneShotsAtOnce) {
  AudioSource* source = MakeSource(Constant(kRate, 0.25f));
  source->SetLoop(true);
  scene.Load();
  source->Play();
  source->PlayOneShot(Constant(kRate, 0.25f));
  Step();
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0u);
  EXPECT_EQ(source->time(), 0.0f);
  Step();
  // The first block was captured before Stop and holds both sounds, 0.25 + 0.25. These values are
  // exact in binary, which allows a comparison without tolerance.
  EXPECT_EQ(Left(0), 0.5f);
  for (std::size_t i = kFramesPerTick; i < HeardFrames(); ++i) ASSERT_EQ(Left(i), 0.0f) << "frame " << i;
}

TEST_F(Audio, LoopingClipWrapsWithoutAGapAndEndsItsPassWhenLoopIsCleared) {
  const auto ramp = Ramp(1000);
  AudioSource* source = MakeSource(ramp);
  source->SetLoop(true);
  scene.Load();
  source->Play();
  // 2500 frames are two full passes of 1000 and half of a third, so the wrap falls inside the
  // rendered stretch and the playhead is left at 500.
  const std::vector<float> looped = RenderLeft(2500);
  for (std::size_t i = 0; i < looped.size(); ++i) ASSERT_EQ(looped[i], ramp->samples()[i % 1000]) << "frame " << i;
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 500.0f / kRate);

  source->SetLoop(false);
  // Clearing the loop doesn't cut the pass short: its remaining 500 frames are played, and the
  // other 100 are silence.
  const std::vector<float> last = RenderLeft(600);
  for (std::size_t i = 0; i < last.size(); ++i) {
    ASSERT_EQ(last[i], i < 500 ? ramp->samples()[500 + i] : 0.0f) << "frame " << i;
  }
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, VolumeScalesEverySampleExactly) {
  const auto ramp = Ramp(256);
  AudioSource* source = MakeSource(ramp);
  scene.Load();
  for (float volume : {1.0f, 0.5f, 0.3f, 0.0f}) {
    source->SetVolume(volume);
    // The previous round rendered all 256 frames and so ended the clip; each volume needs a fresh
    // start.
    source->Play();
    const std::vector<float> out = RenderLeft(256);
    for (std::size_t i = 0; i < out.size(); ++i) {
      ASSERT_EQ(out[i], ramp->samples()[i] * volume) << "volume " << volume << ", frame " << i;
    }
  }
  // The source volume also scales one-shots, on top of their own scale.
  source->SetVolume(0.5f);
  source->Stop();
  // 0.5 for the source times 0.5 for the shot gives 0.25. Both are powers of two, so the result is
  // exact in whatever order the mixer multiplies.
  source->PlayOneShot(ramp, 0.5f);
  const std::vector<float> shot = RenderLeft(256);
  for (std::size_t i = 0; i < shot.size(); ++i) ASSERT_EQ(shot[i], ramp->samples()[i] * 0.25f) << "frame " << i;
}

TEST_F(Audio, VolumeIsClampedToTheUnitRange) {
  AudioSource* source = MakeSource();
  struct Case {
    float set;
    float kept;
  };
  for (const Case& c : {Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{0.7f, 0.7f}}) {
    source->SetVolume(c.set);
    EXPECT_EQ(source->volume(), c.kept) << "set " << c.set;
  }
}

TEST_F(Audio, OneShotsOverlayWithoutInterruptingTheMainClip) {
  AudioSource* source = MakeSource(Constant(kRate, 0.25f));
  source->SetLoop(true);
  scene.Load();
  source->Play();
  // Moves the main playhead off zero, so that the shots begin in the middle of the loop and any
  // reset of it would show in the time checked below.
  RenderLeft(100);
  source->PlayOneShot(Constant(300, 0.125f));
  source->PlayOneShot(Constant(300, 0.125f), 0.5f);
  EXPECT_EQ(source->oneShotCount(), 2u);
  const std::vector<float> out = RenderLeft(400);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Both shots last 300 frames, giving 0.25 + 0.125 + 0.0625 = 0.4375 and then the loop alone.
    // The playhead ends at 100 + 400 = 500.
    ASSERT_EQ(out[i], i < 300 ? 0.25f + 0.125f + 0.0625f : 0.25f) << "frame " << i;
  }
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 500.0f / kRate) << "one-shots leave the main playhead alone";
  EXPECT_EQ(source->oneShotCount(), 0u);
}

TEST_F(Audio, OneShotDoesNotCountAsPlaying) {
  AudioSource* source = MakeSource(Constant(kRate, 0.25f));
  scene.Load();
  source->PlayOneShot(Constant(100, 0.5f));
  // Since isPlaying covers the main clip alone, code that waits for a one-shot to end has to look
  // at oneShotCount instead.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(RenderLeft(1)[0], 0.5f);
}

TEST_F(Audio, MixIsClampedAndStereoKeepsItsChannels) {
  const auto stereo = AudioClip::Make("wide", {0.75f, -0.75f, 0.25f, -0.125f}, 2);
  AudioSource* a = MakeSource(stereo);
  AudioSource* b = MakeSource(stereo);
  scene.Load();
  a->Play();
  b->Play();
  std::vector<float> out(6, -9.0f);
  mixer->Render(3, out.data());
  // Two equal sources double each sample: 1.5 and -1.5 are clamped to 1 and -1, while 0.5 and
  // -0.25 are left as they are. The clip has two frames, so the third is silent.
  EXPECT_EQ(out, (std::vector<float>{1.0f, -1.0f, 0.5f, -0.25f, 0.0f, 0.0f}));
}

TEST_F(Audio, ClipAtAnotherRateIsResampledLinearly) {
  // At half the device rate, each clip frame spans two device frames: device frame 2k falls on
  // clip frame k, and 2k + 1 halfway to the next. The 100 clip frames therefore last 200 device
  // frames.
  const auto slow = Ramp(100, 0.01f, kRate / 2);
  AudioSource* source = MakeSource(slow);
  scene.Load();
  source->Play();
  const std::vector<float> out = RenderLeft(100);
  const auto s = slow->samples();
  for (std::size_t k = 0; k < 50; ++k) {
    ASSERT_FLOAT_EQ(out[2 * k], s[k]) << "device frame " << 2 * k;
    ASSERT_FLOAT_EQ(out[2 * k + 1], (s[k] + s[k + 1]) / 2) << "device frame " << 2 * k + 1;
  }
  EXPECT_FLOAT_EQ(source->time(), 100.0f / kRate) << "time is in seconds whatever the clip rate";
  RenderLeft(99);
  EXPECT_TRUE(source->isPlaying());
  // This is device frame 199, at clip position 99.5. There is no clip frame 100 to blend with, so
  // frame 99 is repeated, and the source stops once it has been rendered.
  EXPECT_FLOAT_EQ(RenderLeft(1)[0], s[99]) << "the last frame is held, not blended with silence";
  EXPECT_FALSE(source->isPlaying());
}

// Starts `target` from another component's Update on a given frame, so that the start
// happens before or after the target's own Update depending on where the cue sits.
class Cue : public engine::Component {
 public:
  Cue(std::int64_t frame, std::function<void()> action) : frame_(frame), action_(std::move(action)) {}
  void Update() override {
    // The equality makes the action run on one frame only, not on every frame from then on.
    if (time().frameCount == frame_) action_();
  }

 private:
  std::int64_t frame_;
  std::function<void()> action_;
};

// Plays the ramp on one source, or on two whose starts are cued on frame 4 from both
// sides of the sources' own Updates; returns what the device received.
std::vector<float> PlayRampsCuedOnFrame4(const std::shared_ptr<const AudioClip>& ramp, bool both) {
  // Declared before the scene so that it is destroyed after it: the mixer's device holds its
  // address for as long as the scene lives.
  std::vector<float> heard;
  engine::Scene scene;
  scene.AddSystem(std::make_unique<AudioMixer>(scene.time(), std::make_unique<CaptureDevice>(&heard)));
  engine::GameObject* o = scene.CreateObject("band");
  AudioSource* first = nullptr;
  // The source doesn't exist yet, because this cue has to be added ahead of it. The lambda
  // captures the pointer by reference and reads it on frame 4, when it has been set.
  o->AddComponent<Cue>(4, [&] { first->Play(); });
  first = o->AddComponent<AudioSource>();
  AudioSource* second = o->AddComponent<AudioSource>();
  o->AddComponent<Cue>(4, [&] {
    if (both) second->Play();
  });
  first->SetClip(ramp);
  second->SetClip(ramp);
  scene.Load();
  for (int i = 0; i < 8; ++i) scene.Tick(testing_support::kFrame);
  return heard;
}

TEST(AudioSync, SourcesStartedInTheSameFramePlaySampleAligned) {
  // The ramp peaks at 2523 * 1e-4 = 0.2523, so two of them stay well below the clamp at 1 and the
  // doubled signal can be compared exactly. Blocks 4 to 8 hold 4000 frames, enough for the whole
  // sound.
  const auto ramp = Ramp(3 * kFramesPerTick + 123, 1e-4f);
  const std::vector<float> one = PlayRampsCuedOnFrame4(ramp, false);
  const std::vector<float> two = PlayRampsCuedOnFrame4(ramp, true);
  ASSERT_EQ(one.size(), two.size());
  ASSERT_EQ(one.size(), 2u * 8 * kFramesPerTick);
  // frameCount is 1 in the first Tick, so three blocks of 800 frames come before the cue, and the
  // sound starts at captured frame 2400.
  const std::size_t start = 3 * kFramesPerTick;  // first frame of frame 4's block
  EXPECT_EQ(one[2 * start], ramp->samples()[0]) << "a sound starts at the first sample of its frame's block";
  EXPECT_EQ(one[2 * (start - 1)], 0.0f);
  for (std::size_t i = 0; i < one.size(); ++i) ASSERT_EQ(two[i], 2 * one[i]) << "sample " << i;
}

TEST_F(Audio, DeactivationStopsTheSourceAndPlayWhileInactiveIsIgnored) {
  struct Case {
    const char* how;
    std::function<void(engine::GameObject& parent, AudioSource& source)> off;
    std::function<void(engine::GameObject& parent, AudioSource& source)> on;
  };
  const std::vector<Case> cases = {
      {"object", [](auto&, auto& s) { s.gameObject()->SetActive(false); },
       [](auto&, auto& s) { s.gameObject()->SetActive(true); }},
      {"parent", [](auto& p, auto&) { p.SetActive(false); }, [](auto& p, auto&) { p.SetActive(true); }},
      {"component", [](auto&, auto& s) { s.SetEnabled(false); }, [](auto&, auto& s) { s.SetEnabled(true); }},
  };
  // Loading first makes the objects created in the loop live at once, so each case can call Play
  // straight away.
  scene.Load();
  for (const Case& c : cases) {
    engine::GameObject* parent = scene.CreateObject(std::string("rig-") + c.how);
    AudioSource* source = MakeSource(Constant(kRate, 0.5f), parent);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Constant(kRate, 0.25f));
    Step();
    c.off(*parent, *source);
    EXPECT_FALSE(source->isPlaying()) << c.how;
    EXPECT_EQ(source->oneShotCount(), 0u) << c.how;
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << c.how << ": Play on an inactive source does nothing";
    // Drops the block heard before the switch, so that Left(0) is the first sample after it and
    // Left(800) the first after reactivation. Sources of earlier cases stay in the scene, switched
    // on again, and would be heard here if they resumed.
    heard.clear();
    Step();
    EXPECT_EQ(Left(0), 0.0f) << c.how;
    c.on(*parent, *source);
    EXPECT_FALSE(source->isPlaying()) << c.how << ": reactivation does not resume";
    Step();
    EXPECT_EQ(Left(kFramesPerTick), 0.0f) << c.how;
  }
}

using testing_support::OnEnableCall;

TEST_F(Audio, SiblingMayStartASourceWhileTheObjectComesAlive) {
  engine::GameObject* o = scene.CreateObject("jukebox");
  AudioSource* source = nullptr;
  // Added before the source, so its OnEnable comes first and calls Play on a source that isn't
  // enabled yet. That start must be kept, not ignored as it would be on an inactive source.
  o->AddComponent<OnEnableCall>([&] { source->Play(); });
  source = o->AddComponent<AudioSource>();
  source->SetClip(Constant(kRate, 0.5f));
  scene.Load();
  EXPECT_TRUE(source->isPlaying());
  Step();
  EXPECT_EQ(Left(0), 0.5f);
}

TEST_F(Audio, SourceStartedButDeactivatedBeforeItWentLiveStaysSilent) {
  engine::GameObject* o = scene.CreateObject("jukebox");
  AudioSource* source = nullptr;
  o->AddComponent<OnEnableCall>([&] { source->Play(); });
  // Runs after Play was accepted but before the source's own turn to go live, so the pending start
  // has to be dropped with the deactivation.
  o->AddComponent<OnEnableCall>([&] { o->SetActive(false); });
  source = o->AddComponent<AudioSource>();
  source->SetClip(Constant(kRate, 0.5f));
  scene.Load();
  Step();
  EXPECT_EQ(Left(0), 0.0f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, DestroyedSourceLeavesTheMixer) {
  AudioSource* source = MakeSource(Constant(kRate, 0.5f));
  scene.Load();
  source->Play();
  Step();
  EXPECT_EQ(mixer->sourceCount(), 1u);
  scene.Destroy(source->gameObject());
  EXPECT_FALSE(source->isPlaying());
  // Destroy stops the source at once, but the mixer's count is checked only after another frame
  // has run.
  Step();
  EXPECT_EQ(mixer->sourceCount(), 0u);
  EXPECT_EQ(Left(HeardFrames() - 1), 0.0f);
}

TEST_F(Audio, PlayheadRunsOnRealTimeWhileThePauseStopsGameTime) {
  AudioSource* music = MakeSource(Constant(2 * kRate, 0.5f));
  scene.Load();
  // Set before the first tick, so game time never leaves 0. The 60 real-time ticks still render 60
  // * 800 = 48000 frames, one second of a two-second clip.
  scene.time().timeScale = 0.0f;
  music->Play();
  Step(60);
  EXPECT_EQ(scene.time().time, 0.0);
  EXPECT_FLOAT_EQ(music->time(), 1.0f);
  EXPECT_EQ(HeardFrames(), static_cast<std::size_t>(kRate));
  EXPECT_EQ(Left(HeardFrames() - 1), 0.5f) << "paused music is still heard";
}

TEST(AudioWithoutMixer, PlayheadStillRunsOnRealTimeAndEnds) {
  engine::Scene scene;
  engine::GameObject* o = scene.CreateObject("speaker");
  AudioSource* early = nullptr;
  o->AddComponent<Cue>(2, [&] { early->Play(); });
  early = o->AddComponent<AudioSource>();
  AudioSource* late = o->AddComponent<AudioSource>();
  o->AddComponent<Cue>(2, [&] { late->Play(); });
  early->SetClip(Constant(kRate / 2, 0.5f));  // half a second
  late->SetClip(Constant(kRate / 2, 0.5f));
  scene.Load();
  scene.time().timeScale = 0.0f;
  for (int frame = 1; frame <= 20; ++frame) scene.Tick(testing_support::kFrame);
  // The start on frame 2 adds nothing to the playhead; frames 3 to 20 add 18/60 = 0.3 s. One cue
  // runs before its source's Update and the other after, so a source that also counted its
  // starting frame would put `early` one frame ahead of `late`.
  EXPECT_NEAR(early->time(), 18.0f / 60.0f, 1e-4f);
  EXPECT_EQ(early->time(), late->time()) << "started in the same frame, in step";
  // Half a second is 30 frames, so both sources have ended well before frame 40.
  for (int frame = 21; frame <= 40; ++frame) scene.Tick(testing_support::kFrame);
  EXPECT_FALSE(early->isPlaying());
  EXPECT_FALSE(late->isPlaying());
}

// A device no one hears is not mixed into; the game must not notice: every sound starts,
// wraps and ends on the same frame, with the same playhead, as on a device that is heard.
TEST(AudioUnheard, PlayheadsRunExactlyAsWhenMixed) {
  struct World {
    explicit World(std::unique_ptr<engine::AudioDevice> device) {
      scene.AddSystem(std::make_unique<AudioMixer>(scene.time(), std::move(device)));
      for (int i = 0; i < 3; ++i) sources.push_back(scene.CreateObject("speaker")->AddComponent<AudioSource>());
      // 1637 frames end 37 frames into the third block, so the stop comes in mid-block.
      sources[0]->SetClip(Ramp(2 * kFramesPerTick + 37));              // device rate, ends mid-frame
      // 805 frames at 22050 per second last about 2.2 ticks, so the loop wraps several times
      // within the 12 ticks, at changing places in the block.
      sources[1]->SetClip(Ramp(kFramesPerTick + 5, 1e-4f, 22050));     // resampled, looping
      sources[1]->SetLoop(true);
      sources[2]->SetClip(Ramp(3 * kFramesPerTick + 1, 1e-4f, 44100));  // resampled, once
      scene.Load();
      for (AudioSource* s : sources) s->Play();
      sources[0]->PlayOneShot(Ramp(kFramesPerTick / 3));
    }
    engine::Scene scene;
    std::vector<AudioSource*> sources;
  };
  std::vector<float> heard;
  World mixed(std::make_unique<CaptureDevice>(&heard));
  World unheard(std::make_unique<engine::SilentAudioDevice>(kRate));
  for (int frame = 1; frame <= 12; ++frame) {
    mixed.scene.Tick(testing_support::kFrame);
    unheard.scene.Tick(testing_support::kFrame);
    for (std::size_t i = 0; i < mixed.sources.size(); ++i) {
      ASSERT_EQ(unheard.sources[i]->isPlaying(), mixed.sources[i]->isPlaying()) << "source " << i << ", frame " << frame;
      // Compared without tolerance: skipping the mix must move the playhead to the very same
      // value, not merely close to it.
      ASSERT_EQ(unheard.sources[i]->time(), mixed.sources[i]->time()) << "source " << i << ", frame " << frame;
    }
  }
  EXPECT_FALSE(mixed.sources[0]->isPlaying());
  EXPECT_TRUE(mixed.sources[1]->isPlaying());
}

TEST(AudioMixerClock, EachFrameRendersItsRealTimeWithNoDrift) {
  struct Case {
    float frameSeconds;
    int frames;
    std::int64_t expected;
  };
  // At 1/144 s a frame is worth 333.33 samples, so the block size has to vary between whole
  // numbers. Each block may be off by one, but the errors must not add up: 1440 frames still come
  // to 480000.
  for (const Case& c :
       {Case{1.0f / 60.0f, 3600, 2'880'000}, Case{1.0f / 30.0f, 300, 480'000}, Case{1.0f / 144.0f, 1440, 480'000}}) {
    engine::Scene scene;
    auto* mixer = scene.AddSystem(std::make_unique<AudioMixer>(scene.time()));
    // A mixer made without a device is expected to bring a silent one. The cast to a reference
    // throws if it has another kind.
    auto& device = dynamic_cast<engine::SilentAudioDevice&>(mixer->device());
    scene.Load();
    const double perFrame = static_cast<double>(c.frameSeconds) * kRate;
    std::int64_t before = 0;
    for (int i = 0; i < c.frames; ++i) {
      scene.Tick(c.frameSeconds);
      const std::int64_t got = device.submittedFrames() - before;
      before = device.submittedFrames();
      ASSERT_LE(std::abs(static_cast<double>(got) - perFrame), 1.0) << "1/" << 1 / c.frameSeconds << " s, frame " << i;
    }
    EXPECT_NEAR(static_cast<double>(device.submittedFrames()), static_cast<double>(c.expected), 1.0)
        << "1/" << 1 / c.frameSeconds << " s";
    EXPECT_EQ(mixer->renderedFrames(), device.submittedFrames());
  }
}

TEST(AudioMixerClock, SixtyFramesPerSecondAreExactly800SamplesEach) {
  engine::Scene scene;
  auto* mixer = scene.AddSystem(std::make_unique<AudioMixer>(scene.time()));
  scene.Load();
  // 1/60 s as a float is 800.00004 frames: taken literally, a spare frame would appear
  // after about 24000 frames.
  for (int i = 1; i <= 30000; ++i) {
    scene.Tick(1.0f / 60.0f);
    ASSERT_EQ(mixer->renderedFrames(), std::int64_t{800} * i) << "frame " << i;
  }
}

TEST(AudioMixerClock, LongFrameIsRenderedInFull) {
  std::vector<float> heard;
  engine::Scene scene;
  scene.AddSystem(std::make_unique<AudioMixer>(scene.time(), std::make_unique<CaptureDevice>(&heard)));
  AudioSource* source = scene.CreateObject("speaker")->AddComponent<AudioSource>();
  // The smaller step keeps the ramp below the clamp: the 12000 frames heard reach 0.12, where the
  // default step would take them to 1.2.
  const auto ramp = Ramp(kRate, 1e-5f);
  source->SetClip(ramp);
  scene.Load();
  source->Play();
  // 0.25 s is 12000 frames, 15 times the usual 800, and all of them must reach the device within
  // this one Tick.
  scene.Tick(0.25f);  // a hitch: several mix blocks in one frame
  ASSERT_EQ(heard.size(), 2u * kRate / 4);
  for (std::size_t i = 0; i < heard.size() / 2; ++i) ASSERT_EQ(heard[2 * i], ramp->samples()[i]) << "frame " << i;
}

}  // namespace
