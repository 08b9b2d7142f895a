#pragma once
// Seconds as the boards and the survival clock show them: fixed decimals, a point as the
// separator whatever the process's locale, halves rounded away from zero.

#include <string>

namespace woolisaurs {

// `seconds` with exactly `decimals` decimals (0..6): SecondsText(12.5f, 2) is "12.50".
std::string SecondsText(float seconds, int decimals);

}  // namespace woolisaurs
