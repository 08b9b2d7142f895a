#pragma once
// Dinosaur: the six exhibits of the Museum, as the dinosaur buttons name them. The values
// are the buttons' configured choice; any other value selects no exhibit.

namespace woolisaurs {

enum class Dinosaur {
  Trex = 0,
  Branchiosaurus = 1,
  Pteranodon = 2,
  Stegosaurus = 3,
  Triceratops = 4,
  Velociraptor = 5,
};

}  // namespace woolisaurs
