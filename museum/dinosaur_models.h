#pragma once
// The Museum's six exhibits as knitted, jointed models built in code
// (engine::JointedModel), each with its clips (engine::AnimationClip) played by a
// ClipPlayer in the exhibit's Animator states of the same names:
//
//   "Idle"  breathing, looking about, a lazy sway of the tail (the state it opens in)
//   "Walk"  walking on the spot
//   "Roar"  its call: the T-Rex roars, the Triceratops tosses its horns, the Stegosaurus
//           swings its spiked tail, the Pteranodon screeches with its wings spread, the
//           Branchiosaurus croaks with its throat puffed
//   "Eat"   head down to the ground, chomping
// Every clip loops, so an animation button's state lasts until another is pushed.
//
// Units are metres. Each model stands on its origin, about 0.12 to 0.16 m long (the
// Branchiosaurus, a little amphibian, is smaller), and faces +Z of its "Model" object,
// which the builder turns so the exhibit shows the player (towards -Z) a three-quarter view.

#include <array>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "museum/dinosaur.h"

namespace engine {
class Animator;
class GameObject;
class JointedModel;
class Scene;
}  // namespace engine

namespace woolisaurs {

// The clips every exhibit has, in the order of the animation row.
inline constexpr std::array<std::string_view, 4> kDinosaurClips{"Idle", "Walk", "Roar", "Eat"};

// The yaw, in degrees, of each exhibit's "Model" object: it walks towards the player's
// right and looks half towards the player.
inline constexpr float kExhibitYawDegrees = 125.0f;

// The jointed model of `dinosaur` (named "museum<Name>"); its joints are what the clips move.
engine::JointedModel DinosaurModel(Dinosaur dinosaur);
// The clips of `dinosaur`, one per name of kDinosaurClips.
std::vector<engine::AnimationClip> DinosaurClips(Dinosaur dinosaur);

// Builds the model of `dinosaur` under `exhibit` (a child "Model" carrying the joints),
// adds to `exhibit` a ClipPlayer that follows `anim` (which must be on `exhibit`, added
// before this call) and declares in `anim` one state per clip, as long as one cycle of it
// (a state it has already keeps its length). On an animator without states, "Idle"
// becomes the default state.
void BuildDinosaurModel(engine::Scene& scene, Dinosaur dinosaur, engine::GameObject* exhibit, engine::Animator* anim);

}  // namespace woolisaurs
