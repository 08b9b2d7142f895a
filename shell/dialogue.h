#pragma once
// Dialogue: one thing the guide can say, as authored in the content files.

#include <string>
#include <vector>

namespace woolisaurs {

struct Dialogue {
  // The phrases in order; a phrase may hold "{0}" for the parameter.
  std::vector<std::string> phrases{};
  // Entry i is the pause in seconds after phrase i; may be shorter than `phrases`.
  std::vector<float> timeBetweenPhrases{};
  // Seconds between the last phrase and the box going out.
  float timeToHide = 4.0f;
  // Each phrase said is picked at random among all of them (repeats possible).
  bool random = false;
  // The box stays after the last phrase.
  bool permanent = false;
};

}  // namespace woolisaurs
