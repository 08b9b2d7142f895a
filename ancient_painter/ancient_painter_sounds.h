#pragma once
// Ancient Painter's sound made in code: the brush on the stone, a soft bristly swish that
// loops for as long as a finger paints. The content names it; the activity gives it to
// the sound bank.

#include <vector>

#include "world/sound_bank.h"

namespace woolisaurs {

std::vector<SoundBank::Effect> AncientPainterSounds();

}  // namespace woolisaurs
