#pragma once
// Falling Rocks' sound effects, made in code: the volcano's throw, rocks breaking, the two
// shots and a target bursting. The content names them; the activity gives them to the
// sound bank.

#include <vector>

#include "world/sound_bank.h"

namespace woolisaurs {

std::vector<SoundBank::Effect> FallingRocksSounds();

}  // namespace woolisaurs
