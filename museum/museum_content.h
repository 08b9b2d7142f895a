#pragma once
// Everything the Museum takes from assets/museum.json: each exhibit's button label and
// line, the animation row, and the camera mode's texts, read and checked whole before the
// scene is built. Every object of the file must hold exactly the keys read here: a missing
// key and an unknown one are both errors naming the file and the key.

#include <array>
#include <string>
#include <vector>

#include "shell/content.h"
#include "shell/dialogue.h"

namespace woolisaurs {

inline constexpr const char* kMuseumContentFile = "museum.json";

struct MuseumContent {
  struct Exhibit {
    std::string label;         // on its dinosaur button
    bool startPushed = false;  // that button's state at start and after a reset
    Dialogue onShowDialogue;   // said every time the exhibit is shown
  };
  // In Dinosaur order: T-Rex, Branchiosaurus, Pteranodon, Stegosaurus, Triceratops,
  // Velociraptor.
  std::array<Exhibit, 6> dinosaurs;

  struct Animation {
    std::string animationClip;  // the exhibits' animation state
    std::string label;
    bool startPushed = false;
  };
  std::vector<Animation> animations;  // the animation row, left to right

  struct {
    std::string moveOutTargetMessage;  // shown for 2 s after a freeze
  } camera;

  struct {
    std::string backLabel;  // the 3D way back to the menu
  } menu;
};

// Reads and checks the file's root; throws content::ContentError naming the key.
MuseumContent ReadMuseumContent(const content::Node& root);

}  // namespace woolisaurs
