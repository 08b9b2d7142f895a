#pragma once
// The building blocks of the sounds made in code (the game ships no sound files): sweeps,
// filtered noise, mixing and a click-free finish. Samples are mono floats in [-1, 1];
// rates in Hz.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace woolisaurs::synth {

// A sine sweeping from `from` to `to` Hz over `seconds`, decaying.
std::vector<float> RenderBlip(float from, float to, float seconds, float gain, int sampleRate);
// Deterministic noise through a one-pole low-pass (`smoothing` 0: white, towards 1: dull),
// decaying to silence over `seconds`; crunches, rumbles and pops.
std::vector<float> RenderNoise(float seconds, float gain, float smoothing, std::uint32_t seed, int sampleRate);
// Adds `effect` into `out` from frame `at`, growing `out` as needed.
void MixIn(std::vector<float>& out, const std::vector<float>& effect, std::size_t at);
// Within full scale, faded in and out over 2 ms so that the effect starts and ends without
// a click.
std::vector<float> Finished(std::vector<float> samples, int sampleRate);

}  // namespace woolisaurs::synth
